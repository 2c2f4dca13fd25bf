/*
 * Reads the collectables file into a CollectablesContent and keeps the one in use.
 * LoadCollectables parses the JSON and ReadCollectables walks it field by field through
 * ContentNode, which carries the checks; a ContentFailure on the way ends the read and comes back
 * as the error. Loading does not change what is in use: the result takes effect once it is passed
 * to Install, and Active hands it out from then on.
 */
#include "runner/collectables/collectables_content.h"

#include <array>
#include <string_view>

#include "runner/gates/content_node.h"

namespace deckrunner {
namespace {

using Pattern = CardBackSkinLook::Pattern;

// Must keep the order of the Pattern enum, because the index found here is cast to it: "waves" is
// at 4 and becomes Pattern::Waves. A new pattern also belongs in the failure text of
// ReadCardBackSkin.
constexpr std::array<std::string_view, 6> kPatternNames = {"stripes", "dots",  "diamonds",
                                                           "checks",  "waves", "stars"};
// Skin 0 is the default; a course needs at least one more to offer.
constexpr std::size_t kFewestSkins = 2;
// The failure text in SkinList spells out both limits, so change them together.
constexpr std::size_t kMostSkins = 16;

std::shared_ptr<const CollectablesContent>& Installed() {
  static std::shared_ptr<const CollectablesContent> content;
  return content;
}

std::vector<ContentNode> SkinList(const ContentNode& node) {
  auto items = node.Items();
  if (items.size() < kFewestSkins || items.size() > kMostSkins)
    node.Fail("must hold 2 to 16 skins, the default skin first");
  return items;
}

HandSkinLook ReadHandSkin(const ContentNode& node) {
  node.OnlyFields({"name", "skin", "cuff", "glow"});
  // The values fill HandSkinLook by position. Skin and cuff are both colours, so swapping them
  // would still compile.
  return {node.Field("name").Text(), node.Field("skin").Colour(), node.Field("cuff").Colour(),
          node.Field("glow").Number(0, 1)};
}

CardBackSkinLook ReadCardBackSkin(const ContentNode& node) {
  node.OnlyFields({"name", "base", "pattern", "style"});
  CardBackSkinLook look{node.Field("name").Text(), node.Field("base").Colour(),
                        node.Field("pattern").Colour()};
  ContentNode style = node.Field("style");
  const std::string name = style.Text();
  std::size_t i = 0;
  while (i < kPatternNames.size() && kPatternNames[i] != name) ++i;
  // An unknown name leaves i at the array's size, which is no Pattern value; the cast below relies
  // on Fail not returning.
  if (i == kPatternNames.size())
    style.Fail("must be stripes, dots, diamonds, checks, waves or stars");
  look.style = static_cast<Pattern>(i);
  return look;
}

float Seconds(const ContentNode& node) {
  return node.Number(0.05f, 30);
}

CollectablesContent ReadCollectables(const ContentNode& root) {
  root.OnlyFields(
      {"moneyAmount", "pickupSpin", "skinMover", "handSkins", "cardBackSkins", "obstacles"});
  CollectablesContent content;
  content.moneyAmount = root.Field("moneyAmount").Number(0, 1e6f);
  content.pickupSpin = ReadMoverSettings(root.Field("pickupSpin"));
  content.skinMover = ReadMoverSettings(root.Field("skinMover"));
  // A new content already holds the six built-in skins. Without clearing, three skins from the
  // file would make nine, with the built-in default still first.
  content.handSkins.clear();
  for (const ContentNode& skin : SkinList(root.Field("handSkins")))
    content.handSkins.push_back(ReadHandSkin(skin));
  content.cardBackSkins.clear();
  for (const ContentNode& skin : SkinList(root.Field("cardBackSkins")))
    content.cardBackSkins.push_back(ReadCardBackSkin(skin));

  ContentNode obstacles = root.Field("obstacles");
  obstacles.OnlyFields({"dynamicMover", "spinnerMover", "doorSwitchInterval", "button"});
  content.dynamicMover = ReadMoverSettings(obstacles.Field("dynamicMover"));
  content.spinnerMover = ReadMoverSettings(obstacles.Field("spinnerMover"));
  content.doorSwitchInterval = Seconds(obstacles.Field("doorSwitchInterval"));
  ContentNode button = obstacles.Field("button");
  button.OnlyFields(
      {"buttonNewLocation", "buttonMovingTime", "objectNewLocation", "ObjectMovingTime"});
  content.buttonNewLocation = button.Field("buttonNewLocation").Vector();
  content.buttonMovingTime = Seconds(button.Field("buttonMovingTime"));
  content.objectNewLocation = button.Field("objectNewLocation").Vector();
  content.ObjectMovingTime = Seconds(button.Field("ObjectMovingTime"));
  return content;
}

}  // namespace

const CollectablesContent& CollectablesContent::Active() {
  static const CollectablesContent builtIn;
  // Null means nothing is installed, so Install(nullptr) goes back to the built-in values. The
  // reference points into the shared content: do not keep it across an Install, which may release
  // the old one.
  return Installed() ? *Installed() : builtIn;
}

void CollectablesContent::Install(std::shared_ptr<const CollectablesContent> content) {
  Installed() = std::move(content);
}

CollectablesLoad LoadCollectables(const std::filesystem::path& assetsDir) {
  const std::filesystem::path path = assetsDir / "runner" / "collectables.json";
  try {
    const nlohmann::json doc = ReadContentJson(path);
    // Exactly one of content and error is set. Exceptions other than ContentFailure pass through
    // to the caller.
    return {std::make_shared<const CollectablesContent>(
                ReadCollectables(ContentNode(path.string(), "", doc))),
            std::nullopt};
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  }
}

}  // namespace deckrunner
