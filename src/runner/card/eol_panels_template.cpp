/*
 * Builds the widgets of the end-of-level choice, the battle prompt, the chest card and the battle
 * menu button, and supplies the two particle effects. SpawnEolPanels creates the hidden roots and
 * passes one EolPanelsParts through the builder functions, each of which fills in the handles of
 * its own screen. Those functions share a few helpers for panels, two-line buttons and modal
 * screens. No behaviour is attached here: the buttons do nothing until the caller adds listeners.
 * The particle templates build nothing until they are called, and each call makes a new object.
 */
#include "runner/card/eol_panels_template.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using canvas_pieces::kDim;
using canvas_pieces::LippedButton;
using canvas_pieces::OutlinedLabel;
using canvas_pieces::Pill;
using canvas_pieces::Rounded;
using engine::Color;
using engine::Vec2;

const Color kLabel = Color::FromRgb(0xfffdf4);
const Color kSell = Color::FromRgb(0x3ccf6e);
// Marks the buttons that lead to a video, and also colours the second keep button state.
const Color kVideo = Color::FromRgb(0x8a5cff);
const Color kKeep = Color::FromRgb(0x3a8dff);
const Color kOwned = Color::FromRgb(0x8a8f99);
const Color kGold = Color::FromRgb(0xffc233);
const Color kBattle = Color::FromRgb(0xff5a4a);
const Color kDecline = Color::FromRgb(0x5b5f73);
const Color kPromptCard = Color::FromRgb(0x2a1a66);
const Color kChestCard = Color::FromRgb(0x1a3d66);
const Color kLip = Color::FromRgb(0x1a0f3d, 0.85f);

// The choice panels: their size, their height above the bottom edge and how far from the middle.
constexpr Vec2 kChoiceSize{470, 330};
constexpr float kChoiceY = 400;
// On a canvas 1080 wide the panel centres fall at 540 - 262 = 278 and 540 + 262 = 802. With a
// width of 470 they cover 43 to 513 and 567 to 1037, which leaves a gap of 54 between them.
constexpr float kChoiceX = 262;
constexpr Vec2 kChoiceButton{440, 200};

// A rounded face of one colour, for a background that is swapped as a whole.
engine::SpritePtr Face(Vec2 size, Color color) {
  // Faces are kept for the life of the program, one for each whole-number size and RGB colour.
  // Alpha is not part of the key and is not used below, so two colours that differ only in alpha
  // get the same face.
  static std::map<std::tuple<int, int, float, float, float>, engine::SpritePtr> faces;
  // A new key yields a null pointer, which the rest of the function fills in through this
  // reference.
  engine::SpritePtr& face =
      faces[{static_cast<int>(size.x), static_cast<int>(size.y), color.r, color.g, color.b}];
  if (face) return face;
  const engine::SpritePtr white = Rounded(size, 40);
  // The pixels are recoloured in a copy, so that the white sprite stays white for its other users.
  auto texture = std::make_shared<engine::Texture>(*white->texture);
  texture->name = "button face";
  for (int y = 0; y < texture->height; ++y)
    for (int x = 0; x < texture->width; ++x) {
      // Only the alpha of the white shape is kept; it carries the rounded corners and their soft
      // edge.
      const Color pixel = texture->GetPixel(x, y);
      texture->SetPixel(x, y, {color.r, color.g, color.b, pixel.a});
    }
  texture->MarkChanged();
  // Copying the sprite carries over its other settings, and only the texture is exchanged.
  face = std::make_shared<engine::Sprite>(*white);
  face->texture = std::move(texture);
  return face;
}

// Anchors an element to the middle of its parent's bottom edge, `offset` from there.
void AnchorBottomMiddle(engine::GameObject& element, Vec2 offset) {
  // The element must already have a RectTransform, as the ones from PlaceElement do; there is no
  // check for a missing one.
  auto& rect = *element.GetComponent<engine::RectTransform>();
  rect.anchorMin = rect.anchorMax = {0.5f, 0};
  rect.pivot = {0.5f, 0.5f};
  rect.anchoredPosition = offset;
}

engine::GameObject& ChoicePanel(engine::World& world, const std::string& name,
                                engine::Transform& parent, float x, Vec2 size, bool shown) {
  engine::GameObject& panel = PlaceElement(world, name, parent, {0, 0}, size);
  // This replaces the {0, 0} position given above, which is only a placeholder.
  AnchorBottomMiddle(panel, {x, kChoiceY});
  // This sets the panel's own state. Even a panel built as shown stays invisible while its parent,
  // the end-of-level panel, is inactive.
  panel.SetActive(shown);
  return panel;
}

engine::Text& Caption(engine::World& world, engine::Transform& parent, const std::string& name,
                      Vec2 centre, const std::string& text) {
  return OutlinedLabel(PlaceElement(world, name, parent, centre, {440, 60}), text, 42, kLabel, 3);
}

// A big button with a title and a second line under it (a price, a hint).
struct TwoLineButton {
  // These pointers are borrowed from objects the world owns. The panel functions turn the ones
  // they need into Refs at once and do not store the struct.
  engine::Button* button;
  // The image of the child object, not the lip behind it, so swapping its sprite leaves the lip
  // alone.
  engine::Image* face;
  engine::Text* title;
  engine::Text* line;
};

TwoLineButton ChoiceButton(engine::World& world, const std::string& name, engine::Transform& parent,
                           Vec2 centre, Color color, const std::string& title,
                           const std::string& line) {
  // The face is shorter than the button by this much and shifted by the same amount: of the 200
  // units of height it covers 12 to 200, and the remaining strip shows the lip.
  constexpr float kLipHeight = 12;
  engine::GameObject& object = PlaceElement(world, name, parent, centre, kChoiceButton);
  AddImage(object, kLip, Rounded(kChoiceButton, 44));
  const Vec2 faceSize{kChoiceButton.x, kChoiceButton.y - kLipHeight};
  engine::GameObject& face = PlaceElement(world, name + " Face", object.transform(),
                                          {faceSize.x / 2, kLipHeight + faceSize.y / 2}, faceSize);
  // The colour is baked into the sprite and the tint stays white, so a swapped face shows its own
  // colour without any change to the tint.
  engine::Image& faceImage = AddImage(face, Color::White(), Face(faceSize, color));
  // Taps pass through the face to the lip image, which sits on the object that carries the Button.
  faceImage.raycastTarget = false;
  engine::Text& titleText =
      OutlinedLabel(PlaceElement(world, name + " Title", face.transform(), {faceSize.x / 2, 122},
                                 {faceSize.x - 40, 86}),
                    title, 74, kLabel, 5);
  engine::Text& lineText = OutlinedLabel(PlaceElement(world, name + " Line", face.transform(),
                                                      {faceSize.x / 2, 48}, {faceSize.x - 60, 64}),
                                         line, 50, kLabel, 4);
  return {&object.AddComponent<engine::Button>(), &faceImage, &titleText, &lineText};
}

engine::Button& SmallButton(engine::World& world, const std::string& name,
                            engine::Transform& parent, Vec2 centre, Vec2 size, Color color,
                            const std::string& label) {
  // The label size follows the button height: a height of 110 gives 49.5.
  return LippedButton(world, name, parent, centre, size, color, label, size.y * 0.45f);
}

void KeepPanel(engine::World& world, engine::Transform& eol, EolPanelsParts& parts) {
  // The only choice panel that starts active, so it appears as soon as the end-of-level panel
  // does. The three on the right start inactive because they share one position and would cover
  // each other.
  engine::GameObject& panel = ChoicePanel(world, "Keep Panel", eol, -kChoiceX, kChoiceSize, true);
  parts.keepPanel = panel;
  Caption(world, panel.transform(), "Keep Caption", {kChoiceSize.x / 2, 290}, "ADD TO ALBUM");
  const TwoLineButton keep = ChoiceButton(world, "Keep Button", panel.transform(),
                                          {kChoiceSize.x / 2, 130}, kKeep, "KEEP", "collect it");
  parts.keepButton = *keep.button;
  parts.keepButtonImage = *keep.face;
  parts.keepButtonText = *keep.title;
  // The size is read from the face just built, so all the states match it and a swap does not
  // stretch the picture.
  const Vec2 faceSize = keep.face->rectTransform()->size();
  parts.keepButtonStates = {Face(faceSize, kKeep), Face(faceSize, kVideo), Face(faceSize, kOwned)};
}

void SellPanel(engine::World& world, engine::Transform& eol, EolPanelsParts& parts) {
  engine::GameObject& panel = ChoicePanel(world, "Sell Panel", eol, kChoiceX, kChoiceSize, false);
  parts.sellPanel = panel;
  Caption(world, panel.transform(), "Sell Caption", {kChoiceSize.x / 2, 290}, "CASH IT IN");
  const TwoLineButton sell = ChoiceButton(world, "Sell Button", panel.transform(),
                                          {kChoiceSize.x / 2, 130}, kSell, "SELL", "$0");
  parts.sellButton = *sell.button;
  parts.sellPriceText = *sell.line;
}

void SellRvPanel(engine::World& world, engine::Transform& eol, EolPanelsParts& parts) {
  // Taller than the other panels to make room for the decline button. From the bottom, that button
  // covers 14 to 110, the video button 130 to 330 and the badge 340 to 430.
  const Vec2 size{kChoiceSize.x, 430};
  engine::GameObject& panel = ChoicePanel(world, "Sell Rv Panel", eol, kChoiceX, size, false);
  parts.sellRvPanel = panel;
  engine::GameObject& badge =
      Pill(world, "Multiplier Badge", panel.transform(), {size.x / 2, 385}, {220, 90});
  parts.sellRvMultiplierText = OutlinedLabel(
      StretchElement(world, "Multiplier Text", badge.transform(), 10), "x1", 60, kGold, 4);
  const TwoLineButton video = ChoiceButton(world, "Sell Rv Button", panel.transform(),
                                           {size.x / 2, 230}, kVideo, "\u25B6 SELL", "$0");
  parts.sellRvButton = *video.button;
  parts.sellRvPriceText = *video.line;
  parts.noThanksButton = SmallButton(world, "No Thanks Button", panel.transform(), {size.x / 2, 62},
                                     {340, 96}, kDecline, "NO THANKS");
}

void UpgradePanel(engine::World& world, engine::Transform& eol, EolPanelsParts& parts) {
  engine::GameObject& panel =
      ChoicePanel(world, "Upgrade Panel", eol, kChoiceX, kChoiceSize, false);
  parts.upgradePanel = panel;
  Caption(world, panel.transform(), "Upgrade Caption", {kChoiceSize.x / 2, 290}, "LEVEL IT UP");
  const TwoLineButton upgrade =
      ChoiceButton(world, "Upgrade Button", panel.transform(), {kChoiceSize.x / 2, 130}, kVideo,
                   "UPGRADE", "\u25B6 watch a video");
  parts.upgradeButton = *upgrade.button;
}

// A full-screen dimmed screen with a card in the middle.
engine::GameObject& Modal(engine::World& world, engine::Transform& canvas, const std::string& name,
                          Vec2 cardCentre, Vec2 cardSize, Color cardColor) {
  engine::GameObject& screen = StretchElement(world, name, canvas);
  screen.SetActive(false);
  // The dim layer takes the taps meant for the course behind it.
  AddImage(StretchElement(world, "Dim", screen.transform()), kDim);
  engine::GameObject& card = PlaceElement(world, "Card", screen.transform(), cardCentre, cardSize);
  // This pale card shows as a border around the coloured face, which is inset by 10 on each side.
  // The 20 taken off the face's sprite size is twice that inset, so the two must change together.
  AddImage(card, Color(1, 1, 1, 0.9f), Rounded(cardSize, 48));
  AddImage(StretchElement(world, "Card Face", card.transform(), 10), cardColor,
           Rounded({cardSize.x - 20, cardSize.y - 20}, 40));
  // The whole screen is returned, not the card, so callers place their content in screen
  // coordinates and toggle everything with one object.
  return screen;
}

void BattlePrompt(engine::World& world, engine::Transform& canvas, EolPanelsParts& parts) {
  // The card covers 110 to 970 across and 560 to 1440 in height; the content below has to stay
  // within that.
  engine::GameObject& prompt =
      Modal(world, canvas, "Battle Prompt Panel", {540, 1000}, {860, 880}, kPromptCard);
  parts.battlePromptPanel = prompt;
  engine::Transform& screen = prompt.transform();
  OutlinedLabel(PlaceElement(world, "Title", screen, {540, 1330}, {780, 130}), "BATTLE TIME!", 96,
                kGold, 6);
  OutlinedLabel(PlaceElement(world, "Emblem", screen, {540, 1195}, {300, 120}), "VS", 110, kBattle,
                6);
  AddLabel(PlaceElement(world, "Subtitle", screen, {540, 1085}, {760, 64}),
           "Your best cards against a rival hand", 40, Color(1, 1, 1, 0.85f));
  // ShowBattlePrompt writes the prize here each time it opens the prompt.
  parts.battlePrizeText = OutlinedLabel(
      PlaceElement(world, "Battle Prize Text", screen, {540, 990}, {760, 90}), "", 64, kGold, 4);
  parts.battlePromptYes =
      LippedButton(world, "Yes Button", screen, {540, 830}, {560, 150}, kSell, "BATTLE!", 66);
  // Shares its centre with the plain yes button. Both are left active here, and both handles are
  // passed on so that they can be switched separately.
  parts.battlePromptYesPrize = LippedButton(world, "Yes Prize Button", screen, {540, 830},
                                            {620, 150}, kGold, "PLAY FOR THE PRIZE", 56);
  parts.battlePromptNo =
      SmallButton(world, "No Button", screen, {540, 660}, {400, 110}, kDecline, "NO THANKS");
}

void ChestCardScreen(engine::World& world, engine::Transform& canvas, EolPanelsParts& parts) {
  engine::GameObject& chest =
      Modal(world, canvas, "Chest Card Screen", {540, 1040}, {760, 1080}, kChestCard);
  parts.chestCardScreen = chest;
  engine::Transform& screen = chest.transform();
  OutlinedLabel(PlaceElement(world, "Title", screen, {540, 1480}, {700, 120}), "CHEST CARD!", 92,
                kGold, 6);
  engine::GameObject& frame = PlaceElement(world, "Card Frame", screen, {540, 1060}, {460, 640});
  AddImage(frame, kGold, Rounded({460, 640}, 30));
  engine::GameObject& picture = StretchElement(world, "Chest Card Image", frame.transform(), 14);
  // The image starts without a sprite; SetChestCard supplies the picture of the card that was won.
  engine::Image& image = AddImage(picture, Color::White());
  // Pictures of other proportions are fitted into the frame's inner area, 432 by 612 after the
  // inset of 14, without distortion.
  image.preserveAspect = true;
  image.raycastTarget = false;
  parts.chestCardImage = image;
  parts.claimButton =
      LippedButton(world, "Claim Button", screen, {540, 620}, {500, 150}, kSell, "CLAIM", 70);
}

engine::ParticleSystem& HandBurst(engine::World& world, engine::Transform* parent,
                                  const std::string& name, Color colour, int count, float speed) {
  // The scope stays open until the function returns, so it covers the whole setup of the particle
  // system.
  engine::World::SpawnScope scope(world);
  engine::GameObject& object = world.CreateObject(name, parent);
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  particles.looping = false;
  particles.duration = 0.3f;
  // With no steady emission and no looping, the burst at time 0 is the only source: one puff of
  // `count` particles.
  particles.rateOverTime = 0;
  particles.bursts = {{0, count}};
  particles.shape = engine::ParticleSystem::Shape::Cone;
  particles.shapeAngle = 35;
  particles.shapeRadius = 0.3f;
  particles.startSpeed = speed;
  // SpawnUnderHand destroys the effect after 2 seconds. Particles born at time 0 are gone after
  // 1.1, so a lifetime above 2 would be cut off in mid-flight.
  particles.startLifetime = 1.1f;
  particles.startSize = 0.12f;
  particles.startColor = colour;
  particles.gravityModifier = 0.6f;
  particles.endAlpha = 0;
  particles.endSize = 0.4f;
  // Particles already released stay where they are in the world instead of following the hand.
  particles.simulationSpace = engine::ParticleSystem::SimulationSpace::World;
  return particles;
}

}  // namespace

EolPanelsParts SpawnEolPanels(engine::World& world, engine::Transform& canvas) {
  engine::World::SpawnScope scope(world);
  EolPanelsParts parts;
  engine::Button& menu =
      LippedButton(world, "Battle Menu Button", canvas, {105, 1690}, {150, 150}, kBattle, "VS", 60);
  // Hidden separately, because this button is a direct child of the canvas and not part of the
  // end-of-level panel.
  menu.gameObject().SetActive(false);
  parts.battleMenuButton = menu;

  engine::GameObject& eol = StretchElement(world, "Eol Panel", canvas);
  eol.SetActive(false);
  parts.eolPanel = eol;
  KeepPanel(world, eol.transform(), parts);
  SellPanel(world, eol.transform(), parts);
  SellRvPanel(world, eol.transform(), parts);
  UpgradePanel(world, eol.transform(), parts);

  BattlePrompt(world, canvas, parts);
  ChestCardScreen(world, canvas, parts);
  return parts;
}

ObjectTemplate SellParticlesTemplate() {
  // The caller owns the result: SpawnUnderHand passes the hand as parent, sets the local position
  // and schedules the destruction.
  return [](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    return HandBurst(world, parent, "Sell Particles", kGold, 40, 4.5f).gameObject();
  };
}

ObjectTemplate KeepParticlesTemplate() {
  return [](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    return HandBurst(world, parent, "Keep Particles", kKeep, 40, 3.5f).gameObject();
  };
}

}  // namespace deckrunner
