/*
 * Reads the skins menu's offers from JSON into a catalogue and keeps the one in use. Loading and
 * installing are separate steps: the load returns either a fully checked catalogue or the error
 * that stopped it, and the catalogue in use changes only through Install.
 */
#include "skins/skin_catalogue.h"

#include <string>

#include "runner/gates/content_node.h"

namespace deckrunner {
namespace {

// A function-local static is built on first use, so start-up order between source files does not
// matter.
std::shared_ptr<const SkinCatalogue>& Installed() {
  static std::shared_ptr<const SkinCatalogue> catalogue;
  return catalogue;
}

// Both bounds are allowed: with 0 and 1, a skinPage of 1 passes and 2 fails.
int WholeIn(const ContentNode& node, int minimum, int maximum) {
  const int value = node.Int();
  if (value < minimum || value > maximum)
    node.Fail("must be a whole number from " + std::to_string(minimum) + " to " +
              std::to_string(maximum));
  return value;
}

std::vector<SkinOffer> ReadList(const ContentNode& list, std::size_t models, const char* kind) {
  std::vector<ContentNode> items = list.Items();
  // Offers are matched to models by position alone, so one missing entry would give every later
  // skin its neighbour's price.
  if (items.size() != models)
    list.Fail("must hold one entry per " + std::string(kind) + " skin model, " +
              std::to_string(models) + ", not " + std::to_string(items.size()));
  std::vector<SkinOffer> offers;
  for (const ContentNode& item : items) {
    item.OnlyFields({"gemsPrice", "levelRequired", "canUnlockWithRV"});
    SkinOffer offer;
    offer.gemsPrice = WholeIn(item.Field("gemsPrice"), 0, 1000000);
    offer.levelRequired = WholeIn(item.Field("levelRequired"), 0, 100000);
    offer.canUnlockWithRV = item.Field("canUnlockWithRV").Bool();
    offers.push_back(offer);
  }
  return offers;
}

}  // namespace

const SkinCatalogue& SkinCatalogue::Active() {
  static const SkinCatalogue empty;
  return Installed() ? *Installed() : empty;
}

// A reference taken earlier from Active dangles once the old catalogue loses its last owner here.
void SkinCatalogue::Install(std::shared_ptr<const SkinCatalogue> catalogue) {
  Installed() = std::move(catalogue);
}

SkinCatalogueLoad LoadSkinCatalogue(const std::filesystem::path& assetsDir, std::size_t handModels,
                                    std::size_t cardBackModels) {
  const std::filesystem::path path = assetsDir / "skins" / "skins.json";
  try {
    const nlohmann::json doc = ReadContentJson(path);
    ContentNode root(path.string(), "", doc);
    root.OnlyFields({"skinPage", "hands", "cardBacks"});
    auto catalogue = std::make_shared<SkinCatalogue>();
    catalogue->skinPage = WholeIn(root.Field("skinPage"), 0, 1);
    catalogue->hands = ReadList(root.Field("hands"), handModels, "hand");
    catalogue->cardBacks = ReadList(root.Field("cardBacks"), cardBackModels, "card-back");
    return {catalogue, std::nullopt};
  } catch (const ContentFailure& failure) {
    // Only content failures become a result; any other exception passes to the caller.
    return {nullptr, failure.error};
  }
}

}  // namespace deckrunner
