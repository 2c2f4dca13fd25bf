#pragma once

#include <memory>
#include <nlohmann/json.hpp>

#include "core/varfold.h"
#include "core/varfold_template.h"
#include "core_fixture.h"
#include "platform/services/local_remote_variables.h"
#include "platform/services/network.h"
#include "platform/services/services.h"

namespace deckrunner::testing {

// The start-up objects of the loading scene over services the test controls: remote variables
// that arrive only when the test delivers them, and a switchable network.
class VarfoldTest : public CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    remote_ = &engine::Services::InstallRemoteVariables(
        std::make_unique<engine::LocalRemoteVariables>(nlohmann::json::object(), kNever));
    network_ = &engine::Services::InstallNetwork(std::make_unique<engine::LocalNetwork>());
    world().Module<engine::ServicesClock>();
  }

  // A player who has started `attempts` runs before this launch (0: the very first launch).
  void WriteSaveWithAttempts(int attempts) {
    SaveData save;
    save.playerSaveData.totalLevelAttempts = attempts;
    std::string error;
    ASSERT_TRUE(WriteSaveFile(SavePath(), save, &error)) << error;
  }

  // GameManager, SaveManager and Varfold as the loading scene places them.
  Varfold& Launch(bool fetching) {
    AddGameManager([fetching](GameManager& game) { game.isVarfoldFetching = fetching; });
    AddSaveManager();
    Varfold& varfold = SpawnVarfold(world());
    initializedCalls_ = 0;
    varfold.Initialized.Add([this] { ++initializedCalls_; });
    return varfold;
  }

  // The first frame starts everything; by the end of the second a launch that does not wait has
  // taken its decision.
  void StartUp() { Step(2); }

  void Deliver(const nlohmann::json& values) {
    remote_->SetValues(values);
    remote_->InitializeNow();
  }
  void SetOnline(bool online) {
    network_->SetReachability(online ? engine::NetworkReachability::ReachableViaCarrierDataNetwork
                                     : engine::NetworkReachability::NotReachable);
  }
  static bool Shown(const engine::Ref<engine::GameObject>& panel) {
    return panel && panel->activeSelf();
  }

  GameManager& game() { return *GameManager::instance; }
  int initializedCalls() const { return initializedCalls_; }

  static constexpr double kNever = 1e9;
  engine::LocalRemoteVariables* remote_ = nullptr;
  engine::LocalNetwork* network_ = nullptr;

 private:
  int initializedCalls_ = 0;
};

}  // namespace deckrunner::testing
