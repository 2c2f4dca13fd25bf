#pragma once

#include <array>
#include <functional>

#include "services/reward_video_type.h"

namespace deckrunner {

// One reward being paid out.
struct RewardGrant {
  RewardVideoType type = RewardVideoType::None;
  // False when rewarded ads are switched off and the reward is granted without a video.
  bool throughVideo = false;
  // The skin that an UnlockHandSkin or UnlockCardBackSkin reward unlocks, and the card level an
  // UpgradeGate reward gives under linear progression, as written before the request.
  int handSkinNumber = 0;
  int cardBackSkinNumber = 0;
  int upgradeGateLinearLevel = 0;
};

// The operations that grant the rewards of rewarded videos. The ads manager sits below the
// subsystems that own the rewards, so each owner registers its operation here when it is created
// and unregisters it when it is destroyed; its receiver captures the component through an
// engine::Ref. What each receiver does:
//   ShopButtonValue, ShopButtonResell  CardController::RewardUpgrades("value" / "resell")
//   SellMultiplier                     CardController::RewardSellMultiplier()
//   BattleCollect                      BattleController::RewardBattleCollectMultiplier()
//   CharacterSelect                    CollectionDeck::SelectCharacter(true)
//   UnlockCardLevel                    CollectionDeck::UnlockCardLevelReward()
//   ClaimPackNewCharacter              CardPackController::ClaimNewCharacter()
//   UnlockExtraBattleCard              BattleController::UnlockCard()
//   OpenSecondPack                     CardPackManager::OpenSecondPack()
//   GetCofferKeys                      CofferManager::GetKeysReward()
//   UnlockHandSkin                     PlayerController::UnlockHandSkin(grant.handSkinNumber)
//   UnlockCardBackSkin PlayerController::UnlockCardBackSkin(grant.cardBackSkinNumber) UpgradeGate
//   with linear_progression
//                                      CardController::RvUpgradeLinearCardLevel(
//                                      grant.upgradeGateLinearLevel), else
//                                      CardController::UpgradeCardLevel()
//   StartRvStream                      StartRv::RewardStartRvCard()
//   TournamentRevive                   BattleTournament::ReviveFunction()
//   CardUpgrade                        CardController::UpgradeCardLevel(), then
//                                      EolController::SetCardPlacement()
// The runner's forward speed, which the upgrade-gate offer stops and its reward restores, is a
// port of its own, filled by the player controller.
class RewardReceivers {
 public:
  using Receiver = std::function<void(const RewardGrant&)>;
  using SpeedSetter = std::function<void(float speed)>;
  // Names one registration; 0 names none.
  using Id = int;

  // The receiver replaces any earlier one of its type.
  Id Register(RewardVideoType type, Receiver receiver);
  Id RegisterRunnerSpeed(SpeedSetter setter);
  // Removes the registration if it is still in place; a later one that replaced it stays.
  void Unregister(Id id);
  void Clear();

  bool Has(RewardVideoType type) const;
  // Calls the receiver of the grant's type. Without one, logs a warning and grants nothing;
  // returns whether a receiver was called.
  bool Grant(const RewardGrant& grant) const;
  // Sets the runner's forward speed; without a runner, logs a warning.
  bool SetRunnerSpeed(float speed) const;

 private:
  template <class Fn>
  struct Slot {
    Id id = 0;
    Fn fn;
  };

  std::array<Slot<Receiver>, kRewardVideoTypeCount> receivers_{};
  Slot<SpeedSetter> runnerSpeed_;
  Id nextId_ = 1;
};

// The reward receivers of the running game.
RewardReceivers& AdRewardReceivers();

}  // namespace deckrunner
