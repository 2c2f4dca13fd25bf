/*
 * Builds the skins menu in code: the button that opens it, the card with its tabs and preview, one
 * panel of tiles per skin kind, and the keep-the-skin offer. SpawnSkinsMenu creates the
 * PlayerSkins component first and fills its sprite lists, since the tiles and the icon take their
 * pictures from them. Names, offers and pictures share one order, and a position in it is the
 * skin's number. Click handlers hold a Ref to their component and test it on each press. The menu
 * and the offer both start hidden.
 */
#include "skins/skins_menu_template.h"

#include <string>

#include "cards/cards_manager.h"
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/canvas_pieces.h"
#include "runner/collectables/collectables_content.h"
#include "shop/meta_panel.h"
#include "shop/ui_gem_button.h"
#include "skins/player_skins.h"
#include "skins/skin_button.h"
#include "skins/skin_catalogue.h"
#include "skins/skin_claim_rv.h"
#include "skins/skin_pictures.h"
#include "skins/skin_state_panel.h"

namespace deckrunner {
namespace {

using engine::Color;
using engine::Vec2;

// Sizes and positions are in the parent's own units, with each position naming the element's
// centre, counted from the bottom left.
const Vec2 kCardSize{960, 1560};
const Vec2 kTileSize{270, 250};
// The order is the index SkinButton::SetBackground takes: selected, normal, level-locked.
const std::vector<Color> kBackgrounds = {Color::FromRgb(0xffc933), Color::FromRgb(0x4a3a8f),
                                         Color::FromRgb(0x2a2440)};

// Returns the same button, so a call can wrap the creation of a button and still pass the result
// on, as the video button does.
engine::Button& Bound(engine::Button& button, std::function<void()> action) {
  button.onClick.Add(std::move(action));
  return button;
}

// A tile of the grid: background, picture, name and a padlock while not owned.
SkinButton& Tile(engine::World& world, engine::Transform& grid, SkinStatePanel& panel,
                 SkinType type, int number, const std::string& name, const SkinOffer& offer,
                 const std::vector<engine::SpritePtr>& pictures) {
  // Three tiles to a row, filled from the top: number 4 gives column 1, row 1 and the centre (435,
  // 130). The grid is 870 by 530, which holds two rows, so six skins; more would need a taller
  // grid or smaller steps.
  const int column = number % 3;
  const int row = number / 3;
  const Vec2 centre{145 + column * 290.0f, 400 - row * 270.0f};
  engine::GameObject& tile = PlaceElement(world, name + " Skin", grid, centre, kTileSize);
  engine::Image& background =
      AddImage(tile, kBackgrounds[1], canvas_pieces::Rounded(kTileSize, 30));
  // The press belongs to the whole tile. The images laid over the background switch raycastTarget
  // off, so that they do not catch the press themselves.
  auto& press = tile.AddComponent<engine::Button>();
  engine::GameObject& inner =
      PlaceElement(world, name + " Skin Inner", tile.transform(), {135, 135}, {240, 220});
  AddImage(inner, meta_panel::kRow, canvas_pieces::Rounded({240, 220}, 24)).raycastTarget = false;
  // The hand's size keeps the proportions of its painted picture: 130 by 156 is 200 by 240 scaled
  // by 0.65.
  const Vec2 pictureSize = type == SkinType::Hand ? Vec2{130, 156} : Vec2{110, 151};
  engine::GameObject& picture =
      PlaceElement(world, name + " Skin Picture", tile.transform(), {135, 150}, pictureSize);
  // No sprite is set here; the tile receives the whole picture list below.
  engine::Image& image = AddImage(picture, Color::White());
  image.raycastTarget = false;
  engine::Text& label = meta_panel::Label(world, name + " Skin Name", tile.transform(), {135, 36},
                                          {250, 48}, name, 34);
  // All parts of the padlock hang under this one object, so switching it off hides them together.
  engine::GameObject& lock =
      PlaceElement(world, name + " Skin Lock", tile.transform(), {225, 200}, {64, 64});
  AddImage(lock, Color::FromRgb(0x120b2e, 0.85f), canvas_pieces::Disc(64)).raycastTarget = false;
  // A padlock: the shackle's ring above the body.
  engine::GameObject& shackle =
      PlaceElement(world, name + " Skin Lock Shackle", lock.transform(), {32, 38}, {28, 30});
  AddImage(shackle, meta_panel::kText, canvas_pieces::Rounded({28, 30}, 12)).raycastTarget = false;
  engine::GameObject& hole =
      PlaceElement(world, name + " Skin Lock Hole", shackle.transform(), {14, 12}, {14, 18});
  AddImage(hole, Color::FromRgb(0x120b2e), canvas_pieces::Rounded({14, 18}, 6)).raycastTarget =
      false;
  engine::GameObject& body =
      PlaceElement(world, name + " Skin Lock Body", lock.transform(), {32, 24}, {36, 26});
  AddImage(body, meta_panel::kTitle, canvas_pieces::Rounded({36, 26}, 6)).raycastTarget = false;
  auto& button = tile.AddComponent<SkinButton>();
  button.skinStatePanel = panel;
  button.skinType = type;
  // The number is the position in the skin lists, and SkinStatePanel::ButtonOf finds the tile by
  // it, so it must be unique within the panel.
  button.skinNumber = number;
  button.skinGemsPrice = offer.gemsPrice;
  button.skinLevelRequired = offer.levelRequired;
  button.canUnlockWithRV = offer.canUnlockWithRV;
  button.skinName = name;
  // Each tile copies the list, but the entries are shared pointers, so the sprites themselves are
  // not duplicated.
  button.skinImages = pictures;
  button.buttonStateImages = kBackgrounds;
  button.skinButton = press;
  button.skinNameText = label;
  button.skinImage = image;
  button.lockImage = lock;
  button.background = background;
  return button;
}

// One kind's panel: the grid of skins and the four action areas below it.
SkinStatePanel& KindPanel(engine::World& world, engine::Transform& card, SkinType type,
                          const std::vector<std::string>& names,
                          const std::vector<SkinOffer>& offers,
                          const std::vector<engine::SpritePtr>& pictures) {
  // The kind goes into the object names, which keeps the names of the two panels apart.
  const std::string kind = type == SkinType::Hand ? "Hand" : "Card Back";
  engine::GameObject& root = StretchElement(world, kind + " Skins Panel", card);
  auto& panel = root.AddComponent<SkinStatePanel>();
  // The handlers below capture this Ref rather than the panel's address, so they can tell when the
  // panel is gone.
  engine::Ref<SkinStatePanel> self(panel);
  panel.skinType = type;
  engine::GameObject& grid =
      PlaceElement(world, kind + " Skin Buttons", root.transform(), {480, 660}, {870, 530});
  panel.skinButtonsPanel = grid;
  // Stops at the shorter list, so a skin without an offer gets no tile. With the empty catalogue
  // that Active returns before any install, the grid stays empty. Filling skinButtons here also
  // means the panel has no need to search its children in Start.
  for (std::size_t i = 0; i < names.size() && i < offers.size(); ++i)
    panel.skinButtons.emplace_back(Tile(world, grid.transform(), panel, type, static_cast<int>(i),
                                        names[i], offers[i], pictures));

  engine::Transform& r = root.transform();
  // The four action areas lie on the same spot, so only one may be active at a time;
  // SkinStatePanel::ShowArea sees to that.
  const Vec2 areaCentre{480, 245};
  const Vec2 areaSize{860, 230};
  engine::GameObject& equipped = PlaceElement(world, kind + " Equipped", r, areaCentre, areaSize);
  meta_panel::Label(world, kind + " Equipped Text", equipped.transform(), {430, 175}, {800, 70},
                    "Equipped", 56, meta_panel::kTitle);
  // The unequip button sits inside the equipped area and so appears and disappears with it.
  Bound(canvas_pieces::LippedButton(world, kind + " Unequip Button", equipped.transform(),
                                    {430, 70}, {340, 110}, meta_panel::kGrey, "Unequip", 46),
        [self] {
          if (self) self->UnEquipSkinButton();
        });
  engine::GameObject& equip = PlaceElement(world, kind + " Equip", r, areaCentre, areaSize);
  Bound(canvas_pieces::LippedButton(world, kind + " Equip Button", equip.transform(), {430, 115},
                                    {420, 140}, meta_panel::kGreen, "Equip", 60),
        [self] {
          if (self) self->EquipSkinButton();
        });
  engine::GameObject& buy = PlaceElement(world, kind + " Buy Panel", r, areaCentre, areaSize);
  engine::Button& video = Bound(
      canvas_pieces::LippedButton(world, kind + " Video Unlock Button", buy.transform(), {230, 115},
                                  {360, 130}, meta_panel::kBlue, "\u25B6 Unlock", 50),
      [self] {
        if (self) self->UnlockSkinRewardButton();
      });
  // The video button spans x 50 to 410 and this holder 480 to 780, so the two ways to unlock stand
  // side by side in the area.
  engine::GameObject& gemHolder =
      PlaceElement(world, kind + " Gem Unlock", buy.transform(), {630, 115}, {300, 130});
  UIGemButton& gem = *SpawnUIGemButton(world, &gemHolder.transform()).GetComponent<UIGemButton>();
  gem.gameObject().name = kind + " Gem Unlock Button";
  engine::GameObject& reach = PlaceElement(world, kind + " Reach Level", r, areaCentre, areaSize);
  meta_panel::Label(world, kind + " Reach Level Caption", reach.transform(), {430, 170}, {800, 60},
                    "Reach level", 46);
  // The text is a placeholder; the panel keeps the label as reachLevelLabel so that the real level
  // can be written later.
  engine::Text& level = meta_panel::Label(world, kind + " Reach Level Text", reach.transform(),
                                          {430, 85}, {400, 90}, "- 0", 72, meta_panel::kTitle);

  for (engine::GameObject* area : {&equipped, &equip, &buy, &reach}) area->SetActive(false);
  for (engine::GameObject* area : {&equipped, &equip, &buy, &reach}) area->SetActive(false);
  panel.equippedText = equipped;
  panel.equipButton = equip;
  panel.buyPanel = buy;
  // The button's own object is kept, so the video can be hidden while the gem offer beside it
  // stays.
  panel.rvUnlockButton = video.gameObject();
  // SkinStatePanel::Awake adds the purchase handler only if this is already set; without it,
  // paying gems would unlock nothing.
  panel.gemsBuyButton = gem;
  panel.reachLevelText = reach;
  panel.reachLevelLabel = level;
  return panel;
}

// The keep-the-skin offer after a skin collected on the course.
void KeepOffer(engine::World& world, engine::Transform& screen, PlayerSkins& skins) {
  engine::Ref<PlayerSkins> self(skins);
  meta_panel::Modal offer =
      meta_panel::SpawnModal(world, "Skin Keep Offer", screen, {880, 760}, "New Skin!");
  // One step above the other modals, so the offer is drawn over the skins menu when both are open.
  offer.root->GetComponent<engine::Canvas>()->sortingOrder = meta_panel::kModalOrder + 1;
  auto& claim = offer.root->AddComponent<SkinClaimRv>();
  // Both buttons and the close button share this Ref to the component that carries out the answer.
  engine::Ref<SkinClaimRv> claimRef(claim);
  engine::Transform& card = offer.card->transform();
  meta_panel::Label(world, "Skin Keep Text", card, {440, 560}, {780, 70},
                    "Keep the skin you collected?", 44);
  Bound(canvas_pieces::LippedButton(world, "Skin Keep Button", card, {440, 330}, {560, 150},
                                    meta_panel::kBlue, "\u25B6 Keep it", 62),
        [claimRef] {
          if (claimRef) claimRef->UnlockSkinRewardButton();
        });
  Bound(canvas_pieces::LippedButton(world, "Skin Lose Button", card, {440, 150}, {420, 110},
                                    meta_panel::kGrey, "No thanks", 46),
        [claimRef] {
          if (claimRef) claimRef->LoseSkinButton();
        });
  // Closing the offer counts as refusing it, exactly like the "No thanks" button.
  offer.close->onClick.Add([claimRef] {
    if (claimRef) claimRef->LoseSkinButton();
  });
  skins.skinClaimPanel = *offer.root;
  // The component starts with hand skin 0, so the collected skin's number and kind must be written
  // to it before the offer is shown.
  skins.skinClaim = claim;
  offer.root->SetActive(false);
}

}  // namespace

PlayerSkins& SpawnSkinsMenu(engine::World& world, const CollectablesContent& looks,
                            const SkinCatalogue& catalogue) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root =
      meta_panel::SpawnCanvas(world, "Skins Canvas", meta_panel::kButtonsOrder);
  auto& skins = root.AddComponent<PlayerSkins>();
  engine::Ref<PlayerSkins> self(skins);
  skins.skinCanvas = *root.GetComponent<engine::Canvas>();
  skins.handSkins = looks.handSkins;
  skins.cardBackSkins = looks.cardBackSkins;
  // Uses the same numbering as the tabs and the panels: 0 for hands, 1 for card backs.
  skins.skinPage = catalogue.skinPage;
  // Sprites are added in the order of the looks, so handSkinsUi[i] is the picture of hand skin i.
  for (const HandSkinLook& look : looks.handSkins)
    skins.handSkinsUi.push_back(HandSkinSprite(look));
  for (std::size_t i = 0; i < looks.cardBackSkins.size(); ++i) {
    engine::SpritePtr sprite = CardBackSkinSprite(looks.cardBackSkins[i]);
    // Skin 0 is the catalogue's own card back.
    if (const CardsManager* cards = CardsManager::instance.get();
        cards && i == 0 && cards->looks().cardBackTexture) {
      // A new sprite is made because the one from CardBackSkinSprite is cached and shared;
      // changing its texture would change it for every other user.
      sprite = std::make_shared<engine::Sprite>();
      sprite->texture = cards->looks().cardBackTexture;
    }
    skins.cardBackSkinsUi.push_back(sprite);
  }
  engine::Transform& screen = root.transform();

  engine::Button& button =
      Bound(canvas_pieces::LippedButton(world, "Skins Button", screen, {120, 1060}, {170, 150},
                                        meta_panel::kOrange, "", 40, 36),
            [self] {
              if (self) self->OpenSkinsMenu();
            });
  engine::GameObject& icon =
      PlaceElement(world, "Skins Icon", button.transform(), {85, 92}, {70, 84});
  // Shows skin 1, or skin 0 when it is the only one: 1 % 1 is 0 and 1 % 5 is 1. The test for an
  // empty list comes first, since a remainder by zero is undefined.
  AddImage(icon, Color::White(),
           skins.handSkinsUi.empty() ? nullptr : skins.handSkinsUi[1 % skins.handSkinsUi.size()])
      .raycastTarget = false;
  meta_panel::Label(world, "Skins Label", button.transform(), {85, 28}, {170, 44}, "Skins", 30);
  skins.skinsButton = button.gameObject();

  meta_panel::Modal menu = meta_panel::SpawnModal(world, "Skins Menu", screen, kCardSize, "Skins");
  menu.close->onClick.Add([self] {
    if (self) self->CloseSkinsMenu();
  });
  engine::Transform& card = menu.card->transform();
  const char* tabNames[] = {"Hands", "Card Backs"};
  for (int tab = 0; tab < 2; ++tab) {
    const Vec2 centre{tab == 0 ? 275.0f : 685.0f, 1345};
    // The highlight is 20 units larger than the tab in each direction and has the same centre, so
    // it shows as a border 10 wide around it.
    engine::GameObject& highlight = PlaceElement(
        world, std::string(tabNames[tab]) + " Tab Highlight", card, centre, {400, 130});
    AddImage(highlight, meta_panel::kTitle, canvas_pieces::Rounded({400, 130}, 40)).raycastTarget =
        false;
    // The tab number is captured by value, as the loop variable is gone by the time of a press.
    Bound(canvas_pieces::LippedButton(world, std::string(tabNames[tab]) + " Tab", card, centre,
                                      {380, 110}, meta_panel::kRow, tabNames[tab], 46, 34),
          [self, tab] {
            if (self) self->ShowTab(tab);
          });
    skins.skinsTabs.emplace_back(highlight);
  }
  engine::GameObject& stage = PlaceElement(world, "Skin Preview", card, {480, 1100}, {520, 320});
  AddImage(stage, Color::FromRgb(0x120b2e, 0.7f), canvas_pieces::Rounded({520, 320}, 40));
  // The hand and the card back share one spot on the stage, so just one of them should be visible
  // at a time. The hand's 200 by 240 is the full size of its painted picture.
  engine::GameObject& hand =
      PlaceElement(world, "Hand Skin Preview", stage.transform(), {260, 175}, {200, 240});
  skins.handUi = AddImage(hand, Color::White());
  engine::GameObject& back =
      PlaceElement(world, "Card Back Skin Preview", stage.transform(), {260, 175}, {160, 220});
  skins.cardBackUi = AddImage(back, Color::White());
  // The name stays blank until a skin is previewed.
  skins.previewName = meta_panel::Label(world, "Skin Preview Name", stage.transform(), {260, 30},
                                        {480, 50}, "", 40, meta_panel::kTitle);

  std::vector<std::string> handNames, backNames;
  for (const auto& look : looks.handSkins) handNames.push_back(look.name);
  for (const auto& look : looks.cardBackSkins) backNames.push_back(look.name);
  // The order of these two calls matters: the hands' panel must be entry 0 and the card backs'
  // entry 1, to match skinsTabs and skinPage.
  skins.skinsPanels.emplace_back(
      KindPanel(world, card, SkinType::Hand, handNames, catalogue.hands, skins.handSkinsUi));
  skins.skinsPanels.emplace_back(KindPanel(world, card, SkinType::CardBack, backNames,
                                           catalogue.cardBacks, skins.cardBackSkinsUi));
  skins.skinMenuPanel = *menu.root;
  // Closed until the player opens it, from the first frame drawn: its pictures are uploaded only
  // then.
  menu.root->SetActive(false);
  // The offer hangs on the canvas and not on the menu's card, so it can be shown while the menu is
  // closed.
  KeepOffer(world, screen, skins);
  return skins;
}

}  // namespace deckrunner
