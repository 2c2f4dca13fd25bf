/*
 * Builds the shop's interface from the offers in ShopContent. SpawnShop creates the canvas, the
 * manager, the shop button and the modal panel, then has OfferTile turn each offer into a shelf
 * tile inside the panel. Each tile ends in a ShopBuyButton that carries the offer's terms, and the
 * manager keeps these in shelf order. The manager is created before the buttons because their
 * click handlers lead back to it, and the panel is hidden once its contents are built.
 */
#include "shop/shop_template.h"

#include <string>

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "presentation/canvas_pieces.h"
#include "shop/gem_icon.h"
#include "shop/meta_panel.h"
#include "shop/shop_manager.h"
#include "shop/shop_offers.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec2;

const Vec2 kCardSize{960, 1400};
// Canvas units, like the card size. The positions inside OfferTile are measured against this size,
// so changing it means moving the tile's parts as well.
const Vec2 kTileSize{420, 540};

// A pack on the shelf: its wrapper in the offer's colour, its name, its card count and the buy
// button with the gem price.
ShopBuyButton& OfferTile(engine::World& world, engine::Transform& card, const ShopOffer& offer,
                         Vec2 centre) {
  engine::GameObject& tile = PlaceElement(world, offer.name, card, centre, kTileSize);
  AddImage(tile, meta_panel::kRow, canvas_pieces::Rounded(kTileSize, 36));
  engine::Transform& t = tile.transform();
  const Vec2 packSize{230, 300};
  engine::GameObject& pack = PlaceElement(world, offer.name + " Wrapper", t, {210, 330}, packSize);
  AddImage(pack, canvas_pieces::Darker(offer.colour), canvas_pieces::Rounded(packSize, 26));
  // The face is inset by 10 on each side and leaves the darker wrapper visible as a rim: 230x300
  // becomes 210x280, which is the size its rounded shape is made for below.
  engine::GameObject& face =
      StretchElement(world, offer.name + " Wrapper Face", pack.transform(), 10);
  AddImage(face, offer.colour, canvas_pieces::Rounded(packSize - Vec2{20, 20}, 20)).raycastTarget =
      false;
  engine::GameObject& band =
      PlaceElement(world, offer.name + " Band", pack.transform(), {115, 150}, {230, 70});
  AddImage(band, Color::FromRgb(0xffffff, 0.85f)).raycastTarget = false;
  // One card reads "1 CARD"; other counts take the plural, such as "3 CARDS".
  meta_panel::Label(
      world, offer.name + " Count", band.transform(), {115, 35}, {210, 64},
      std::to_string(offer.cardsInPack) + (offer.cardsInPack == 1 ? " CARD" : " CARDS"), 40,
      canvas_pieces::kOutline);
  GemIcon(world, pack.transform(), {115, 245}, 70);
  meta_panel::Label(world, offer.name + " Title", t, {210, 135}, {400, 64}, offer.name, 44,
                    meta_panel::kTitle);
  // The button's own label is left empty because the gem and the price are placed on it as
  // separate elements.
  engine::Button& buy = canvas_pieces::LippedButton(world, offer.name + " Buy Button", t, {210, 60},
                                                    {300, 100}, meta_panel::kGreen, "", 48);
  meta_panel::GreyWhenDisabled(buy);
  GemIcon(world, buy.transform(), {70, 55}, 54);
  engine::Text& price = meta_panel::Label(world, offer.name + " Price", buy.transform(), {180, 55},
                                          {180, 80}, std::to_string(offer.packPrice), 48);
  // The component sits on the tile, not on the buy button. It takes its terms from the same offer
  // as the printed count and price, so both must change together.
  auto& button = tile.AddComponent<ShopBuyButton>();
  button.offerName = offer.name;
  button.shopProductType = offer.shopProductType;
  button.packType = offer.packType;
  button.cardsInPack = offer.cardsInPack;
  button.maxCardLevel = offer.maxCardLevel;
  button.packPrice = offer.packPrice;
  button.buyButton = buy;
  button.priceText = price;
  return button;
}

}  // namespace

ShopManager& SpawnShop(engine::World& world, const ShopContent& content) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root =
      meta_panel::SpawnCanvas(world, "Shop Canvas", meta_panel::kButtonsOrder);
  // The manager stays awake beside the canvas it hides during a run.
  auto& shop = world.CreateObject("Shop Manager").AddComponent<ShopManager>();
  // The click handlers hold this reference and test it, so a click after the manager is destroyed
  // does nothing.
  engine::Ref<ShopManager> self(shop);
  shop.shopCanvas = root;
  engine::Transform& screen = root.transform();

  engine::Button& button = canvas_pieces::LippedButton(world, "Shop Button", screen, {120, 1230},
                                                       {170, 150}, meta_panel::kGreen, "", 40, 36);
  GemIcon(world, button.transform(), {85, 92}, 80);
  meta_panel::Label(world, "Shop Label", button.transform(), {85, 28}, {170, 44}, "Shop", 30);
  button.onClick.Add([self] {
    if (self) self->OpenShop();
  });
  shop.shopButton = button.gameObject();

  meta_panel::Modal panel = meta_panel::SpawnModal(world, "Shop Panel", screen, kCardSize, "Shop");
  panel.close->onClick.Add([self] {
    if (self) self->CloseShop();
  });
  engine::Transform& card = panel.card->transform();
  meta_panel::Label(world, "Shop Caption", card, {480, 1235}, {860, 60},
                    "Spend your gems on card packs", 40);
  for (std::size_t i = 0; i < content.offers.size(); ++i) {
    // Even indexes go left and odd ones right. With tiles 420 wide on a card of 960, the columns
    // span 45 to 465 and 495 to 915, leaving margins of 45 and a gap of 30.
    const float x = i % 2 == 0 ? 255.0f : 705.0f;
    const float y = i / 2 == 0 ? 900.0f : 330.0f;
    shop.offers.emplace_back(OfferTile(world, card, content.offers[i], {x, y}));
  }
  shop.shopPanel = *panel.root;
  panel.root->SetActive(false);
  return shop;
}

}  // namespace deckrunner
