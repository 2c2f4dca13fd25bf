/*
 * Builds the tournament's object tree in code and hands the pieces to one BattleTournament.
 * SpawnTournament makes the root and the canvas, then the trophy button, the hint, the bracket
 * panel, the popup, the animation clips and the particle factory. The helpers fill the panel and
 * the popup and store references to what they make in the tournament's fields. Button clicks go
 * back to methods of the tournament or the popup. The popup has to exist before the button's
 * trophy can be linked to it.
 */
#include "battle/tournament_template.h"

#include <array>
#include <string>

#include "battle/battle_tournament.h"
#include "battle/tournament_rules.h"
#include "battle/tournament_tab.h"
#include "battle/unlock_stage_popup.h"
#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/particle_system.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using canvas_pieces::LippedButton;
using canvas_pieces::OutlinedLabel;
using canvas_pieces::Rounded;
using engine::Color;
using engine::Vec2;

const Color kGold = Color::FromRgb(0xffc233);
const Color kPanel = Color::FromRgb(0x2a1a66);
const Color kRound = Color::FromRgb(0x3d2a8a);
const Color kPlay = Color::FromRgb(0x3ccf6e);
const Color kVideo = Color::FromRgb(0x8a5cff);
const Color kDecline = Color::FromRgb(0x5b5f73);
const Color kLocked = Color::FromRgb(0x4a4a5a);
const Color kAvatar = Color::FromRgb(0x4fb4ff);
// Indexed by round from zero, so there has to be a name for each of the tournament_rules::kRounds
// rounds.
constexpr std::array<const char*, 5> kTabNames = {"LAST 32", "LAST 16", "QUARTER", "SEMI-FINAL",
                                                  "FINAL"};
// Rows are kRoundGap apart from here on, so five rounds are centred at 600, 775, 950, 1125 and
// 1300.
constexpr float kFirstRoundY = 600;
constexpr float kRoundGap = 175;

using Action = void (BattleTournament::*)();

// Attaches a tournament method to a button and returns the same button, so that the call can wrap
// a LippedButton and be assigned in one expression. The handler keeps a Ref and looks the
// tournament up at each click; when that gives null, the click does nothing.
engine::Button& Bind(engine::Button& button, BattleTournament& tournament, Action action) {
  const engine::Ref<BattleTournament> self(tournament);
  button.onClick.Add([self, action] {
    if (BattleTournament* t = self.get()) (t->*action)();
  });
  return button;
}

// Text made through here shares the final OutlinedLabel argument of 4; the avatar, the grand prize
// and the hint call OutlinedLabel themselves to pass 3 or 5.
engine::Text& Label(engine::World& world, engine::Transform& parent, const std::string& name,
                    Vec2 centre, Vec2 size, const std::string& text, float fontSize, Color color) {
  return OutlinedLabel(PlaceElement(world, name, parent, centre, size), text, fontSize, color, 4);
}

// Builds the rows in round order and appends each tab and its box together, so the entries added
// to _tournamentTabs and roundPanels line up by index.
void SpawnRounds(engine::World& world, engine::Transform& panel, BattleTournament& tournament) {
  // The tournament keeps its prize texts in separate fields; this list of pointers lets the loop
  // fill them by round number. It needs an entry for every round.
  engine::Ref<engine::Text>* prizes[] = {&tournament.last32Prize, &tournament.last16Prize,
                                         &tournament.quarterPrize, &tournament.semiFinalPrize,
                                         &tournament.finalPrize};
  for (int round = 0; round < tournament_rules::kRounds; ++round) {
    const float y = kFirstRoundY + kRoundGap * static_cast<float>(round);
    engine::GameObject& box =
        PlaceElement(world, "Round " + std::to_string(round + 1), panel, {540, y}, {760, 140});
    engine::Image& image = AddImage(box, kRound, Rounded({760, 140}, 36));
    auto& tab = box.AddComponent<TournamentTab>();
    // Stage numbers start at 1 while the loop starts at 0. The number is the key that the tab
    // looks up in the unlock levels, so round 0 must become stage 1.
    tab._tournamentTabNumber = round + 1;
    // This name is the label used when there is no tournament progression; _tabName, set to the
    // same text, is the one passed to StageTab.
    tab._defaultName = kTabNames[static_cast<std::size_t>(round)];
    tab._tabName = tab._defaultName;
    // Has to match the colour the box was created with, because the tab writes it back to the
    // image of an open stage.
    tab._defaultColor = kRound;
    tab._lockColor = kLocked;
    tab._image = image;
    // The height of 70 is half of the box's 140, which keeps the row's children on its middle
    // line.
    tab._roundText = Label(world, box.transform(), "Round Text", {300, 70}, {420, 80},
                           tab._defaultName, 52, Color::White());
    *prizes[round] = Label(world, box.transform(), "Prize", {610, 70}, {240, 80}, "", 52, kGold);
    engine::GameObject& lock = PlaceElement(world, "Lock", box.transform(), {720, 70}, {60, 60});
    AddImage(lock, kDecline, canvas_pieces::Disc(60));
    // The lock starts hidden, as does the done mark below: the tab's locking routine shows the one
    // and SetDone the other.
    lock.SetActive(false);
    tab._lockObj = lock;
    engine::GameObject& done = PlaceElement(world, "Done", box.transform(), {40, 70}, {60, 60});
    AddLabel(done, "\u2714", 56, kPlay, true);
    done.SetActive(false);
    tab.done = done;
    tournament._tournamentTabs.emplace_back(tab);
    tournament.roundPanels.emplace_back(box);
  }
  engine::GameObject& avatar = PlaceElement(world, "Player Avatar", panel, {0, 0}, {110, 110});
  AddImage(avatar, kAvatar, canvas_pieces::Disc(110));
  OutlinedLabel(StretchElement(world, "Avatar Text", avatar.transform()), "YOU", 38, Color::White(),
                3);
  auto* rect = avatar.GetComponent<engine::RectTransform>();
  // Replaces the placement given to PlaceElement. Equal anchors pin the marker to a single point,
  // the middle of its parent's left edge, and the position below shifts it 30 units outwards from
  // there.
  rect->anchorMin = rect->anchorMax = {0, 0.5f};
  rect->anchoredPosition = {-30, 0};
  tournament.playerAvatar = engine::Ref<engine::RectTransform>(rect);
}

// Makes two displays of the top prize in almost the same place: the cash text, which starts
// visible, and the card, which starts hidden. Showing both at once would draw one over the other.
void SpawnFinalPrize(engine::World& world, engine::Transform& panel, BattleTournament& tournament) {
  // One row step past the last round and 60 more: with five rounds, 600 + 175 * 5 + 60 = 1535.
  const float y = kFirstRoundY + kRoundGap * tournament_rules::kRounds + 60;
  engine::GameObject& cash = PlaceElement(world, "Final Prize Cash", panel, {540, y}, {700, 120});
  OutlinedLabel(cash, "GRAND PRIZE", 60, kGold, 5);
  tournament.finalPrizeCash = cash;
  engine::GameObject& card =
      PlaceElement(world, "Final Prize Card", panel, {540, y + 20}, {700, 200});
  Label(world, card.transform(), "Prize Label", {230, 100}, {420, 90}, "HEIRLOOM CARD", 50, kGold);
  engine::GameObject& picture =
      PlaceElement(world, "Final Prize Card Image", card.transform(), {580, 100}, {140, 196});
  // White leaves the colours of the picture as they are, and preserveAspect keeps its proportions
  // within the 140 by 196 frame.
  engine::Image& image = AddImage(picture, Color::White());
  image.preserveAspect = true;
  tournament.finalPrizeCardImage = image;
  tournament.newCardImage = picture;
  card.SetActive(false);
  tournament.finalPrizeCard = card;
  // finalPrizeCard and winningPanel are the same object, so hiding it through one field hides it
  // for the other too.
  tournament.winningPanel = card;
}

// Builds the entry button and the three sets of buttons for a result: win choices, a plain claim
// and lose choices. All four are centred on {540, 330}, so two shown together would overlap; only
// the entry button starts active. The three claim buttons all call ClaimButton, which therefore
// has to serve a win, a loss and the plain claim alike.
void SpawnButtons(engine::World& world, engine::Transform& panel, BattleTournament& tournament) {
  engine::Button& enter =
      Bind(LippedButton(world, "Entery Button", panel, {540, 330}, {640, 150}, kPlay, "", 62),
           tournament, &BattleTournament::EnterTournament);
  tournament.enteryButton = enter;
  tournament._eneterBattleBtn = enter.gameObject();
  // The button's own caption is left empty because it carries two texts, ENTER and the fee, and
  // the fee needs a Text of its own that the tournament can change.
  Label(world, enter.transform(), "Enter Label", {210, 80}, {300, 90}, "ENTER", 62, Color::White());
  tournament.enteryPriceText =
      Label(world, enter.transform(), "Fee", {470, 80}, {250, 90}, "", 56, kGold);

  engine::GameObject& win =
      PlaceElement(world, "Win Choices Panel", panel, {540, 330}, {1000, 160});
  engine::Button& next = Bind(LippedButton(world, "Next Round Button", win.transform(), {270, 80},
                                           {440, 150}, kPlay, "PLAY ON", 60),
                              tournament, &BattleTournament::NextButton);
  tournament._afterWinNextBtn = next.gameObject();
  // No field keeps this button, since it appears and disappears with the win panel around it.
  Bind(LippedButton(world, "Win Claim Button", win.transform(), {730, 80}, {440, 150}, kGold,
                    "TAKE PRIZE", 54),
       tournament, &BattleTournament::ClaimButton);
  win.SetActive(false);
  tournament.winChoicesPanel = win;

  engine::Button& claim = Bind(LippedButton(world, "Tournament Claim Button", panel, {540, 330},
                                            {560, 150}, kGold, "CLAIM", 66),
                               tournament, &BattleTournament::ClaimButton);
  claim.gameObject().SetActive(false);
  tournament.claimButton = claim;

  engine::GameObject& lose =
      PlaceElement(world, "Lose Choices Panel", panel, {540, 330}, {1000, 160});
  // This button covers 240 to 760 across the panel, over parts of both Revive (50 to 490) and
  // Later (510 to 950). It is an alternative to that pair, not a third choice beside it, and all
  // three start active within the hidden panel.
  tournament.loseClaimButton = Bind(LippedButton(world, "Lose Claim Button", lose.transform(),
                                                 {500, 80}, {520, 150}, kGold, "CLAIM", 62),
                                    tournament, &BattleTournament::ClaimButton);
  tournament.reviveButton = Bind(LippedButton(world, "Revive Button", lose.transform(), {270, 80},
                                              {440, 150}, kVideo, "\u25B6 REVIVE", 56),
                                 tournament, &BattleTournament::ReviveButton);
  tournament.loseLaterButton = Bind(LippedButton(world, "Later Button", lose.transform(), {730, 80},
                                                 {440, 150}, kDecline, "LATER", 56),
                                    tournament, &BattleTournament::LaterButton);
  lose.SetActive(false);
  tournament.loseChoicesPanel = lose;

  tournament.closeTournamentButton = Bind(LippedButton(world, "Close Tournament Button", panel,
                                                       {950, 1690}, {110, 110}, kDecline, "X", 56),
                                          tournament, &BattleTournament::CloseTournament);
  engine::Text& result =
      Label(world, panel, "Result Text", {540, 460}, {900, 80}, "", 48, Color::White());
  result.gameObject().SetActive(false);
  tournament.resultText = result;
}

// Builds the popup on an element stretched over the canvas. It is given the canvas as well,
// because showing the popup raises the canvas's sorting order and closing it puts the order back.
void SpawnPopup(engine::World& world, engine::Transform& canvas, BattleTournament& tournament,
                engine::Canvas& drawing) {
  engine::GameObject& screen = StretchElement(world, "Unlock Stage Popup", canvas);
  auto& popup = screen.AddComponent<UnlockStagePopUp>();
  AddImage(StretchElement(world, "Dim", screen.transform()), canvas_pieces::kDim);
  engine::GameObject& card =
      PlaceElement(world, "Card", screen.transform(), {540, 1000}, {760, 620});
  AddImage(card, kPanel, Rounded({760, 620}, 44));
  // The gold disc only marks a place: ShowPopUp gives its position and size to the button's trophy
  // and then hides it.
  engine::GameObject& place =
      PlaceElement(world, "Popup Trophy", card.transform(), {380, 430}, {200, 200});
  AddImage(place, kGold, canvas_pieces::Disc(200));
  popup.popupTrophy =
      engine::Ref<engine::RectTransform>(place.GetComponent<engine::RectTransform>());
  popup.text = Label(world, card.transform(), "Popup Text", {380, 250}, {700, 100}, "", 60, kGold);
  // Bind accepts BattleTournament methods only, so the popup's handler repeats the same pattern of
  // a Ref checked at each click.
  const engine::Ref<UnlockStagePopUp> self(popup);
  LippedButton(world, "Close Popup Button", card.transform(), {380, 100}, {400, 130}, kPlay,
               "GREAT!", 56)
      .onClick.Add([self] {
        if (UnlockStagePopUp* p = self.get()) p->ClosePopUp();
      });
  popup.canvas = drawing;
  popup.panel = screen;
  screen.SetActive(false);
  tournament._unlockStagePopUp = popup;
}

}  // namespace

BattleTournament& SpawnTournament(engine::World& world) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Battle Tournament");
  auto& tournament = root.AddComponent<BattleTournament>();
  engine::GameObject& canvasObject = world.CreateObject("Tournament Canvas", &root.transform());
  auto& canvas = canvasObject.AddComponent<engine::Canvas>();
  // The same order that ClosePopUp sets, so closing a popup brings the canvas back to where it
  // started.
  canvas.sortingOrder = BattleTournament::kButtonOrder;
  tournament.tournamentCanvas = canvas;
  engine::Transform& screen = canvasObject.transform();

  // The button and the hint are children of the canvas and not of the bracket panel, so they can
  // be shown while the panel is hidden.
  engine::Button& button =
      Bind(LippedButton(world, "Tournament Button", screen, {105, 1510}, {150, 150}, kGold, "", 60),
           tournament, &BattleTournament::OpenTournament);
  // The star is an element of its own and not the button's caption, so that the popup can move it
  // away and bring it back.
  engine::GameObject& trophy =
      PlaceElement(world, "Trophy", button.transform(), {75, 80}, {110, 110});
  OutlinedLabel(trophy, "\u2605", 90, Color::White(), 4);
  button.gameObject().SetActive(false);
  tournament.tournamentButton = button.gameObject();

  engine::GameObject& hint =
      PlaceElement(world, "Tournament Tutorial Panel", screen, {330, 1510}, {300, 90});
  OutlinedLabel(hint, "NEW: TOURNAMENT!", 40, kGold, 3);
  hint.SetActive(false);
  tournament.tournamentTutorialPanel = hint;

  engine::GameObject& panel = StretchElement(world, "Tournament Panel", screen);
  AddImage(StretchElement(world, "Dim", panel.transform()), canvas_pieces::kDim);
  engine::GameObject& card =
      PlaceElement(world, "Bracket", panel.transform(), {540, 1010}, {900, 1560});
  AddImage(card, kPanel, Rounded({900, 1560}, 48));
  Label(world, panel.transform(), "Title", {540, 1700}, {700, 120}, "TOURNAMENT", 92, kGold);
  SpawnRounds(world, panel.transform(), tournament);
  SpawnFinalPrize(world, panel.transform(), tournament);
  SpawnButtons(world, panel.transform(), tournament);
  panel.SetActive(false);
  tournament.tournamentPanel = panel;

  SpawnPopup(world, screen, tournament, canvas);
  // SpawnPopup is not given the trophy, so the link is made here, once _unlockStagePopUp is set.
  // Without it the popup still shows its text but borrows no trophy.
  if (auto* rect = trophy.GetComponent<engine::RectTransform>())
    if (UnlockStagePopUp* popup = tournament._unlockStagePopUp.get())
      popup->buttonTrophy = engine::Ref<engine::RectTransform>(rect);

  auto& animation = canvasObject.AddComponent<engine::Animation>();
  for (const char* clip : {BattleTournament::kOpenClip, "Tournament Tutorial Unlocked Animation",
                           "Tournament Tutorial Open Button Animation",
                           "Tournament Tutorial Open Button Without Hand Animation"}) {
    // All four clips are the same short pop: the scale starts at 0.9, overshoots to 1.04 at 0.15
    // and settles at 1 at 0.3. The last key falls on the clip's length, so a full play ends at
    // normal size.
    engine::AnimationClip pop;
    pop.name = clip;
    pop.length = 0.3f;
    // The target paths repeat object names given above, so renaming the panel, the bracket or the
    // hint means changing them here. The clip name is turned into a std::string so that characters
    // are compared and not pointers.
    pop.Add(engine::AnimationClip::Property::LocalScale,
            {{0, {0.9f, 0.9f, 1}}, {0.15f, {1.04f, 1.04f, 1}}, {0.3f, {1, 1, 1}}},
            std::string(clip) == BattleTournament::kOpenClip ? "Tournament Panel/Bracket"
                                                             : "Tournament Tutorial Panel");
    animation.AddClip(std::move(pop));
  }
  tournament.tournamentCanvasAnimation = animation;

  // Stored as a factory, so each call makes a new effect in the world and under the parent it is
  // given. It captures nothing and does not depend on this function's locals.
  tournament.winningParticles = [](engine::World& w,
                                   engine::Transform* parent) -> engine::GameObject& {
    engine::World::SpawnScope inner(w);
    engine::GameObject& object = w.CreateObject("Tournament Winning Particles", parent);
    object.transform().SetPosition({0, 1, 0});
    auto& burst = object.AddComponent<engine::ParticleSystem>();
    // Everything comes out at once: no looping, no steady rate, just one burst of 120 at time 0.
    // The lifetime of 1.4 outlasts the duration of 0.4, so particles are still visible after
    // emission has ended.
    burst.looping = false;
    burst.duration = 0.4f;
    burst.rateOverTime = 0;
    burst.bursts = {{0, 120}};
    burst.shape = engine::ParticleSystem::Shape::Sphere;
    burst.shapeRadius = 0.4f;
    burst.startSpeed = 2.5f;
    burst.startLifetime = 1.4f;
    burst.startSize = 0.1f;
    burst.startColor = Color::FromRgb(0xffc233);
    burst.gravityModifier = 0.5f;
    burst.endAlpha = 0;
    return object;
  };
  return tournament;
}

}  // namespace deckrunner
