/*
 * Builds the battle's interface once and then keeps it in step with the battle by polling.
 * SpawnBattleCanvas creates the canvas from shared pieces, stores references to the changing texts
 * and panels in a BattleCanvas, and hands the hint, buttons and winnings panel to the
 * BattleController, which shows and hides those itself. Each frame Update reads the controller's
 * counters and the GameManager's won and lost flags and redraws from them, so the battle code need
 * not notify the interface of anything. Panels start hidden, and the button of a result panel
 * restarts through the GameManager.
 */
#include "battle/battle_canvas.h"

#include <string>

#include "battle/battle_controller.h"
#include "cards/card_helpers.h"
#include "core/game_manager.h"
#include "core/interface_pieces.h"
#include "end_of_level/runway/multiplier_wheel_template.h"
#include "end_of_level/runway/wheel_multiplier_controller.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/graphic.h"
#include "presentation/canvas_pieces.h"

namespace deckrunner {
namespace {

using canvas_pieces::LippedButton;
using canvas_pieces::OutlinedLabel;
using canvas_pieces::Pill;
using canvas_pieces::Rounded;
using engine::Color;
using engine::Vec2;

const Color kWin = Color::FromRgb(0x3ccf6e);
const Color kLose = Color::FromRgb(0xff5a4a);
const Color kGold = Color::FromRgb(0xffc233);
const Color kPanel = Color::FromRgb(0x2a1a66);
const Color kDecline = Color::FromRgb(0x5b5f73);

// The multiplier changes what is shown and not what is stored: with a game_values_multiplier of
// 10, an amount of 25 is formatted as 250. Without a GameManager the plain amount is used.
std::string Money(float amount) {
  const GameManager* game = GameManager::instance.get();
  const float multiplier = game ? static_cast<float>(game->game_values_multiplier) : 1;
  return "$" + VariablesExtensions::Rounding(amount * multiplier);
}

void Restart() {
  if (GameManager* game = GameManager::instance.get()) game->RestartFunction();
}

// The face is inset by 10 on every side, which leaves a pale border: a card of 860 by 640 gets a
// face of 840 by 620. The rounded shape has to be given that same reduced size. The screen is
// returned inactive, so whoever owns it must switch it on.
engine::GameObject& Modal(engine::World& world, engine::Transform& canvas, const std::string& name,
                          Vec2 centre, Vec2 size, Color color) {
  engine::GameObject& screen = StretchElement(world, name, canvas);
  AddImage(StretchElement(world, "Dim", screen.transform()), canvas_pieces::kDim);
  engine::GameObject& card = PlaceElement(world, "Card", screen.transform(), centre, size);
  AddImage(card, Color(1, 1, 1, 0.9f), Rounded(size, 48));
  AddImage(StretchElement(world, "Card Face", card.transform(), 10), color,
           Rounded({size.x - 20, size.y - 20}, 40));
  screen.SetActive(false);
  return screen;
}

// The text under the title starts empty and is handed out through `line`, which may be null when
// the caller has no use for it.
engine::GameObject& ResultPanel(engine::World& world, engine::Transform& canvas, const char* name,
                                const char* title, Color color, engine::Text** line) {
  engine::GameObject& panel = Modal(world, canvas, name, {540, 1000}, {860, 640}, kPanel);
  engine::Transform& screen = panel.transform();
  OutlinedLabel(PlaceElement(world, "Title", screen, {540, 1190}, {780, 140}), title, 110, color,
                6);
  engine::Text& text =
      OutlinedLabel(PlaceElement(world, "Line", screen, {540, 1030}, {760, 90}), "", 60, kGold, 4);
  if (line) *line = &text;
  engine::Button& button = LippedButton(world, std::string(name) + " Button", screen, {540, 830},
                                        {540, 150}, color, "CONTINUE", 62);
  button.onClick.Add(&Restart);
  return panel;
}

}  // namespace

void BattleCanvas::Update() {
  const GameManager* game = GameManager::instance.get();
  const BattleController* battle = BattleController::instance.get();
  if (game && moneyText) moneyText->SetText(Money(game->Currency()));
  if (!battle) return;
  if (scoreText)
    scoreText->SetText("YOU " + std::to_string(battle->playerHitCounter) + " - " +
                       std::to_string(battle->npcHitCounter) + " RIVAL");
  const int rounds = battle->playerHitCounter + battle->npcHitCounter;
  // A new round is noticed by the sum of both counters changing: from 2 - 1 to 2 - 2 the sum goes
  // from 3 to 4 and the banner starts again. This relies on the controller setting lastRoundWinner
  // before it raises a counter.
  if (rounds != _roundsShown) {
    _roundsShown = rounds;
    _bannerLeft = bannerSeconds;
    if (engine::Text* banner = bannerText.get()) {
      const bool won = battle->lastRoundWinner == "player";
      banner->SetText(won ? "ROUND WON!" : "ROUND LOST");
      banner->color = won ? kWin : kLose;
    }
  }
  // The time left keeps falling below zero between rounds, which does no harm because a new round
  // sets it afresh.
  _bannerLeft -= world().time().deltaTime;
  if (engine::Text* banner = bannerText.get()) banner->gameObject().SetActive(_bannerLeft > 0);
  if (winningsText) winningsText->SetText("+" + Money(battle->winningAmount));
  if (!game) return;
  // Tournament rounds (version 3) do not use these two panels. HasEnded is needed as well as the
  // flags, since a flag may still be set from the level before until the battle starts. After a
  // win the flag is set when the winnings are collected, so the victory panel follows the winnings
  // panel.
  const bool single = game->battle_version != 3 && battle->HasEnded();
  if (engine::GameObject* won = winningPanel.get()) won->SetActive(single && game->HasWon());
  if (engine::GameObject* lost = losingPanel.get()) lost->SetActive(single && game->HasLost());
  if (winningPanelText) winningPanelText->SetText("+" + Money(battle->winningAmount));
}

void SpawnBattleCanvas(engine::World& world, BattleController& battle) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& root = world.CreateObject("Battle Canvas");
  root.AddComponent<engine::Canvas>().sortingOrder = 10;
  auto& view = root.AddComponent<BattleCanvas>();
  engine::Transform& screen = root.transform();

  engine::GameObject& money = Pill(world, "Money Panel", screen, {850, 1830}, {340, 100});
  view.moneyText =
      OutlinedLabel(StretchElement(world, "Money Text", money.transform(), 8), "", 52, kGold, 3);
  engine::GameObject& score = Pill(world, "Score Panel", screen, {330, 1830}, {520, 100});
  view.scoreText = OutlinedLabel(StretchElement(world, "Score Text", score.transform(), 8), "", 48,
                                 Color::White(), 3);
  engine::Text& banner = OutlinedLabel(
      PlaceElement(world, "Round Banner", screen, {540, 1060}, {900, 170}), "", 120, kWin, 8);
  banner.gameObject().SetActive(false);
  view.bannerText = banner;

  // Hidden until the controller finds both hands ready, and hidden again at the first touch.
  engine::GameObject& hint =
      PlaceElement(world, "Tutorial Text Panel", screen, {540, 230}, {900, 90});
  AddLabel(hint, "Drag a card onto the platform", 48, Color(1, 1, 1, 0.9f), true);
  hint.SetActive(false);
  battle.tutorialTextPanel = hint;

  engine::GameObject& winnings =
      Modal(world, screen, "Winning Currency Panel", {540, 1000}, {900, 1100}, kPanel);
  engine::Transform& panel = winnings.transform();
  OutlinedLabel(PlaceElement(world, "Title", panel, {540, 1450}, {800, 140}), "BATTLE WON!", 110,
                kWin, 6);
  view.winningsText = OutlinedLabel(
      PlaceElement(world, "Winnings Text", panel, {540, 1320}, {760, 110}), "", 90, kGold, 5);
  // The button callbacks hold a reference they can test, not a bare pointer, so a press after the
  // battle has gone does nothing.
  const engine::Ref<BattleController> self(battle);
  WheelMultiplierController& wheel = SpawnMultiplierWheel(world, panel, {540, 1000}, [self] {
    if (self) self->CollectButtonFunction(false);
  });
  battle.claimButton = wheel.gameObject();
  engine::Button& noThanks = LippedButton(world, "No Thanks Button", panel, {540, 600}, {420, 110},
                                          kDecline, "NO THANKS", 48);
  noThanks.onClick.Add([self] {
    if (self) self->CollectButtonFunction(true);
  });
  battle.noThanksButton = noThanks.gameObject();
  // This button sits at the same place as the "NO THANKS" button. EndBattle shows one or the
  // other, and both collect the plain winnings without the wheel's multiplier.
  engine::Button& free =
      LippedButton(world, "Claim Button Free", panel, {540, 600}, {540, 150}, kWin, "CLAIM", 66);
  free.onClick.Add([self] {
    if (self) self->CollectButtonFunction(true);
  });
  battle.claimButtonFree = free.gameObject();
  battle.winningCurrencyPanel = winnings;

  engine::Text* wonLine = nullptr;
  view.winningPanel = ResultPanel(world, screen, "Winning Panel", "VICTORY!", kWin, &wonLine);
  if (wonLine) view.winningPanelText = *wonLine;
  engine::Text* lostLine = nullptr;
  view.losingPanel = ResultPanel(world, screen, "Losing Panel", "DEFEAT", kLose, &lostLine);
  if (lostLine) lostLine->SetText("The rival hand was stronger");

  world.CreateObject("EventSystem", &screen).AddComponent<engine::EventSystem>();
}

}  // namespace deckrunner
