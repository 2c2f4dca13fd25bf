/*
 * Plays a rewarded video through the simulated ad overlay, reading the texts the UI draws, tapping
 * through it and checking what was paid. Ads are kept on screen, so the video ends by the
 * overlay's countdown or its close button. The first showing is closed early and pays nothing; the
 * second runs out and pays once.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "platform/core/game_object.h"
#include "platform/input/screen.h"
#include "platform/ui/ui_system.h"

namespace deckrunner::testing {
namespace {

constexpr const char* kClose = "AdsManager/Ad Overlay/Ad Screen/Ad Card/Close";

class AdOverlayTest : public AdsTest {
 protected:
  // The texts on screen, bottom to top.
  std::vector<std::string> Texts() {
    std::vector<std::string> texts;
    for (const auto& item : world().Module<engine::UiSystem>().CollectDrawList())
      if (item.kind == engine::UiDrawItem::Kind::Text) texts.push_back(item.text);
    return texts;
  }
  bool OnScreen(const std::string& text) {
    const auto texts = Texts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
  }
  // A click that does not land fails the test with the UI's own reason, and the result lets the
  // caller stop there.
  bool Close() {
    std::string whyNot;
    const bool clicked = world().Module<engine::UiSystem>().ClickPath(kClose, &whyNot);
    EXPECT_TRUE(clicked) << whyNot;
    return clicked;
  }
};

TEST_F(AdOverlayTest, VideoCountsDownOnTopAndPaysOnlyWhenWatchedToTheEnd) {
  AdsManager& ads = Launch();
  KeepAdsOnScreen();
  EXPECT_FALSE(OnScreen("Close"));

  ads.SellMultiplierButton();
  Step();
  const auto texts = Texts();
  // Guards the end() - 5 below, which would reach before the start of a shorter list.
  ASSERT_GE(texts.size(), 5u);
  // The overlay's texts come last: nothing is drawn over the ad.
  EXPECT_EQ(std::vector<std::string>(texts.end() - 5, texts.end()),
            (std::vector<std::string>{"REWARDED VIDEO", "Sell Multiplier Button", "5",
                                      "Watch to the end to get your reward.\nClosing now gives "
                                      "nothing.",
                                      "Close"}));
  // A tap meant for the game under the ad lands on the ad.
  const auto& screen = world().Module<engine::Screen>();
  const engine::GameObject* hit =
      world().Module<engine::UiSystem>().HitTest({screen.width() * 0.5f, screen.height() * 0.97f});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(hit->name, "Ad Screen");
  // Sixty frames make one second, so the countdown goes from 5 to 4.
  Step(60);
  EXPECT_TRUE(OnScreen("4"));

  ASSERT_TRUE(Close());
  Step();
  EXPECT_TRUE(TakePaid().empty()) << "closed early";
  EXPECT_FALSE(OnScreen("Close"));

  ads.SellMultiplierButton();
  // Six seconds outlast the five-second countdown, and the overlay then leaves without a tap.
  Step(6 * 60);
  EXPECT_EQ(TakePaid(), (std::vector<Paid>{{RewardVideoType::SellMultiplier, true, 0}}));
  EXPECT_FALSE(OnScreen("Close"));
}

}  // namespace
}  // namespace deckrunner::testing
