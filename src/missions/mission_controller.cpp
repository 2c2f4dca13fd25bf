/*
 * Runs one mission row, from filling its display to paying its reward. SetMission has to run
 * first, after missionData, progress and isCollected are in place, because TrackMission ignores
 * reports until SetMission has copied the objective type and turned tracking on. Each matching
 * report changes progress and passes to UpdateMission, which sets isFinished at the target; that
 * flag shows the claim button and lets ClaimMissionReward pay. SpawnMissionRow builds the objects
 * of a row and connects its button to the controller.
 */
#include "missions/mission_controller.h"

#include <climits>
#include <cmath>
#include <string>

#include "cards/card_data.h"
#include "cards/card_helpers.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "core/interface_pieces.h"
#include "missions/daily_missions.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "presentation/canvas_pieces.h"
#include "presentation/main_canvas.h"
#include "shop/gem_icon.h"
#include "shop/meta_panel.h"

namespace deckrunner {

int MissionController::RewardGems(float rewardAmount) {
  // A reward that is not a finite number above zero pays nothing, and NaN is caught here before
  // any conversion.
  if (!std::isfinite(rewardAmount) || rewardAmount <= 0) return 0;
  // nearbyint rounds in the default mode, to the nearest with halves to even.
  const double rounded = std::nearbyint(static_cast<double>(rewardAmount));
  // The limit is tested on the double, since converting a value beyond the int range is undefined.
  // Rewards of 2.5 and 3.5 pay 2 and 4, and 0.4 pays 0.
  return rounded >= INT_MAX ? INT_MAX : static_cast<int>(rounded);
}

int MissionController::RewardGemReports(float rewardAmount) {
  if (!std::isfinite(rewardAmount) || rewardAmount <= 0) return 0;
  // Rounds up where RewardGems rounds to the nearest, so the two can differ: 2.4 pays 2 gems but
  // makes 3 reports.
  return static_cast<int>(std::ceil(static_cast<double>(rewardAmount)));
}

void MissionController::SetMission() {
  if (!missionData) return;
  const MissionData& data = *missionData;
  progressTarget = data.missionObjectiveProgress;
  objectiveType = data.missionObjectiveType;
  if (objectiveText) objectiveText->SetText(data.missionObjective);
  if (rewardText) rewardText->SetText(std::to_string(RewardGems(data.missionRewardAmount)));
  if (progressSlider) {
    // The maximum goes in before the value, so that the value is set against the new range.
    progressSlider->SetMaxValue(static_cast<float>(progressTarget));
    progressSlider->SetValueWithoutNotify(static_cast<float>(progress));
  }
  if (progressText)
    progressText->SetText(std::to_string(progress) + "/" + std::to_string(progressTarget));
  // Finished is worked out from the progress rather than stored with it: 5 of 5 comes back
  // finished, 4 of 5 goes on tracking.
  isFinished = progress >= progressTarget;
  // Tracking is decided only here. A row filled as finished takes no reports, whereas a row that
  // finishes later leaves this flag on.
  isTracking = !isFinished;
  ShowClaimButton();
}

// A claimed row keeps its button visible, but disabled and marked as claimed.
void MissionController::ShowClaimButton() {
  if (!claimButton) return;
  claimButton->gameObject().SetActive(isFinished);
  claimButton->interactable = !isCollected;
  if (claimText) claimText->SetText(isCollected ? "Claimed" : "Claim");
}

int MissionController::CharacterStreamProgress() const {
  // Without the game, its card data or a mission there is nothing to count, and the present
  // progress is returned unchanged.
  const GameManager* game = GameManager::instance.get();
  if (!game || !game->gameCardData || !missionData) return progress;
  const CardData& card = *game->gameCardData;
  const CardVariables& saved = VariablesExtensions::GetCardType(card);
  int count = 0;
  // The saved flags may be fewer than the cards, and a card beyond their end counts as locked.
  // With three cards of the character and flags set for two of them, the result is 2.
  for (std::size_t i = 0; i < card.cardLevelData.size(); ++i)
    if (card.cardLevelData[i].characterName == missionData->missionCardCharacter &&
        i < saved.cardsUnlocked.size() && saved.cardsUnlocked[i])
      ++count;
  return count;
}

void MissionController::TrackMission(MissionObjectiveType type) {
  // Character streams are recounted from the unlocked cards, so a repeated report cannot count a
  // card twice. Other objectives rise by one for each report and stop at INT_MAX.
  if (!isTracking || type != objectiveType) return;
  if (type == MissionObjectiveType::CharacterStreamCompleting)
    progress = CharacterStreamProgress();
  else if (progress < INT_MAX)
    ++progress;
  UpdateMission();
}

void MissionController::UpdateMission() {
  // Progress may still rise after the finish, but the text stays at the finishing count, such as
  // 5/5.
  if (isFinished) return;
  if (progressText)
    progressText->SetText(std::to_string(progress) + "/" + std::to_string(progressTarget));
  if (progressSlider) progressSlider->SetValueWithoutNotify(static_cast<float>(progress));
  if (progress >= progressTarget) isFinished = true;
  ShowClaimButton();
}

void MissionController::ClaimMissionReward() {
  if (!isFinished || isCollected || !missionData) return;
  // Set before anything is paid, so that a second call arriving during the payout stops at the
  // check above.
  isCollected = true;
  const float reward = missionData->missionRewardAmount;
  if (GameManager* game = GameManager::instance.get()) {
    // The sum is made in long long because two int values can add up to more than an int holds;
    // the balance then stops at INT_MAX.
    const long long total = static_cast<long long>(game->Gems()) + RewardGems(reward);
    game->SetGems(total > INT_MAX ? INT_MAX : static_cast<int>(total));
  }
  DailyMissions* missions = DailyMissions::instance.get();
  const int reports = RewardGemReports(reward);
  if (missions) missions->ReportClaimedGems(reports);
  if (MainCanvas* canvas = MainCanvas::instance.get()) {
    canvas->UpdateGemsText();
    canvas->GemsTextAnimation();
  }
  ShowClaimButton();
  // Comes last, when the gems are paid and isCollected is set, and the row is not touched
  // afterwards.
  if (missions) missions->RecordClaim(*this);
}

engine::GameObject& SpawnMissionRow(engine::World& world, engine::Transform* parent) {
  using engine::Vec2;
  engine::World::SpawnScope scope(world);
  const Vec2 size{860, 230};
  if (!parent) parent = &world.CreateObject("Mission Row Holder").transform();
  // Half the row's own size serves a parent without a RectTransform; otherwise half the parent's
  // size is used, so a parent of 860x300 gives {430, 150}.
  Vec2 centre = size / 2;
  if (auto* rect = parent->gameObject().GetComponent<engine::RectTransform>())
    centre = rect->size() / 2;
  engine::GameObject& row = PlaceElement(world, "Mission Row", *parent, centre, size);
  AddImage(row, meta_panel::kRow, canvas_pieces::Rounded(size, 34));
  engine::Transform& t = row.transform();
  engine::Text& objective = meta_panel::Label(world, "Objective", t, {320, 170}, {580, 70}, "", 46);
  objective.alignment = engine::TextAnchor::MiddleLeft;
  GemIcon(world, t, {690, 170}, 56);
  engine::Text& reward =
      meta_panel::Label(world, "Reward", t, {770, 170}, {120, 70}, "0", 50, meta_panel::kTitle);
  engine::Slider& slider =
      meta_panel::ProgressBar(world, "Progress", t, {300, 70}, {540, 56}, meta_panel::kGreen);
  // The text is a child of the slider, so {270, 28} is the middle of the 540x56 bar.
  engine::Text& progressText = meta_panel::Label(world, "Progress Text", slider.transform(),
                                                 {270, 28}, {300, 50}, "0/1", 38);
  engine::Button& claim = canvas_pieces::LippedButton(world, "Claim Button", t, {720, 72},
                                                      {230, 100}, meta_panel::kOrange, "Claim", 44);
  // LippedButton makes this label itself, so it has to be looked up. ShowClaimButton copes when
  // there is none.
  engine::Text* claimText = claim.gameObject().GetComponentInChildren<engine::Text>(true);
  auto& controller = row.AddComponent<MissionController>();
  controller.objectiveText = objective;
  controller.rewardText = reward;
  controller.progressSlider = slider;
  controller.progressText = progressText;
  controller.claimButton = claim;
  controller.claimText = claimText;
  // Bound here rather than when the row wakes: a row may be filled and claimed while the panel
  // around it has never been shown.
  claim.onClick.Add([row = engine::Ref<MissionController>(controller)] {
    if (row) row->ClaimMissionReward();
  });
  claim.gameObject().SetActive(false);
  return row;
}

}  // namespace deckrunner
