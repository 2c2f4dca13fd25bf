/*
 * Reads the shop's pack offers from shop/offers.json under the assets directory and holds the
 * installed set. Loading checks the offers one by one, and a ContentFailure abandons the whole
 * load, returning an error and no content. Loading does not install anything: the content takes
 * effect once it is passed to Install, after which Active hands it out.
 */
#include "shop/shop_offers.h"

#include <array>
#include <string_view>

#include "runner/gates/content_node.h"

namespace deckrunner {
namespace {

constexpr std::array<std::string_view, 4> kPackTypes = {"Any", "LessThanLegendary", "Legendary",
                                                        "Heirloom"};
constexpr std::size_t kMostOffers = 6;

std::shared_ptr<const ShopContent>& Installed() {
  static std::shared_ptr<const ShopContent> content;
  return content;
}

int WholeIn(const ContentNode& node, int minimum, int maximum) {
  const int value = node.Int();
  if (value < minimum || value > maximum)
    node.Fail("must be a whole number from " + std::to_string(minimum) + " to " +
              std::to_string(maximum));
  return value;
}

ShopOffer ReadOffer(const ContentNode& node) {
  node.OnlyFields({"name", "shopProductType", "packType", "cardsInPack", "maxCardLevel",
                   "packPrice", "colour"});
  ShopOffer offer;
  ContentNode name = node.Field("name");
  offer.name = name.Text();
  // The limit counts bytes, not characters: in UTF-8, 20 two-byte letters already fill it.
  if (offer.name.empty() || offer.name.size() > 40) name.Fail("must be a text of 1 to 40 bytes");
  ContentNode product = node.Field("shopProductType");
  // The product type is checked but not copied into the offer.
  if (product.Text() != "PackOpening") product.Fail("must be PackOpening");
  ContentNode pack = node.Field("packType");
  const std::string packName = pack.Text();
  std::size_t i = 0;
  while (i < kPackTypes.size() && kPackTypes[i] != packName) ++i;
  if (i == kPackTypes.size()) pack.Fail("must be Any, LessThanLegendary, Legendary or Heirloom");
  // The position in kPackTypes becomes the enum value, so "Legendary" gives 2; the table and the
  // enum must keep the same order.
  offer.packType = static_cast<PackCardType>(i);
  offer.cardsInPack = WholeIn(node.Field("cardsInPack"), 1, 10);
  offer.maxCardLevel = WholeIn(node.Field("maxCardLevel"), 0, 1000);
  offer.packPrice = WholeIn(node.Field("packPrice"), 1, 1000000);
  offer.colour = node.Field("colour").Colour();
  return offer;
}

}  // namespace

// Falls back to an empty set, so callers need no null check. The reference should not be kept
// across an Install, which may destroy the content it refers to.
const ShopContent& ShopContent::Active() {
  static const ShopContent none;
  return Installed() ? *Installed() : none;
}

void ShopContent::Install(std::shared_ptr<const ShopContent> content) {
  Installed() = std::move(content);
}

ShopContentLoad LoadShopContent(const std::filesystem::path& assetsDir) {
  const std::filesystem::path path = assetsDir / "shop" / "offers.json";
  // Only ContentFailure becomes a returned error; any other exception passes on to the caller.
  try {
    const nlohmann::json doc = ReadContentJson(path);
    ContentNode root(path.string(), "", doc);
    root.OnlyFields({"offers"});
    ContentNode list = root.Field("offers");
    std::vector<ContentNode> items = list.Items();
    if (items.empty() || items.size() > kMostOffers) list.Fail("must hold 1 to 6 offers");
    auto content = std::make_shared<ShopContent>();
    for (const ContentNode& item : items) content->offers.push_back(ReadOffer(item));
    return {content, std::nullopt};
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  }
}

}  // namespace deckrunner
