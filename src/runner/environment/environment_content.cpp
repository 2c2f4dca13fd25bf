/*
 * Turns the themes document into an EnvironmentContent, or into the first error met. ReadContent
 * checks the fog, then sorts the themes by type, and ReadTheme fills each one with the help of
 * Decoration and Sky. A failed check leaves by a thrown ContentFailure, which the two public
 * functions catch and hand back as the error, so a caller gets finished content or null, not a
 * half-filled one.
 */
#include "runner/environment/environment_content.h"

#include <array>

#include "cards/card_enums.h"
#include "runner/environment/decoration_library.h"
#include "runner/gates/content_node.h"

namespace deckrunner {
namespace {

constexpr int kMostItems = 1000;
// Indexed by the same number as EnvironmentType, so the order must match it. A type added to the
// enum needs its name here too: a missing initialiser would leave a null pointer.
constexpr std::array<const char*, kEnvironmentTypeCount> kThemeNames = {
    "Buildings", "Clouds", "Forest", "Sea", "Lava", "Desert", "Bamboo", "Snow", "Clear"};

// The reference points into `library` and lasts only as long as it does; ReadTheme copies the
// template out.
const ObjectTemplate& Decoration(const ContentNode& node, const DecorationLibrary& library) {
  const std::string name = node.Text();
  auto it = library.find(name);
  // Fail has to leave by its exception, because the next line dereferences `it`.
  if (it == library.end()) node.Fail("names no decoration: \"" + name + "\"");
  return it->second;
}

engine::MaterialPtr Sky(const ContentNode& node, const std::string& themeName) {
  node.OnlyFields({"top", "horizon", "bottom"});
  auto sky = std::make_shared<engine::Material>(themeName + " Sky", "Skybox");
  sky->SetColor("_Top", node.Field("top").Colour());
  sky->SetColor("_Horizon", node.Field("horizon").Colour());
  sky->SetColor("_Bottom", node.Field("bottom").Colour());
  return sky;
}

Environments ReadTheme(const ContentNode& node, const DecorationLibrary& library) {
  node.OnlyFields({"environmentName", "spawnableItems", "spawnableItemsAmount",
                   "minSpawnableItemsPosition", "maxSpawnableItemsPosition", "backdrop", "sky",
                   "fogColors", "groundColor", "groundFrameColor"});
  Environments theme;
  theme.environmentName = node.Field("environmentName").Text();
  for (const ContentNode& item : node.Field("spawnableItems").Items())
    theme.spawnableItems.push_back(Decoration(item, library));
  ContentNode amount = node.Field("spawnableItemsAmount");
  theme.spawnableItemsAmount = amount.Int();
  if (theme.spawnableItemsAmount < 0 || theme.spawnableItemsAmount > kMostItems)
    amount.Fail("must be between 0 and " + std::to_string(kMostItems));
  // An amount of 0 may go with an empty list, which gives a theme without scattered decoration.
  if (theme.spawnableItemsAmount > 0 && theme.spawnableItems.empty())
    node.Field("spawnableItems").Fail("must name at least one decoration to place");
  theme.minSpawnableItemsPosition = node.Field("minSpawnableItemsPosition").Vector();
  theme.maxSpawnableItemsPosition = node.Field("maxSpawnableItemsPosition").Vector();
  // Each axis is compared by itself and equal bounds pass: min (2, 0, 5) with max (6, 0, 4) fails
  // on z alone.
  for (int axis = 0; axis < 3; ++axis)
    if (theme.minSpawnableItemsPosition[axis] > theme.maxSpawnableItemsPosition[axis])
      node.Field("maxSpawnableItemsPosition")
          .Fail("must not be below minSpawnableItemsPosition on any axis");
  // Without the field the template stays empty, and SpawnEnvironment then places no backdrop.
  if (node.Has("backdrop")) theme.backdrop = Decoration(node.Field("backdrop"), library);
  theme.skyboxes = Sky(node.Field("sky"), theme.environmentName);
  theme.fogColors = node.Field("fogColors").Colour();
  theme.groundColor = node.Field("groundColor").Colour();
  theme.groundFrameColor = node.Field("groundFrameColor").Colour();
  return theme;
}

std::shared_ptr<EnvironmentContent> ReadContent(const ContentNode& root) {
  root.OnlyFields({"fog", "themes"});
  auto content = std::make_shared<EnvironmentContent>();
  ContentNode fog = root.Field("fog");
  fog.OnlyFields({"startDistance", "endDistance"});
  content->fogStartDistance = fog.Field("startDistance").Number(0, 100000);
  content->fogEndDistance = fog.Field("endDistance").Number(0, 100000);
  // Equal distances fail too: 50 and 50 would leave linear fog no stretch to thicken over.
  if (content->fogEndDistance <= content->fogStartDistance)
    fog.Field("endDistance").Fail("must be beyond startDistance");

  const DecorationLibrary library = MakeDecorationLibrary();
  // One slot per type lets the document list its themes in any order; a filled slot shows a
  // repeat, and one still empty at the end shows a missing theme.
  std::vector<std::optional<Environments>> byType(kEnvironmentTypeCount);
  for (const ContentNode& node : root.Field("themes").Items()) {
    ContentNode name = node.Field("environmentName");
    std::optional<EnvironmentType> type = ParseEnvironmentType(name.Text());
    if (!type) name.Fail("is not a theme: \"" + name.Text() + "\"");
    auto& slot = byType[static_cast<std::size_t>(*type)];
    if (slot) name.Fail("repeats the theme \"" + name.Text() + "\"");
    slot = ReadTheme(node, library);
  }
  // After this loop environments[i] belongs to type i, which the controller relies on when it
  // indexes by environmentType.
  for (std::size_t i = 0; i < byType.size(); ++i) {
    if (!byType[i])
      root.Field("themes").Fail(std::string("has no theme \"") + kThemeNames[i] + "\"");
    content->environments.push_back(std::move(*byType[i]));
  }
  return content;
}

}  // namespace

EnvironmentContentLoad ParseEnvironmentContent(const nlohmann::json& document,
                                               const std::string& fileName) {
  try {
    return {ReadContent(ContentNode(fileName, "", document)), std::nullopt};
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  }
}

EnvironmentContentLoad LoadEnvironmentContent(const std::filesystem::path& assetsDir) {
  const std::filesystem::path path = assetsDir / "environments" / kEnvironmentThemesFile;
  // ReadContentJson runs before ParseEnvironmentContent is entered, so a ContentFailure from it
  // needs this handler.
  try {
    return ParseEnvironmentContent(ReadContentJson(path), path.string());
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  }
}

}  // namespace deckrunner
