/*
 * Reads the runway's JSON into a RunwayContent, checking field names and ranges, and holds the one
 * content in use. Loading does not install anything: the caller passes a successful result to
 * Install, and until then Active answers with the built-in values.
 */
#include "end_of_level/runway/runway_content.h"

#include "runner/gates/content_node.h"

namespace deckrunner {
namespace {

// A runway long enough for the strongest launch, short enough to build in one frame.
constexpr int kMostPlatforms = 400;

// Holds null until Install is called. Being a local static, it is created on first use, whatever
// the order of start-up.
std::shared_ptr<const RunwayContent>& Installed() {
  static std::shared_ptr<const RunwayContent> content;
  return content;
}

// Both bounds are allowed: with 1 to 400, the value 400 passes and 401 is reported through Fail.
int Count(const ContentNode& node, int minimum, int maximum) {
  const int value = node.Int();
  if (value < minimum || value > maximum)
    node.Fail("must be a whole number from " + std::to_string(minimum) + " to " +
              std::to_string(maximum));
  return value;
}

// Sets each field of RunwayContent from the document, so file values and built-in ones do not mix.
// A new field needs its name in the matching OnlyFields list as well as a read here.
RunwayContent ReadRunway(const ContentNode& root) {
  root.OnlyFields({"platforms", "walls", "chests", "wheel"});
  RunwayContent content;
  ContentNode platforms = root.Field("platforms");
  platforms.OnlyFields(
      {"spawnAmount", "spawnDistance", "spawnedMultiplierValue", "color", "colorMultiplier"});
  content.spawnAmount = Count(platforms.Field("spawnAmount"), 1, kMostPlatforms);
  content.spawnDistance = platforms.Field("spawnDistance").Number(0.5f, 20);
  content.spawnedMultiplierValue = platforms.Field("spawnedMultiplierValue").Number(0, 100);
  content.platformColor = platforms.Field("color").Colour();
  content.colorMultiplier = platforms.Field("colorMultiplier").Number(0, 1);

  ContentNode walls = root.Field("walls");
  walls.OnlyFields({"glassBreakingForce", "glassRotationForce"});
  content.glassBreakingForce = walls.Field("glassBreakingForce").Number(0, 100);
  content.glassRotationForce = walls.Field("glassRotationForce").Number(0, 100);

  ContentNode chests = root.Field("chests");
  chests.OnlyFields({"triggerTimer", "chestScaleStep"});
  content.triggerTimer = chests.Field("triggerTimer").Number(0, 10);
  content.chestScaleStep = chests.Field("chestScaleStep").Number(0, 2);

  ContentNode wheel = root.Field("wheel");
  wheel.OnlyFields({"roatatingSpeed"});
  content.roatatingSpeed = wheel.Field("roatatingSpeed").Number(1, 2000);
  return content;
}

}  // namespace

// The reference points into the installed content, so do not keep it across an Install, which may
// release that object.
const RunwayContent& RunwayContent::Active() {
  static const RunwayContent builtIn;
  return Installed() ? *Installed() : builtIn;
}

// Installing null returns to the built-in values.
void RunwayContent::Install(std::shared_ptr<const RunwayContent> content) {
  Installed() = std::move(content);
}

// A ContentFailure becomes a result with null content and the error filled in; other exceptions
// pass on to the caller.
RunwayLoad LoadRunwayContent(const std::filesystem::path& assetsDir) {
  const std::filesystem::path path = assetsDir / "end_of_level" / "runway.json";
  try {
    const nlohmann::json doc = ReadContentJson(path);
    return {std::make_shared<const RunwayContent>(ReadRunway(ContentNode(path.string(), "", doc))),
            std::nullopt};
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  }
}

}  // namespace deckrunner
