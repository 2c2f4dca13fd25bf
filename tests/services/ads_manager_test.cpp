/*
 * Checks how ad requests turn into shown ads, paid rewards and a restarted pacing timer. A request
 * records the pending reward, the simulated network shows the ad on a later frame, and the ad's
 * end pays the registered receiver, so the tests put Step() between asking and checking.
 * Switched-off rewarded ads take a shorter path that pays inside the request itself. The fixture's
 * Take functions empty their lists, so a check sees only what came since the previous take.
 */
#include <functional>
#include <string>
#include <vector>

#include "ads_fixture.h"
#include "core/preference_keys.h"
#include "platform/core/game_object.h"
#include "platform/script/state_dump.h"
#include "platform/storage/player_prefs.h"
#include "services/ad_banner.h"

namespace deckrunner::testing {
namespace {

using Lines = std::vector<std::string>;
using Type = RewardVideoType;

// One way to ask for a rewarded video, with what must come of it. The same rows serve the path
// through a video and the path that pays at once, so both are held to the same reward type and
// number.
struct Offer {
  const char* name;
  std::function<void(AdsManager&)> request;
  Type type;
  // The text the network is given. It must also match what AdsManager::PlacementOf returns for the
  // type.
  std::string placement;
  // The skin or card level the grant carries (set up as 3, 4 and 5 below), else 0.
  int number = 0;
};

// Built once, on the first call, and then shared by reference. A new offer needs a row here to be
// covered by the two tests that loop over the table.
const std::vector<Offer>& Offers() {
  static const std::vector<Offer> offers = {
      {"start value", [](AdsManager& a) { a.ShopButtonsRewardVideo("value"); },
       Type::ShopButtonValue, "Start Value Upgrade Button"},
      {"resell price", [](AdsManager& a) { a.ShopButtonsRewardVideo("resell"); },
       Type::ShopButtonResell, "Resell Price Upgrade Button"},
      {"sell multiplier", [](AdsManager& a) { a.SellMultiplierButton(); }, Type::SellMultiplier,
       "Sell Multiplier Button"},
      {"battle collect", [](AdsManager& a) { a.BattleCollectMultiplierButton(); },
       Type::BattleCollect, "Battle Winnings Multiplier Button"},
      {"locked card pick", [](AdsManager& a) { a.CharacterSelectRewardVideo(); },
       Type::CharacterSelect, "Locked Card Pick"},
      {"card level unlock", [](AdsManager& a) { a.CharacterLevelUnlockRewardVideo(); },
       Type::UnlockCardLevel, "Unlocked Card Level"},
      {"pack claim", [](AdsManager& a) { a.ClaimPackNewCharacterRewardVideo(); },
       Type::ClaimPackNewCharacter, "Card Claim From Pack"},
      {"extra battle card", [](AdsManager& a) { a.UnlockExtraBattleCardRewardVideo(); },
       Type::UnlockExtraBattleCard, "Unlock Extra Battle Card"},
      {"second pack", [](AdsManager& a) { a.OpenSecondPackRewardVideo(); }, Type::OpenSecondPack,
       "Open Second Pack"},
      {"coffer keys", [](AdsManager& a) { a.GetKeysRewardVideo(); }, Type::GetCofferKeys,
       "Get Coffer Keys"},
      {"hand skin", [](AdsManager& a) { a.UnlockHandSkinRewardVideo(); }, Type::UnlockHandSkin,
       "Unlock Hand Skin", 3},
      {"card back skin", [](AdsManager& a) { a.UnlockCardBackSkinRewardVideo(); },
       Type::UnlockCardBackSkin, "Unlock Card Back Skin", 4},
      {"upgrade gate", [](AdsManager& a) { a.UpgradeGateRewardVideo(); }, Type::UpgradeGate,
       "Door Upgrade", 5},
      {"start rv card", [](AdsManager& a) { a.StartRvStreamRewardVideo(); }, Type::StartRvStream,
       "Start Rv Card Unlock Reward"},
      {"tournament revive", [](AdsManager& a) { a.TournamentReviveRv(); }, Type::TournamentRevive,
       "Tournament Revive Rv"},
      {"card upgrade", [](AdsManager& a) { a.CardUpgradeRv(); }, Type::CardUpgrade,
       "Card Upgrade Rv"},
  };
  return offers;
}

// Three different numbers, so a grant that carried the wrong field would show. A hand skin grant
// has to report 3; a 4 would mean the card back number had been sent. Call it after Launch() and
// before the first request.
void WriteRewardNumbers(AdsManager& ads) {
  ads.handSkinNumber = 3;
  ads.cardBackSkinNumber = 4;
  ads.upgradeGateLinearLevel = 5;
}

// Runs the offers one after another on a single manager, so it also shows that a finished video
// leaves nothing behind that would disturb the next offer.
TEST_F(AdsTest, EveryOfferShowsItsVideoAndTheRewardPaysItsOwner) {
  AdsManager& ads = Launch();
  WriteRewardNumbers(ads);
  for (const Offer& offer : Offers()) {
    SCOPED_TRACE(offer.name);
    // Any value but 0 will do: the video has to bring it back to 0, which could not be seen if the
    // timer already stood there.
    game().timeSinceLastVideoAd = 40;
    offer.request(ads);
    EXPECT_EQ(ads.currentRv(), offer.type);
    EXPECT_TRUE(TakePaid().empty()) << "nothing is paid before the video";

    // With the fixture's zero latency and ads that finish by themselves, one frame covers showing
    // the video, ending it and paying.
    Step();
    EXPECT_EQ(TakeShown(), Lines{"rewarded " + offer.placement});
    EXPECT_EQ(TakePaid(), (std::vector<Paid>{{offer.type, true, offer.number}}));
    EXPECT_EQ(ads.currentRv(), Type::None);
    EXPECT_FALSE(ads.rvCurrentlyPlaying());
    EXPECT_EQ(game().timeSinceLastVideoAd, 0);
    EXPECT_EQ(AdsManager::PlacementOf(offer.type), offer.placement);
  }
}

TEST_F(AdsTest, SwitchedOffOffersPayAtOnceWithoutAVideo) {
  const std::vector<std::pair<const char*, std::function<void(AdsManager&)>>> switches = {
      {"all ads off", [](AdsManager& a) { a.AdsEnabled = false; }},
      {"rewarded ads off", [](AdsManager& a) { a.isRewardAdOn = false; }},
  };
  for (const auto& [what, switchOff] : switches) {
    // Launch() applies the switch before the manager's first frame, so each switch gets a launch
    // of its own.
    Fresh();
    AdsManager& ads = Launch(switchOff);
    WriteRewardNumbers(ads);
    for (const Offer& offer : Offers()) {
      SCOPED_TRACE(std::string(what) + ", " + offer.name);
      game().timeSinceLastVideoAd = 40;
      offer.request(ads);
      // Checked before Step(), which shows that the payment happens inside the request.
      // throughVideo is false here, so a receiver can tell the two paths apart.
      EXPECT_EQ(TakePaid(), (std::vector<Paid>{{offer.type, false, offer.number}}));
      Step();
      EXPECT_TRUE(TakeShown().empty());
      EXPECT_EQ(ads.currentRv(), Type::None);
      // An exact 40 after a frame also relies on nothing else in this world advancing the timer.
      EXPECT_EQ(game().timeSinceLastVideoAd, 40) << "only a watched video restarts the timer";
    }
    EXPECT_TRUE(TakeSpeeds().empty()) << "the upgrade gate does not stop the runner";
  }
}

TEST_F(AdsTest, UnknownShopButtonNameDoesNothing) {
  // With rewarded ads off, a recognised name would pay at once, so an empty paid list proves that
  // the name was ignored rather than left waiting for a video.
  AdsManager& ads = Launch([](AdsManager& a) { a.isRewardAdOn = false; });
  // Names are matched by exact case: "value" is a known button, "Value" is not.
  ads.ShopButtonsRewardVideo("Value");
  ads.ShopButtonsRewardVideo("");
  Step();
  EXPECT_TRUE(TakePaid().empty());
  EXPECT_TRUE(TakeShown().empty());
}

// The gate is the offer that touches the runner: speed 0 goes out with the request, and the
// restart speed comes with the reward. The paid number is 0 because WriteRewardNumbers() is not
// called here.
TEST_F(AdsTest, UpgradeGateStopsTheRunnerForTheVideoAndRestartsItWithTheReward) {
  AdsManager& ads = Launch();
  KeepAdsOnScreen();
  ads.UpgradeGateRewardVideo();
  // Read before Step(): the runner has to stand still already while the video is on its way.
  EXPECT_EQ(TakeSpeeds(), std::vector<float>{0});
  Step();
  network().FinishCurrentAd(true);
  EXPECT_EQ(TakePaid(), (std::vector<Paid>{{Type::UpgradeGate, true, 0}}));
  EXPECT_EQ(TakeSpeeds(), std::vector<float>{AdsManager::kRunnerSpeedAfterUpgradeGate});

  // Closed early: the runner stays stopped until the player touches the screen again.
  ads.UpgradeGateRewardVideo();
  Step();
  network().CloseEarly();
  EXPECT_TRUE(TakePaid().empty());
  // A single 0 is the stop from the second request. A restart on closing would add a second entry.
  EXPECT_EQ(TakeSpeeds(), std::vector<float>{0});
}

// There is one pending reward, not a queue. The second request overwrites SellMultiplier with
// GetCofferKeys, its own video is refused, and the first video then pays whatever is pending,
// which is the coffer keys.
TEST_F(AdsTest, TwoRequestsInARowPayTheSecondOnceWithTheFirstVideo) {
  AdsManager& ads = Launch();
  ads.SellMultiplierButton();
  ads.GetKeysRewardVideo();
  EXPECT_EQ(ads.currentRv(), Type::GetCofferKeys);
  Step();
  // The second request's refusal is reported ahead of the first one's video, so the lines stand in
  // the reverse of the order of asking.
  EXPECT_EQ(TakeShown(),
            (Lines{"rewarded Get Coffer Keys refused", "rewarded Sell Multiplier Button"}));
  EXPECT_EQ(TakePaid(), (std::vector<Paid>{{Type::GetCofferKeys, true, 0}}));
  // A few more frames would bring out a late second payment for the overwritten request.
  Step(3);
  EXPECT_TRUE(TakePaid().empty());
}

// Calls ShowRewardedVideo directly, past the offer methods that set the pending type. The video
// plays and ends normally, but with currentRv at None there is no receiver to pay.
TEST_F(AdsTest, RewardWithNothingPendingOnlyRestartsTheTimer) {
  AdsManager& ads = Launch();
  game().timeSinceLastVideoAd = 40;
  ads.ShowRewardedVideo("Free Video");
  Step();
  EXPECT_EQ(TakeShown(), Lines{"rewarded Free Video"});
  EXPECT_TRUE(TakePaid().empty());
  EXPECT_EQ(game().timeSinceLastVideoAd, 0);
}

TEST_F(AdsTest, VideoOnScreenBlocksOffersUntilItClosesWithOrWithoutReward) {
  AdsManager& ads = Launch();
  KeepAdsOnScreen();
  ads.SellMultiplierButton();
  EXPECT_FALSE(ads.rvCurrentlyPlaying()) << "not on screen before the network shows it";
  Step();
  EXPECT_TRUE(ads.rvCurrentlyPlaying());
  // Ignored as a whole while a video plays: had it been taken, the pending type would have changed
  // to CardUpgrade and the running video would pay the wrong reward.
  ads.CardUpgradeRv();
  EXPECT_EQ(ads.currentRv(), Type::SellMultiplier);

  network().CloseEarly();
  EXPECT_FALSE(ads.rvCurrentlyPlaying());
  EXPECT_EQ(ads.currentRv(), Type::SellMultiplier) << "the pending reward waits";
  EXPECT_TRUE(TakePaid().empty());

  // Closing early lifted the block, so this request goes through and replaces the waiting
  // SellMultiplier. That earlier reward is never paid.
  ads.GetKeysRewardVideo();
  Step();
  EXPECT_TRUE(ads.rvCurrentlyPlaying());
  network().FinishCurrentAd(true);
  EXPECT_FALSE(ads.rvCurrentlyPlaying());
  EXPECT_EQ(TakePaid(), (std::vector<Paid>{{Type::GetCofferKeys, true, 0}}));
}

TEST_F(AdsTest, OfferWithoutAReadyVideoIsHarmlessAndKeepsItsReward) {
  AdsManager& ads = Launch();
  // The latency has to come before UseUp(), since the network starts loading a replacement once an
  // ad is used. With the fixture's zero latency it would be ready again at once.
  SetLatency(1000);
  UseUp(false);
  ads.SellMultiplierButton();
  Step();
  EXPECT_EQ(TakeShown(), Lines{"rewarded Sell Multiplier Button refused"});
  EXPECT_TRUE(TakePaid().empty());
  EXPECT_EQ(ads.currentRv(), Type::SellMultiplier);
  EXPECT_FALSE(ads.rvCurrentlyPlaying());
}

// An ad is high value only if hva_ads, the setting for its format and a loaded high-value ad all
// agree; otherwise the standard ad is shown. The choice can be read from the placement, which
// gains " - High Value Ad". In the second row hvaRewards is false, so the interstitial has the
// suffix and the video does not.
TEST_F(AdsTest, HighValueAdsNeedBothSettingsAndAReadyAd) {
  struct Case {
    bool hvaAds, hvaInterstitial, hvaRewards, highValueReady;
    const char* interstitial;
    const char* rewarded;
  };
  const Case cases[] = {
      {true, true, true, true, "interstitial Moment - High Value Ad",
       "rewarded Get Coffer Keys - High Value Ad"},
      {true, true, false, true, "interstitial Moment - High Value Ad", "rewarded Get Coffer Keys"},
      {true, false, true, true, "interstitial Moment", "rewarded Get Coffer Keys - High Value Ad"},
      {false, true, true, true, "interstitial Moment", "rewarded Get Coffer Keys"},
      {true, true, true, false, "interstitial Moment", "rewarded Get Coffer Keys"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << c.hvaAds << c.hvaInterstitial << c.hvaRewards << c.highValueReady);
    Fresh();
    AdsManager& ads = Launch();
    if (!c.highValueReady) {
      SetLatency(1000);
      // Uses up the high-value pair and leaves the standard ads loaded, so the last row tests the
      // fallback instead of a refusal.
      UseUp(true);
    }
    game().hva_ads = c.hvaAds;
    game().hva_interstitial = c.hvaInterstitial;
    game().hva_rewards = c.hvaRewards;
    ads.ShowInterstitial("Moment");
    // Lets the interstitial come and go first, as a video asked for while another ad is on screen
    // would be refused.
    Step();
    ads.GetKeysRewardVideo();
    Step();
    EXPECT_EQ(TakeShown(), (Lines{c.interstitial, c.rewarded}));
    EXPECT_EQ(TakePaid(), (std::vector<Paid>{{Type::GetCofferKeys, true, 0}}));
  }
}

// The queries have to answer without showing anything. The interstitial query accepts a high-value
// ad when the settings allow one, so with only high-value ads loaded and the settings on, the last
// row expects true for the interstitial and false for the video.
TEST_F(AdsTest, QueriesFollowTheSwitchesAndTheReadyAds) {
  struct Case {
    const char* what;
    std::function<void(AdsManager&)> setUp;
    bool standardReady;
    bool hva;
    bool canShowInterstitial;
    bool canShowRewardedVideo;
  };
  const Case cases[] = {
      {"all on", {}, true, false, true, true},
      {"all ads off", [](AdsManager& a) { a.AdsEnabled = false; }, true, false, false, false},
      {"interstitials off", [](AdsManager& a) { a.isInterstitialAdOn = false; }, true, false, false,
       true},
      {"rewarded off", [](AdsManager& a) { a.isRewardAdOn = false; }, true, false, true, false},
      {"only high-value ads ready", {}, false, false, false, false},
      // The rewarded query never looks at the high-value video.
      {"only high-value ads ready, high value on", {}, false, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fresh();
    // An empty setUp is allowed: Launch() calls it only when it holds a function.
    AdsManager& ads = Launch(c.setUp);
    if (!c.standardReady) {
      SetLatency(1000);
      UseUp(false);
    }
    game().hva_ads = game().hva_interstitial = game().hva_rewards = c.hva;
    EXPECT_EQ(ads.CanShowInterstitial(), c.canShowInterstitial);
    EXPECT_EQ(ads.CanShowRewardedVideo(), c.canShowRewardedVideo);
    // The game reaches the query through this hook, so it must give the same answer as the
    // manager.
    EXPECT_EQ(Hooks().canShowInterstitial(), c.canShowInterstitial);
  }
}

// Switched off, the request leaves the timer alone. Switched on, the request itself restarts it,
// even when the network then refuses, so 40 drops to 0 without an ad being seen.
TEST_F(AdsTest, InterstitialRestartsTheTimerOnlyWhenSwitchedOn) {
  AdsManager& ads = Launch([](AdsManager& a) { a.isInterstitialAdOn = false; });
  game().timeSinceLastVideoAd = 40;
  ads.ShowInterstitial("Interstitial");
  Step();
  EXPECT_TRUE(TakeShown().empty());
  EXPECT_EQ(game().timeSinceLastVideoAd, 40);

  // Switched on but nothing ready: the request is refused and still counts as the last ad.
  ads.isInterstitialAdOn = true;
  SetLatency(1000);
  UseUp(false);
  game().timeSinceLastVideoAd = 40;
  ads.ShowInterstitial("Interstitial");
  Step();
  EXPECT_EQ(TakeShown(), Lines{"interstitial Interstitial refused"});
  EXPECT_EQ(game().timeSinceLastVideoAd, 0);
}

// The caller's action has to run exactly once on every way out: closed, refused or switched off. A
// flow that waits for it would otherwise hang or continue twice.
TEST_F(AdsTest, InterstitialCompletionRunsOnceWhenTheAdEndsOrCannotShow) {
  AdsManager& ads = Launch();
  KeepAdsOnScreen();
  int done = 0;
  ads.ShowInterstitial("Tournament Interstitial", [&done] { ++done; });
  Step();
  EXPECT_EQ(ads.interstitialPlacement(), "Tournament Interstitial");
  EXPECT_EQ(done, 0) << "not while the ad is on screen";
  // The action runs inside the close, without another frame, and the placement is cleared along
  // with it.
  network().CloseEarly();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(ads.interstitialPlacement(), "");
  ads.ShowInterstitial("Interstitial");
  Step();
  network().FinishCurrentAd(true);
  EXPECT_EQ(done, 1) << "a later interstitial does not run it again";

  // Another ad is on screen: this one is refused, and the game goes on.
  network().ShowRewarded("Video", false);
  Step();
  ads.ShowInterstitial("Battle Interstitial", [&done] { ++done; });
  Step();
  EXPECT_EQ(done, 2);

  ads.isInterstitialAdOn = false;
  ads.ShowInterstitial("Interstitial", [&done] { ++done; });
  EXPECT_EQ(done, 3) << "at once when interstitials are off";
}

// The refused request must run its own action and leave the stored one in place. Were there just
// one slot that the later request overwrote, the first caller would never hear back.
TEST_F(AdsTest, ASecondInterstitialWithAnActionKeepsTheFirstOnesAction) {
  AdsManager& ads = Launch();
  KeepAdsOnScreen();
  int first = 0, second = 0;
  ads.ShowInterstitial("Tournament Interstitial", [&first] { ++first; });
  Step();
  ads.ShowInterstitial("Battle Interstitial", [&second] { ++second; });
  Step();
  EXPECT_EQ(second, 1) << "refused at once while another interstitial is on screen";
  EXPECT_EQ(first, 0);
  network().CloseEarly();
  EXPECT_EQ(first, 1) << "the first caller still hears its ad close";
}

TEST_F(AdsTest, EndOfLevelShowsItsInterstitialThroughTheGameState) {
  Launch();
  // Puts the game on the first level that may show an interstitial, so the end-of-level rule lets
  // it through.
  game().levelNo = game().int_level_start;
  game().SetIsEol(true);
  Step();
  EXPECT_EQ(TakeShown(), Lines{"interstitial First Interstitial"});
}

// The network's banner and the strip that makes room for it in the game have to agree, so the
// switched-on half looks at both.
TEST_F(AdsTest, BannerShowsAtTheBottomWhileSwitchedOnUntilHidden) {
  AdsManager& ads = Launch();
  Step();
  auto* banner = world().FindObjectOfType<AdBanner>();
  ASSERT_NE(banner, nullptr);
  EXPECT_TRUE(network().IsBannerShowing());
  EXPECT_TRUE(banner->strip->activeSelf());
  ads.HideBanner();
  // The strip follows the banner on the next frame, not inside HideBanner().
  Step();
  EXPECT_FALSE(banner->strip->activeSelf());

  Fresh();
  Launch([](AdsManager& a) { a.isBannerAdOn = false; });
  Step(3);
  EXPECT_FALSE(network().IsBannerShowing());
}

TEST_F(AdsTest, LaterCopyDestroysItselfAndTheFirstKeepsServing) {
  AdsManager& first = Launch();
  SpawnAdsManager(world());
  // The extra copy is gone only after a frame, so the count of one below depends on this step.
  Step();
  EXPECT_EQ(AdsManager::instance.get(), &first);
  EXPECT_EQ(world().FindObjectsOfType<AdsManager>().size(), 1u);
  // A full round trip through the surviving manager shows that the copy's end did not cut its ties
  // to the network or the receivers.
  first.SellMultiplierButton();
  Step();
  EXPECT_EQ(TakePaid(), (std::vector<Paid>{{Type::SellMultiplier, true, 0}}));
}

TEST_F(AdsTest, DumpShowsReadinessThePendingRewardTheCountersAndThePacingTimer) {
  // A failed dump is reported through EXPECT_TRUE and gives a null JSON value, so the lookups
  // after it fail as ordinary mismatches instead of reading through an empty result.
  auto dumped = [this] {
    std::string error;
    auto dump = engine::DumpState(world(), "AdsManager", error);
    EXPECT_TRUE(dump) << error;
    return dump ? nlohmann::json::parse(dump->at("AdsManager").dump()) : nlohmann::json();
  };
  AdsManager& ads = Launch();
  engine::PlayerPrefs::SetInt(PrefKeys::kTotalNumberOfISWatched, 4);
  // 12.5 has an exact binary form, so the float can be compared with the double from the JSON
  // without a tolerance.
  game().timeSinceLastVideoAd = 12.5f;
  nlohmann::json part = dumped();
  EXPECT_EQ(part["switches"]["AdsEnabled"], true);
  EXPECT_EQ(part["interstitialReady"], true);
  EXPECT_EQ(part["rewardedReady"], true);
  EXPECT_EQ(part["canShowInterstitial"], true);
  EXPECT_EQ(part["canShowRewardedVideo"], true);
  EXPECT_EQ(part["currentRv"], "None");
  EXPECT_EQ(part["interstitialsWatched"], 4);
  EXPECT_EQ(part["rewardedVideosWatched"], 0);
  EXPECT_EQ(part["timeSinceLastVideoAd"], 12.5);

  KeepAdsOnScreen();
  ads.isInterstitialAdOn = false;
  ads.GetKeysRewardVideo();
  Step();
  part = dumped();
  EXPECT_EQ(part["canShowInterstitial"], false);
  EXPECT_EQ(part["currentRv"], RewardVideoTypeName(Type::GetCofferKeys));
  EXPECT_EQ(part["rvCurrentlyPlaying"], true);

  // The dump section must go away with its manager, or a later capture would read a destroyed
  // object. Do not use ads after this step.
  world().Destroy(ads.gameObject());
  Step();
  EXPECT_FALSE(engine::StateDump::Capture("AdsManager"));
}

}  // namespace
}  // namespace deckrunner::testing
