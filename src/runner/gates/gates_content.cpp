/*
 * Reads the gate look from JSON and keeps the one in use. LoadGates parses the document and hands
 * it to ReadGates, which fills a GatesContent field by field and leaves through a ContentFailure
 * at a problem, so a half-read look is never returned. Loading does not change what is in use: the
 * caller has to pass the result to Install, after which Active returns it.
 */
#include "runner/gates/gates_content.h"

#include "runner/gates/content_node.h"

namespace deckrunner {
namespace {

// A static inside a function is built on first use, so the pointer is ready however early Active
// or Install is called.
std::shared_ptr<const GatesContent>& Installed() {
  static std::shared_ptr<const GatesContent> content;
  return content;
}

ColorGateLook ReadColorGate(const ContentNode& node) {
  // gateColor is accepted but not read here, because ReadGates has already parsed it and matched
  // it to the entry's position.
  node.OnlyFields({"gateColor", "label", "doorColor", "labelColor", "glow"});
  ColorGateLook look;
  look.label = node.Field("label").Text();
  look.doorColor = node.Field("doorColor").Colour();
  look.labelColor = node.Field("labelColor").Colour();
  look.glow = node.Field("glow").Number(0, 1);
  return look;
}

GatesContent ReadGates(const ContentNode& root) {
  root.OnlyFields({"goodGateColor", "badGateColor", "gateWidth", "valueGateWidth", "gateHeight",
                   "triggerDepth", "frameColor", "labelColor", "labelHeight", "colorGates",
                   "upgradeGate", "effects"});
  GatesContent content;
  content.goodGateColor = root.Field("goodGateColor").Colour();
  content.badGateColor = root.Field("badGateColor").Colour();
  content.gateWidth = root.Field("gateWidth").Number(1, 6);
  content.valueGateWidth = root.Field("valueGateWidth").Number(0.6f, 6);
  content.gateHeight = root.Field("gateHeight").Number(1, 5);
  // The runner moves in physics steps; a thinner trigger could be stepped over.
  content.triggerDepth = root.Field("triggerDepth").Number(0.5f, 3);
  content.frameColor = root.Field("frameColor").Colour();
  content.labelColor = root.Field("labelColor").Colour();
  content.labelHeight = root.Field("labelHeight").Number(0.1f, 2);

  ContentNode colorGates = root.Field("colorGates");
  auto looks = colorGates.Items();
  // This also bounds the loop below: content.colorGates has kGateColorCount slots and is indexed
  // by i.
  if (looks.size() != kGateColorCount)
    colorGates.Fail("must hold exactly one entry for each of Silver, Gold and Diamond");
  for (std::size_t i = 0; i < looks.size(); ++i) {
    ContentNode name = looks[i].Field("gateColor");
    auto color = ParseGateColor(name.Text());
    // Fail must not return here, since the next statement dereferences color.
    if (!color) name.Fail("must be Silver, Gold or Diamond");
    // Position and colour have to agree because the array is later indexed by colour. Gold as the
    // first entry has value 1 at index 0 and is refused; with the count fixed, this also rules out
    // duplicates.
    if (static_cast<std::size_t>(*color) != i)
      name.Fail("must be " + std::string(GateColorName(static_cast<GateColor>(i))) +
                " here: the entries go Silver, Gold, Diamond");
    content.colorGates[i] = ReadColorGate(looks[i]);
  }

  ContentNode upgrade = root.Field("upgradeGate");
  upgrade.OnlyFields({"label", "frameColor", "doorColor", "mover"});
  content.upgradeLabel = upgrade.Field("label").Text();
  content.upgradeFrameColor = upgrade.Field("frameColor").Colour();
  content.upgradeDoorColor = upgrade.Field("doorColor").Colour();
  content.upgradeGateMover = ReadMoverSettings(upgrade.Field("mover"));

  ContentNode effects = root.Field("effects");
  effects.OnlyFields({"good", "bad"});
  content.goodEffectColor = effects.Field("good").Colour();
  content.badEffectColor = effects.Field("bad").Colour();
  return content;
}

}  // namespace

// The reference stays good only while the installed content has an owner, so ask again after an
// Install instead of keeping it.
const GatesContent& GatesContent::Active() {
  static const GatesContent builtIn;
  return Installed() ? *Installed() : builtIn;
}

// Installing null brings back the built-in look.
void GatesContent::Install(std::shared_ptr<const GatesContent> content) {
  Installed() = std::move(content);
}

GatesLoad LoadGates(const std::filesystem::path& assetsDir) {
  const std::filesystem::path path = assetsDir / "runner" / "gates.json";
  try {
    const nlohmann::json doc = ReadContentJson(path);
    return {std::make_shared<const GatesContent>(ReadGates(ContentNode(path.string(), "", doc))),
            std::nullopt};
  } catch (const ContentFailure& failure) {
    // Only content failures become a result with null content and an error; other exceptions pass
    // through to the caller.
    return {nullptr, failure.error};
  }
}

}  // namespace deckrunner
