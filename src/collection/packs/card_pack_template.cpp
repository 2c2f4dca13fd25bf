/*
 * Builds the card pack screens in code and fills in the references through which CardPackManager
 * and CardPackController reach them. SpawnCardPacks makes the manager's canvas with its bar and
 * offers, then two packs, and leaves a function that builds further ones. The helpers add objects
 * under a given parent, store those needed later in the manager or the pack, and hide the panels
 * that must not show yet. Clicks travel back the other way, through Bind, into methods of those
 * two components. Object names double as keys for lookups and clip paths, and siblings created
 * later are drawn over earlier ones, so both names and order matter.
 */
#include "collection/packs/card_pack_template.h"

#include <functional>
#include <string>

#include "collection/packs/card_pack_art.h"
#include "collection/packs/card_pack_controller.h"
#include "collection/packs/card_pack_manager.h"
#include "collection/packs/manually_open_card_pack.h"
#include "collection/packs/packed_card.h"
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/animator.h"
#include "platform/render/video_player.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using namespace canvas_pieces;
using engine::AnimationClip;
using Property = AnimationClip::Property;

// Under the main canvas (10), so that its counters and the level's panels stay on top.
constexpr int kManagerSortingOrder = 9;
// Above every panel of the runner scene, below the ads.
constexpr int kPackSortingOrder = 30;

const Color kSell = Color::FromRgb(0xffa726);
const Color kKeep = Color::FromRgb(0x4b8dff);
const Color kBackdropTop = Color::FromRgb(0x2b1666);
const Color kBackdropBottom = Color::FromRgb(0x07041a);
// The holder of the packed cards has this size and a card stretches over it, so 280 is the card's
// horizontal centre in the tags placed on it.
const Vec2 kCardSize{560, 770};
// The width is tied to pack_progress::LabelPosition, which moves the label 7.5 units per percent:
// 750 / 100. Change both together, or the label leaves the end of the fill.
const Vec2 kBarSize{750, 64};
// The leading spaces set it apart from the word it is appended to, OPEN or CLAIM.
const char* const kPlay = "  \xE2\x96\xB6";

// Ties a click to a call on a component. T is spelled out at each call, since a lambda passed as
// `action` cannot be deduced as a std::function. The same button comes back, so a caller can bind
// it and keep it in one expression.
template <class T>
engine::Button& Bind(engine::Button& button, engine::Ref<T> target,
                     std::function<void(T&)> action) {
  // The handler holds a reference, not a pointer, and resolves it at each click: once the target
  // is gone, the click does nothing.
  button.onClick.Add([target, action = std::move(action)] {
    if (T* t = target.get()) action(*t);
  });
  return button;
}

// A looping swell from `rest` to `peak` and back, played as soon as the object shows.
void Pulse(engine::GameObject& object, const std::string& name, float length, Vec3 rest,
           Vec3 peak) {
  auto& animation = object.AddComponent<engine::Animation>();
  AnimationClip clip;
  clip.name = name;
  clip.length = length;
  clip.loop = true;
  // The first and last keys are equal, so the loop has no jump. With a length of 1.2 the peak
  // comes at 0.6 s and the rest scale is back at 1.2 s.
  clip.Add(Property::LocalScale, {{0, rest}, {length / 2, peak}, {length, rest}});
  animation.AddClip(clip);
  animation.playAutomatically = true;
}

// --- the pack bar and its offers ------------------------------------------------------------

void ProgressPanel(engine::World& world, engine::Transform& screen, CardPackManager& manager) {
  engine::GameObject& panel =
      PlaceElement(world, "Pack Progress Panel", screen, {540, 1500}, {960, 300});
  // The panel only displays, so its pictures are taken out of hit testing and do not catch touches
  // meant for something beneath.
  AddImage(panel, kPanel, Rounded({960, 300}, 60)).raycastTarget = false;
  OutlinedLabel(
      PlaceElement(world, "Pack Progress Title", panel.transform(), {480, 240}, {800, 80}),
      "NEXT CARD PACK", 60, kTitle, 5);
  engine::GameObject& icon =
      PlaceElement(world, "Pack Icon", panel.transform(), {95, 110}, {100, 140});
  AddImage(icon, Color::White(), card_pack_art::PackWrapperSprite(PackCardType::Any))
      .raycastTarget = false;
  // The bar runs from x 160 to 910 of the panel.
  const float barCentre = 535;
  engine::GameObject& bar =
      PlaceElement(world, "Pack Progress Slider", panel.transform(), {barCentre, 95}, kBarSize);
  AddImage(bar, kNight, Rounded(kBarSize, kBarSize.y / 2)).raycastTarget = false;
  // The inset of 6 on each side leaves 738 x 52 of the 750 x 64 bar. The fill's rounded sprite
  // below is made for that size, with a radius of 26, so the inset and the 12 subtracted there
  // belong together.
  engine::GameObject& area = StretchElement(world, "Fill Area", bar.transform(), 6);
  engine::GameObject& fill = StretchElement(world, "Fill", area.transform());
  AddImage(fill, kGold, Rounded({kBarSize.x - 12, kBarSize.y - 12}, (kBarSize.y - 12) / 2))
      .raycastTarget = false;
  auto& slider = bar.AddComponent<engine::Slider>();
  slider.fillRect = engine::Ref<engine::RectTransform>(*fill.GetComponent<engine::RectTransform>());
  // The slider counts in percent, the same 0 to 100 range that pack_progress::NextPercentage
  // returns, so values need no conversion.
  slider.SetMaxValue(100);
  // The bar shows progress and must not be dragged by the player.
  slider.interactable = false;
  manager.packProgressSlider = slider;
  // The label's track: its centre sits 300 units right of the bar's start, so that the label is
  // at the start of the bar at 0 % and at its end at 100 %.
  engine::GameObject& track = PlaceElement(world, "Percentage Track", panel.transform(),
                                           {barCentre - kBarSize.x / 2 + 300, 165}, {0, 60});
  engine::GameObject& label =
      PlaceElement(world, "Pack Progress Text", track.transform(), {0, 0}, {170, 60});
  // Anchored to the centre of a track with no width, the label's x is an offset from the track's
  // point at 535 - 375 + 300 = 460. LabelPosition gives -300 at 0 %, which lands on 160, and 450
  // at 100 %, which lands on 910: the two ends of the bar.
  label.GetComponent<engine::RectTransform>()->SetAnchors({0.5f, 0.5f});
  manager.packProgressText = OutlinedLabel(label, "0%", 50, kCounterText, 4);
  manager.packProgressPanel = panel;
  panel.SetActive(false);
}

// The frame shared by both offers: a card with title, subtitle and a pulsing pack, returned hidden
// and without buttons. The card is named after the panel plus " Card", and the callers find it
// again by that name to hang their main button on it.
engine::GameObject& OfferPanel(engine::World& world, engine::Transform& screen,
                               const std::string& name, const std::string& title,
                               const std::string& subtitle) {
  engine::GameObject& panel = StretchElement(world, name, screen);
  engine::GameObject& card =
      PlaceElement(world, name + " Card", panel.transform(), {540, 810}, {860, 860});
  AddImage(card, kPanel, Rounded({860, 860}, 70));
  OutlinedLabel(PlaceElement(world, "Title", card.transform(), {430, 770}, {780, 110}), title, 86,
                kTitle, 7);
  AddLabel(PlaceElement(world, "Subtitle", card.transform(), {430, 685}, {760, 60}), subtitle, 40,
           Color(1, 1, 1, 0.85f));
  // Glow and pack share one centre. The glow is created first and is larger, 520 across against
  // 270 x 378, so it shows as a halo behind the pack.
  engine::GameObject& glow =
      PlaceElement(world, "Pack Glow", card.transform(), {430, 420}, {520, 520});
  AddImage(glow, Color::FromRgb(0xffe27a, 0.55f), card_pack_art::GlowSprite()).raycastTarget =
      false;
  engine::GameObject& pack =
      PlaceElement(world, "Pack Picture", card.transform(), {430, 420}, {270, 378});
  AddImage(pack, Color::White(), card_pack_art::PackWrapperSprite(PackCardType::Any))
      .raycastTarget = false;
  Pulse(pack, "Pack Wobble", 1.2f, Vec3(1, 1, 1), Vec3(1.06f, 1.06f, 1));
  panel.SetActive(false);
  return panel;
}

// Adds the two answers to the first offer: opening passes true to OpenPack, declining calls
// LoseItButton.
void CompletedPanel(engine::World& world, engine::Transform& screen, CardPackManager& manager) {
  engine::GameObject& panel =
      OfferPanel(world, screen, "Pack Completed Panel", "PACK READY!", "Your pack bar is full");
  // The result of Find is dereferenced unchecked, so this string must stay equal to the panel's
  // name plus " Card" as OfferPanel builds it.
  engine::Transform& card = *panel.transform().Find("Pack Completed Panel Card");
  const engine::Ref<CardPackManager> self(manager);
  Bind<CardPackManager>(LippedButton(world, "Open Pack Button", card, {430, 150}, {560, 150},
                                     kConfirm, "OPEN PACK", 64),
                        self, [](CardPackManager& m) { m.OpenPack(true); });
  // Declining hangs on the panel, not on the card: the card's lower edge is at 810 - 430 = 380 and
  // the button ends at 260 + 50 = 310, which leaves 70 units between them.
  Bind<CardPackManager>(LippedButton(world, "Pack Lose It Button", panel.transform(), {540, 260},
                                     {420, 100}, kDecline, "NO, THANKS", 46),
                        self, [](CardPackManager& m) { m.LoseItButton(); });
  manager.completedPanel = panel;
}

// The same layout as the first offer with other consequences: opening passes false to OpenPack,
// the call that sets this pack apart from the first one.
void SecondPackPanel(engine::World& world, engine::Transform& screen, CardPackManager& manager) {
  engine::GameObject& panel = OfferPanel(world, screen, "Second Pack Panel", "ANOTHER PACK?",
                                         "Watch a video for a second pack");
  engine::Transform& card = *panel.transform().Find("Second Pack Panel Card");
  const engine::Ref<CardPackManager> self(manager);
  Bind<CardPackManager>(LippedButton(world, "Open Second Pack Button", card, {430, 150}, {560, 150},
                                     kConfirm, std::string("OPEN") + kPlay, 64),
                        self, [](CardPackManager& m) { m.OpenPack(false); });
  // Past the second offer there is no pack left: declining it goes on to the won level.
  Bind<CardPackManager>(LippedButton(world, "Second Pack Next Level Button", panel.transform(),
                                     {540, 260}, {420, 100}, kCarryOn, "NEXT LEVEL", 46),
                        self, [](CardPackManager& m) { m.NextLevelButton(); });
  manager.secondPackPanel = panel;
}

// --- one card of a pack ----------------------------------------------------------------------

engine::Animation& CardClips(engine::GameObject& card) {
  // The two ways a card leaves the screen, both 0.45 s long. A sold card flies up and to the right
  // and shrinks to 0.6; a kept one drops straight down and shrinks to 0.25. Positions start at 0
  // because the card is stretched over its holder, so 0 is its resting place.
  auto& animation = card.AddComponent<engine::Animation>();
  AnimationClip sell;
  sell.name = "Card Sell Animation";
  sell.length = 0.45f;
  sell.Add(Property::AnchoredPosition, {{0, Vec3(0, 0, 0)}, {0.45f, Vec3(320, 900, 0)}});
  sell.Add(Property::LocalScale, {{0, Vec3(1, 1, 1)}, {0.45f, Vec3(0.6f, 0.6f, 1)}});
  // An alpha key carries its value in x; y and z are unused. Two equal keys hold the card opaque
  // for the first 0.2 s, so that it is seen moving before it fades. The keep clip holds until 0.3
  // s.
  sell.Add(Property::Alpha, {{0, Vec3(1, 0, 0)}, {0.2f, Vec3(1, 0, 0)}, {0.45f, Vec3(0, 0, 0)}});
  animation.AddClip(sell);
  AnimationClip keep;
  keep.name = "Card Keep Animation";
  keep.length = 0.45f;
  keep.Add(Property::AnchoredPosition, {{0, Vec3(0, 0, 0)}, {0.45f, Vec3(0, -800, 0)}});
  keep.Add(Property::LocalScale, {{0, Vec3(1, 1, 1)}, {0.45f, Vec3(0.25f, 0.25f, 1)}});
  keep.Add(Property::Alpha, {{0, Vec3(1, 0, 0)}, {0.3f, Vec3(1, 0, 0)}, {0.45f, Vec3(0, 0, 0)}});
  animation.AddClip(keep);
  return animation;
}

// Gives the card a two-state machine: the "cardUpgrade" trigger leads from Idle to Upgrade, and
// the end of the clip leads back, so the turn can be triggered again later.
void CardTurn(engine::GameObject& card) {
  auto& animator = card.AddComponent<engine::Animator>();
  animator.AddState("Idle");
  AnimationClip turn;
  turn.name = "Card Upgrade";
  turn.length = 0.6f;
  // A flat picture is turned by squeezing its width: at 0.2 s x is 0 and the card is edge-on, by
  // 0.4 s it has opened again to 1.12, a little too large, and at 0.6 s it settles at 1.
  turn.Add(Property::LocalScale, {{0, Vec3(1, 1, 1)},
                                  {0.2f, Vec3(0, 1.08f, 1)},
                                  {0.4f, Vec3(1.12f, 1.12f, 1)},
                                  {0.6f, Vec3(1, 1, 1)}});
  animator.AddState("Upgrade", turn);
  animator.AddTriggerTransition("Idle", "Upgrade", "cardUpgrade");
  animator.AddEndTransition("Upgrade", "Idle");
}

// Builds one card to be filled in later: picture, price and level text start empty. CardPackObject
// hands this function over as the pack's packedCardTemplate, so its signature has to fit that
// field.
engine::GameObject& PackedCardObject(engine::World& world, engine::Transform* parent) {
  engine::GameObject& card = world.CreateObject("Packed Card", parent);
  card.AddComponent<engine::RectTransform>().Stretch();
  // Lets touches pass through the whole card, whatever its children are set to.
  card.AddComponent<engine::CanvasGroup>().blocksRaycasts = false;
  CardClips(card);
  CardTurn(card);
  auto& look = card.AddComponent<PackedCard>();
  // A negative inset makes the shadow larger than the card by 14 on each side, 588 x 798, which is
  // the size its sprite is made for. It is created before the picture so that it lies behind it.
  engine::GameObject& shadow = StretchElement(world, "Card Shadow", card.transform(), -14);
  AddImage(shadow, Color(0, 0, 0, 0.45f), Rounded(kCardSize + Vec2(28, 28), 46)).raycastTarget =
      false;
  engine::GameObject& picture = StretchElement(world, "Card Picture", card.transform());
  engine::Image& image = AddImage(picture, Color::White());
  // Card art of other proportions than 560 x 770 is fitted inside the frame instead of being
  // distorted.
  image.preserveAspect = true;
  image.raycastTarget = false;
  look.picture = image;
  // Texts in this order: the price first, the duplicate label second.
  engine::GameObject& price = Pill(world, "Price Tag", card.transform(), {280, -60}, {300, 96});
  look.priceText = OutlinedLabel(StretchElement(world, "Price Label", price.transform(), 10), "",
                                 54, Color::FromRgb(0x7dff9a), 4);
  // Centred at 800 with a height of 84, the tag reaches down to 758 and so overlaps the card's
  // upper edge at 770 by 12 units.
  engine::GameObject& duplicate =
      PlaceElement(world, "Duplicate Tag", card.transform(), {280, 800}, {360, 84});
  AddImage(duplicate, Color::FromRgb(0xff7043), Rounded({360, 84}, 42)).raycastTarget = false;
  look.duplicateText =
      OutlinedLabel(StretchElement(world, "Duplicate Label", duplicate.transform(), 8), "DUPLICATE",
                    44, Color::White(), 4);
  // Wider than the card, 700 against 560, so a long line may run 70 units past each side.
  look.levelText =
      AddLabel(PlaceElement(world, "Level Label", card.transform(), {280, -150}, {700, 110}), "",
               40, Color(1, 1, 1, 0.9f), true);
  return card;
}

// --- a pack on screen ------------------------------------------------------------------------

engine::Animation& CanvasClips(engine::GameObject& root) {
  // Builds one clip for each button panel. The clips sit on the pack's root and reach the panels
  // by child name, so the two names here must match those given in DuplicateButtons and
  // NewButtons.
  auto& animation = root.AddComponent<engine::Animation>();
  for (const char* panel : {"Duplicate Buttons Panel", "New Buttons Panel"}) {
    AnimationClip grow;
    grow.name = std::string(panel) == "New Buttons Panel" ? "New Buttons Enllarge Animation"
                                                          : "Duplicate Buttons Enllarge Animation";
    grow.length = 0.3f;
    // The panel grows from half size, overshoots to 1.08 at 0.2 s and settles at 1. The last
    // argument directs the track at the child of that name instead of the root.
    grow.Add(Property::LocalScale,
             {{0, Vec3(0.5f, 0.5f, 1)}, {0.2f, Vec3(1.08f, 1.08f, 1)}, {0.3f, Vec3(1, 1, 1)}},
             panel);
    animation.AddClip(grow);
  }
  return animation;
}

// Sets up the opening: a video drawn into a picture, the sealed pack in front of it, and the
// component that holds the video for the swipe.
void OpeningVideo(engine::World& world, engine::Transform& screen, CardPackController& pack) {
  engine::GameObject& holder =
      PlaceElement(world, "Pack Opening Video", screen, {540, 1050}, {900, 900});
  // The opening plays over the whole screen, behind the sealed pack.
  engine::GameObject& screenRings =
      PlaceElement(world, "Opening Rings", holder.transform(), {450, 360}, {1080, 1920});
  // The holder's lower left corner is at (540 - 450, 1050 - 450) = (90, 600), so (450, 360) inside
  // it is (540, 960), the centre of a 1080 x 1920 screen.
  engine::Image& rings = AddImage(screenRings, Color(1, 1, 1, 0.35f));
  rings.raycastTarget = false;
  auto& video = holder.AddComponent<engine::VideoPlayer>();
  // ManuallyOpenCardPack pauses the video once it has played 1 s, so about 1.6 s are left to run
  // after the swipe.
  video.length = 2.6f;
  video.playOnAwake = false;
  // The player's target and the sprite share this one texture, which is how the video's frames
  // reach the picture. Giving either of them another texture would cut that link.
  video.targetTexture = std::make_shared<engine::Texture>("Pack Opening", 128, 128, Color::Black());
  auto sprite = std::make_shared<engine::Sprite>();
  sprite->texture = video.targetTexture;
  rings.sprite = sprite;
  pack.packOpeningVideo = video;

  engine::GameObject& wrapper =
      PlaceElement(world, "Pack Wrapper", holder.transform(), {450, 450}, {450, 630});
  pack.packWrapperImage = AddImage(wrapper, Color::White());
  pack.packWrapperImage->raycastTarget = false;
  auto& open = wrapper.AddComponent<engine::Animation>();
  // Rocks the pack between -3 and 3 degrees and ends on the angle it began with, so the loop shows
  // no jump.
  AnimationClip shake;
  shake.name = "Pack Shake";
  shake.length = 0.8f;
  shake.loop = true;
  shake.Add(Property::LocalEulerAngles,
            {{0, Vec3(0, 0, -3)}, {0.4f, Vec3(0, 0, 3)}, {0.8f, Vec3(0, 0, -3)}});
  open.AddClip(shake);
  open.playAutomatically = true;

  auto& swipe = holder.AddComponent<ManuallyOpenCardPack>();
  // Has to be set before the pack is shown: HoldForSwipe gives up without a hint when it finds no
  // video.
  swipe._videoPlayer = video;
}

// The choice for a card the player already owns. The panel's name is also the path of its growing
// clip in CanvasClips.
void DuplicateButtons(engine::World& world, engine::Transform& screen, CardPackController& pack) {
  engine::GameObject& panel =
      PlaceElement(world, "Duplicate Buttons Panel", screen, {540, 400}, {1000, 170});
  const engine::Ref<CardPackController> self(pack);
  // Both buttons sit on the panel's centre and are moved aside, so that a lone one is centred
  // by moving it back to 0.
  engine::Button& sell =
      Bind<CardPackController>(LippedButton(world, "Pack Sell Button", panel.transform(), {500, 85},
                                            {420, 150}, kSell, "SELL", 64),
                               self, [](CardPackController& p) { p.SellButtonFunction(); });
  // With a width of 420, an offset of 235 to each side leaves a gap of 2 * 235 - 420 = 50 between
  // the two buttons.
  sell.transform().SetLocalPosition({-235, 0, 0});
  engine::Button& keep =
      Bind<CardPackController>(LippedButton(world, "Pack Keep Button", panel.transform(), {500, 85},
                                            {420, 150}, kKeep, "KEEP", 64),
                               self, [](CardPackController& p) { p.KeepButtonFunction(); });
  keep.transform().SetLocalPosition({235, 0, 0});
  pack.sellButton = sell.gameObject();
  pack.keepButton = keep.gameObject();
  pack.duplicateButtonsPanel = panel;
  panel.SetActive(false);
}

// The choice for a new card. Both claim buttons take the same place, so only one of them may be
// active at a time; they differ in caption and in the method they call, ClaimNewCharacter or
// ClaimButtonFunction.
void NewButtons(engine::World& world, engine::Transform& screen, CardPackController& pack) {
  engine::GameObject& panel =
      PlaceElement(world, "New Buttons Panel", screen, {540, 360}, {1000, 300});
  const engine::Ref<CardPackController> self(pack);
  engine::Button& free =
      Bind<CardPackController>(LippedButton(world, "Pack Claim Button", panel.transform(),
                                            {500, 200}, {560, 150}, kConfirm, "CLAIM", 68),
                               self, [](CardPackController& p) { p.ClaimNewCharacter(); });
  engine::Button& rv = Bind<CardPackController>(
      LippedButton(world, "Pack Claim Rv Button", panel.transform(), {500, 200}, {560, 150},
                   kConfirm, std::string("CLAIM") + kPlay, 68),
      self, [](CardPackController& p) { p.ClaimButtonFunction(); });
  Bind<CardPackController>(LippedButton(world, "Pack Reject Button", panel.transform(), {500, 45},
                                        {360, 86}, kDecline, "LOSE IT", 42),
                           self, [](CardPackController& p) { p.LoseItButtonFunction(); });
  pack.claimButtonFree = free.gameObject();
  pack.claimButtonRv = rv.gameObject();
  // LippedButton creates the caption itself and returns only the button, so the text is looked up
  // among the button's children. It is dereferenced at once: a button without a Text would fail
  // here.
  pack.claimButtonRvText = *rv.gameObject().GetComponentInChildren<engine::Text>(true);
  pack.newButtonsPanel = panel;
  panel.SetActive(false);
}

// The glow and title that accompany a new card. Glow and card holder are both centred on (540,
// 1100), so the light surrounds the card; the pulse starts when the objects are shown.
void NewCardObjects(engine::World& world, engine::Transform& screen, CardPackController& pack) {
  engine::GameObject& objects = StretchElement(world, "New Card Objects", screen);
  engine::GameObject& glow =
      PlaceElement(world, "New Card Glow", objects.transform(), {540, 1100}, {1100, 1100});
  AddImage(glow, Color::FromRgb(0xffe27a, 0.7f), card_pack_art::GlowSprite()).raycastTarget = false;
  Pulse(glow, "New Card Glow", 1.4f, Vec3(0.9f, 0.9f, 1), Vec3(1.05f, 1.05f, 1));
  OutlinedLabel(PlaceElement(world, "New Card Title", objects.transform(), {540, 1620}, {900, 120}),
                "NEW CARD!", 104, kTitle, 8);
  pack.newCardObjects = objects;
  objects.SetActive(false);
}

// Makes a burst from plain discs and a single clip, with no particle system. The clip is not set
// to play by itself; it is stored in the pack to be started from there.
void KeepParticles(engine::World& world, engine::Transform& screen, CardPackController& pack) {
  engine::GameObject& burst =
      PlaceElement(world, "Keep New Card Particles", screen, {540, 1100}, {900, 900});
  auto& animation = burst.AddComponent<engine::Animation>();
  AnimationClip pop;
  pop.name = "Keep Burst";
  pop.length = 0.7f;
  constexpr int kSparks = 10;
  for (int i = 0; i < kSparks; ++i) {
    // The sparks are spread evenly over a full circle, 36 degrees apart. Spark 1 flies to (880,
    // 450), Spark 6 to the opposite side at (20, 450).
    const float angle = 6.2831853f * static_cast<float>(i) / kSparks;
    const std::string name = "Spark " + std::to_string(i + 1);
    engine::GameObject& spark = PlaceElement(world, name, burst.transform(), {450, 450}, {60, 60});
    AddImage(spark, i % 2 ? kTitle : Color::White(), Disc(60)).raycastTarget = false;
    const Vec3 out(450 + 430 * std::cos(angle), 450 + 430 * std::sin(angle), 0);
    // Each track finds its spark by name, so the name must be unique within the burst and the same
    // as the object's. Both tracks last as long as the clip, and the sparks end transparent, ready
    // for the next run.
    pop.Add(Property::AnchoredPosition, {{0, Vec3(450, 450, 0)}, {0.7f, out}}, name);
    pop.Add(Property::Alpha, {{0, Vec3(1, 0, 0)}, {0.7f, Vec3(0, 0, 0)}}, name);
  }
  animation.AddClip(pop);
  pack.keepNewCardParticles = animation;
  // The sparks wait, gone, until the clip plays.
  for (engine::GameObject* spark : burst.transform().children())
    if (auto* image = spark->GetComponent<engine::Image>()) image->color.a = 0;
}

// The invitation to a battle. Its three confirming buttons lie on the same spot, so no more than
// one may be active at a time; the pack keeps a reference to each of them for that choice.
void BattlePrompt(engine::World& world, engine::Transform& screen, CardPackController& pack) {
  engine::GameObject& panel = StretchElement(world, "Pack Battle Prompt Panel", screen);
  AddImage(panel, kDim);
  engine::GameObject& card =
      PlaceElement(world, "Battle Prompt Card", panel.transform(), {540, 960}, {860, 760});
  AddImage(card, kPanel, Rounded({860, 760}, 70));
  OutlinedLabel(PlaceElement(world, "Title", card.transform(), {430, 650}, {780, 120}),
                "CARD BATTLE!", 92, kTitle, 7);
  AddLabel(PlaceElement(world, "Subtitle", card.transform(), {430, 555}, {760, 70}),
           "Put your best cards to the test", 42, Color(1, 1, 1, 0.85f));
  const engine::Ref<CardPackController> self(pack);
  engine::Button& yes =
      Bind<CardPackController>(LippedButton(world, "Pack Battle Yes Button", card.transform(),
                                            {430, 330}, {560, 150}, kConfirm, "BATTLE!", 66),
                               self, [](CardPackController& p) { p.BattleButtonFunction("Yes"); });
  // Does the same as the plain button on a click; the difference is the prize line attached to it.
  engine::Button& prize =
      Bind<CardPackController>(LippedButton(world, "Pack Battle Yes Prize Button", card.transform(),
                                            {430, 330}, {560, 150}, kConfirm, "BATTLE!", 66),
                               self, [](CardPackController& p) { p.BattleButtonFunction("Yes"); });
  // A child of the prize button, so it appears and disappears with it. At 205 it lies above the
  // button's upper edge at 150, its own lower edge being at 175.
  pack.battlePrizeText = OutlinedLabel(
      PlaceElement(world, "Battle Prize Text", prize.transform(), {280, 205}, {560, 60}), "", 42,
      kTitle, 4);
  engine::Button& first =
      Bind<CardPackController>(LippedButton(world, "Pack First Battle Button", card.transform(),
                                            {430, 330}, {560, 150}, kConfirm, "FIRST BATTLE!", 62),
                               self, [](CardPackController& p) { p.FirstBattle(); });
  Bind<CardPackController>(LippedButton(world, "Pack Battle No Button", card.transform(),
                                        {430, 110}, {380, 96}, kDecline, "NO, THANKS", 42),
                           self, [](CardPackController& p) { p.BattleButtonFunction("No"); });
  pack.battlePromptYes = yes.gameObject();
  pack.battlePromptYesPrize = prize.gameObject();
  pack.battlePromptFirstBattle = first.gameObject();
  pack.battlePromptPanel = panel;
  panel.SetActive(false);
}

// A pack's objects; the root is returned inactive.
engine::GameObject& CardPackObject(engine::World& world, const std::string& name, PackCardType type,
                                   bool isPackFree, bool isPackEol) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject(name);
  // The root is switched off before any component is added, so nothing in the pack starts while
  // its references are still being filled in.
  root.SetActive(false);
  auto& canvas = root.AddComponent<engine::Canvas>();
  canvas.sortingOrder = kPackSortingOrder;
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& pack = root.AddComponent<CardPackController>();
  pack.packCardType = type;
  pack.isPackFree = isPackFree;
  pack.isPackEol = isPackEol;
  pack.cardPackCanvas = canvas;
  pack.cardPackAnimation = CanvasClips(root);
  pack.packOpeningVideos = {"Pack Opening Any", "Pack Opening Below Legendary",
                            "Pack Opening Legendary", "Pack Opening Heirloom"};
  // Stores the function, not a card: nothing is built until the pack calls it.
  pack.packedCardTemplate = PackedCardObject;
  engine::Transform& screen = root.transform();

  // From here on the order of creation is the order of layers: backdrop and background video at
  // the bottom, then the new-card glow, the cards, the sparks, the opening, the buttons, and the
  // battle prompt on top of them all.
  engine::GameObject& backdrop = StretchElement(world, "Pack Backdrop", screen);
  AddImage(backdrop, Color::White(), VerticalGradientSprite(kBackdropTop, kBackdropBottom));
  engine::GameObject& background = StretchElement(world, "Pack Background Video", screen);
  // At 0.18 alpha the looping video only tints the gradient behind it. As with the opening, player
  // and sprite share one texture.
  engine::Image& backgroundImage = AddImage(background, Color(1, 1, 1, 0.18f));
  backgroundImage.raycastTarget = false;
  auto& backgroundVideo = background.AddComponent<engine::VideoPlayer>();
  backgroundVideo.clip = "Pack Background";
  backgroundVideo.isLooping = true;
  // A pack is built hidden, long before it may be opened, so its video waits for an explicit
  // start.
  backgroundVideo.playOnAwake = false;
  backgroundVideo.length = 4;
  backgroundVideo.targetTexture =
      std::make_shared<engine::Texture>("Pack Background", 128, 128, Color::Black());
  auto backgroundSprite = std::make_shared<engine::Sprite>();
  backgroundSprite->texture = backgroundVideo.targetTexture;
  backgroundImage.sprite = backgroundSprite;
  pack._packBackgroundVideo = backgroundVideo;

  NewCardObjects(world, screen, pack);
  engine::GameObject& holder =
      PlaceElement(world, "Packed Cards Holder", screen, {540, 1100}, kCardSize);
  pack.packedCardsHolder = holder;
  KeepParticles(world, screen, pack);
  OpeningVideo(world, screen, pack);
  // End-of-level packs and special packs have the same objects; besides the flags kept in the
  // controller, this title is the only difference made here.
  OutlinedLabel(PlaceElement(world, "Pack Title", screen, {540, 1800}, {900, 100}),
                isPackEol ? "CARD PACK" : "SPECIAL PACK", 80, kCounterText, 6);
  pack.cardCounterText =
      AddLabel(PlaceElement(world, "Card Counter", screen, {540, 1720}, {400, 60}), "", 44,
               Color(1, 1, 1, 0.8f), true);
  DuplicateButtons(world, screen, pack);
  NewButtons(world, screen, pack);
  BattlePrompt(world, screen, pack);
  return root;
}

}  // namespace

// Builds everything at once and returns the manager with its references filled in. The offers, the
// bar and both packs are all hidden at this point, so nothing of them shows until they are
// activated.
CardPackManager& SpawnCardPacks(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Card Pack Manager Canvas");
  root.AddComponent<engine::Canvas>().sortingOrder = kManagerSortingOrder;
  root.AddComponent<engine::RectTransform>().Stretch();
  auto& manager = root.AddComponent<CardPackManager>();
  engine::Transform& screen = root.transform();

  engine::GameObject& background = StretchElement(world, "Pack Background", screen);
  // Starts fully transparent as well as inactive; the image is kept apart from its object so that
  // the colour and the visibility can be changed separately.
  manager.backgroundImage = AddImage(background, Color(0, 0, 0, 0));
  manager.background = background;
  background.SetActive(false);
  ProgressPanel(world, screen, manager);
  CompletedPanel(world, screen, manager);
  SecondPackPanel(world, screen, manager);

  // The two end-of-level packs differ only in their name and in isPackFree, the first true, the
  // second false.
  engine::GameObject& free = CardPackObject(world, "Card Pack Free", PackCardType::Any, true, true);
  engine::GameObject& rv = CardPackObject(world, "Card Pack Rv", PackCardType::Any, false, true);
  manager.cardPackFree = *free.GetComponent<CardPackController>();
  manager.cardPackRv = *rv.GetComponent<CardPackController>();
  // Each call builds a new pack, free and not end-of-level, instead of reusing one. The parent
  // passed in is ignored, since a pack is a root with its own canvas, and the pack comes back
  // inactive, so the caller has to show it.
  manager.cardPackTemplate = [](engine::World& w, engine::Transform*) -> engine::GameObject& {
    return CardPackObject(w, "Special Card Pack", PackCardType::Any, true, false);
  };
  return manager;
}

}  // namespace deckrunner
