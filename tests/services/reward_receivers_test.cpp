/*
 * Checks the registry that passes an earned video reward to the handler registered for its type.
 * Register returns an id for a later Unregister, and Grant runs the handler and reports whether
 * there was one. The fixture captures the log, because a warning is what tells of a reward that
 * nobody took.
 */
#include "services/reward_receivers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"

namespace deckrunner {
namespace {

class RewardReceiversTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // SetSink returns the sink it replaces. TearDown puts that one back, since this lambda
    // captures the fixture and must not be called after it is gone.
    previous_ = engine::Log::SetSink([this](engine::LogLevel, std::string_view message) {
      log_ += std::string(message) + "\n";
    });
  }
  void TearDown() override { engine::Log::SetSink(std::move(previous_)); }

  RewardReceivers receivers;
  std::string log_;

 private:
  engine::Log::Sink previous_;
};

TEST_F(RewardReceiversTest, RewardWithoutAnOwnerIsLostWithAWarning) {
  RewardGrant grant;
  grant.type = RewardVideoType::GetCofferKeys;
  EXPECT_FALSE(receivers.Grant(grant));
  EXPECT_NE(log_.find("nothing grants the reward GetCofferKeys"), std::string::npos) << log_;
  EXPECT_FALSE(receivers.SetRunnerSpeed(2.5f));
  EXPECT_NE(log_.find("no runner"), std::string::npos) << log_;
}

TEST_F(RewardReceiversTest, OwnerOfANewSceneKeepsItsPlaceWhenTheOldOneLeaves) {
  std::vector<std::string> calls;
  const auto old = receivers.Register(RewardVideoType::SellMultiplier,
                                      [&calls](const RewardGrant&) { calls.push_back("old"); });
  const auto fresh = receivers.Register(RewardVideoType::SellMultiplier,
                                        [&calls](const RewardGrant&) { calls.push_back("new"); });
  // The second registration has taken over the type by now, so removing the older id must leave
  // the newer handler in place.
  receivers.Unregister(old);
  RewardGrant grant;
  grant.type = RewardVideoType::SellMultiplier;
  EXPECT_TRUE(receivers.Grant(grant));
  EXPECT_EQ(calls, std::vector<std::string>{"new"});

  receivers.Unregister(fresh);
  EXPECT_FALSE(receivers.Has(RewardVideoType::SellMultiplier));
}

TEST_F(RewardReceiversTest, ReceiverMayUnregisterItselfWhileItRuns) {
  int calls = 0;
  RewardReceivers::Id id = 0;
  // The handler captures id by reference because Register assigns it only after the lambda is
  // built. By the time Grant runs the handler, id holds the real value.
  id = receivers.Register(RewardVideoType::CardUpgrade, [&](const RewardGrant&) {
    ++calls;
    receivers.Unregister(id);
  });
  RewardGrant grant;
  grant.type = RewardVideoType::CardUpgrade;
  EXPECT_TRUE(receivers.Grant(grant));
  EXPECT_FALSE(receivers.Grant(grant));
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace deckrunner
