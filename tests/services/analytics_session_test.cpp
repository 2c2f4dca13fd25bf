/*
 * Plays whole launches of the game on one data folder and checks which analytics events go out and
 * which counts stay in the preferences. A test launches on a chosen day, drains the events with
 * Take, and ends the run with Quit, which saves the progress and relaunches. Session number,
 * retention day and ad totals carry over from run to run, so the steps inside a test depend on
 * their order. Take before an action discards the launch events, leaving just those the action
 * causes.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "analytics_fixture.h"
#include "core/preference_keys.h"
#include "platform/storage/player_prefs.h"

namespace deckrunner {
namespace {

using engine::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

class AnalyticsSession : public testing::AnalyticsTest {
 protected:
  // Days count from 1: Day(1) is the install day itself and Day(10) is nine days later.
  std::int64_t Day(int n) const { return kFirstDay + (n - 1) * kDay; }
  std::string LastDate() const { return PlayerPrefs::GetString(Analytics::KEY_LAST_DATE_TIME); }
  // The default of -1 tells a key that was never written from a stored day 0.
  int RetentionDay() const { return PlayerPrefs::GetInt(Analytics::KEY_RETENTION_DAY, -1); }
  GameManager& game() { return *GameManager::instance; }
};

// The retention day counts launches on a later day than the last counted one, not calendar days
// since install. Days 1, 10, 11 and 12 therefore give 0, 1, 2 and 3, and of these only 1 and 3
// send a retention event.
TEST_F(AnalyticsSession, SessionsAndRetentionDaysAcrossLaunches) {
  LaunchAndStep(Day(1));
  EXPECT_THAT(Take(), ElementsAre("design GameLaunched = 0", "design Session:1:Started = 0"));
  EXPECT_EQ(LastDate(), std::to_string(Day(1)));
  EXPECT_EQ(RetentionDay(), 0);
  // The run lasted just the two frames of LaunchAndStep, about 0.033 seconds. Line prints 17
  // significant digits, so only the start of the text is compared.
  EXPECT_THAT(Quit(), ElementsAre(StartsWith("design Session:1:Played = 0.03")));

  // A second start on the same day is no new retention day.
  LaunchAndStep(Day(1));
  EXPECT_THAT(Take(), ElementsAre("design Session:2:Started = 0"));
  EXPECT_EQ(RetentionDay(), 0);
  Quit();

  // Back on day 10 after install: the first day counted after the install day.
  LaunchAndStep(Day(10));
  // The order between the session event and the retention pair is left open here; only the set of
  // events matters.
  EXPECT_THAT(Take(), UnorderedElementsAre("design Session:3:Started = 0",
                                           "attribution Retention_D1", "design Retention_D1"));
  EXPECT_EQ(LastDate(), std::to_string(Day(10)));
  EXPECT_EQ(RetentionDay(), 1);
  Quit();

  LaunchAndStep(Day(11));
  EXPECT_THAT(Take(), ElementsAre("design Session:4:Started = 0"));
  EXPECT_EQ(RetentionDay(), 2);
  Quit();
  LaunchAndStep(Day(12));
  EXPECT_THAT(Take(), UnorderedElementsAre("design Session:5:Started = 0",
                                           "attribution Retention_D3", "design Retention_D3"));
  Quit();

  // A clock set back counts nothing and keeps the last counted day.
  LaunchAndStep(Day(11));
  EXPECT_THAT(Take(), ElementsAre("design Session:6:Started = 0"));
  // Day 11 is earlier than the stored day 12, so both the count and the date stay as they were.
  // Storing the earlier date would let day 12 be counted a second time.
  EXPECT_EQ(RetentionDay(), 3);
  EXPECT_EQ(LastDate(), std::to_string(Day(12)));
}

// An unreadable date makes the launch count as the first one: the stored retention day 4 is
// replaced by 0 and today's date is written. With a readable date of the day before, 4 goes on to
// 5.
TEST_F(AnalyticsSession, AStoredDateThatIsNoNumberCountsAsNone) {
  struct Case {
    const char* what;
    std::function<void()> store;
    int retentionDay;
  } cases[] = {
      {"a word", [] { PlayerPrefs::SetString(Analytics::KEY_LAST_DATE_TIME, "yesterday"); }, 0},
      {"empty", [] { PlayerPrefs::SetString(Analytics::KEY_LAST_DATE_TIME, ""); }, 0},
      {"a fraction", [] { PlayerPrefs::SetString(Analytics::KEY_LAST_DATE_TIME, "6.3e17"); }, 0},
      {"too big",
       [] { PlayerPrefs::SetString(Analytics::KEY_LAST_DATE_TIME, "99999999999999999999"); }, 0},
      {"a number stored as such", [] { PlayerPrefs::SetInt(Analytics::KEY_LAST_DATE_TIME, 5); }, 0},
      {"digits with blanks around them",
       [this] {
         // Blanks around the digits still parse, so this is a real earlier day and the count moves
         // on.
         PlayerPrefs::SetString(Analytics::KEY_LAST_DATE_TIME, " " + std::to_string(Day(1)) + "\n");
       },
       5},
  };
  for (const Case& c : cases) {
    Fresh();
    PlayerPrefs::SetInt(Analytics::KEY_RETENTION_DAY, 4);
    c.store();
    // The log may already hold the message from an earlier case, so the search below starts at
    // this position.
    const std::size_t logBefore = log().size();
    LaunchAndStep(Day(2));
    EXPECT_EQ(LastDate(), std::to_string(Day(2))) << c.what;
    EXPECT_EQ(RetentionDay(), c.retentionDay) << c.what;
    // The message must appear in exactly the cases that reset the count, and must be absent for
    // the readable date.
    EXPECT_EQ(log().find("is not a date", logBefore) != std::string::npos, c.retentionDay == 0)
        << c.what << "\n"
        << log();
    // Neither the reset to 0 nor the step to 5 sends a retention event.
    for (const auto& line : Take()) EXPECT_EQ(line.find("Retention_D"), std::string::npos);
  }
}

// Session numbers are counted up to 100. The launch that reaches 100 still sends its Started
// event, but no Played event follows, and later launches leave the number at 100 and send nothing.
TEST_F(AnalyticsSession, OfflineTimeAndTheLastCountedSession) {
  LaunchAndStep(Day(1));
  // Both values reach the next launch through the save that Quit makes.
  game().sessionNo = 99;
  game().offlineSessionTime = 12.5f;
  Quit();

  LaunchAndStep(Day(1));
  EXPECT_THAT(Take(), ElementsAre("design Session:100:Started = 12.5"));
  // The offline time goes out as the value of the Started event and is then cleared, so it is not
  // reported twice.
  EXPECT_EQ(game().offlineSessionTime, 0);
  EXPECT_THAT(Quit(), IsEmpty());

  LaunchAndStep(Day(1));
  EXPECT_EQ(game().sessionNo, 100);
  EXPECT_THAT(Take(), IsEmpty());
  EXPECT_THAT(Quit(), IsEmpty());
}

// The first pause sends the Played event. Resuming does not arm it again, so neither the second
// pause nor quitting adds another.
TEST_F(AnalyticsSession, OnePlayedEventPerRunOfTheApp) {
  LaunchAndStep(Day(1));
  Take();
  world().SetApplicationPaused(true);
  world().SetApplicationPaused(false);
  Step();
  world().SetApplicationPaused(true);
  EXPECT_THAT(Take(), ElementsAre(StartsWith("design Session:1:Played = ")));
  EXPECT_THAT(Quit(), IsEmpty());
}

TEST_F(AnalyticsSession, FocusLossSendsTheLongestSessionMilestoneOnce) {
  LaunchAndStep(Day(1));
  Take();
  Step(1);
  // One step of 25 minutes passes several marks at once; only the longest one, 20, is sent when
  // the app is paused.
  world().Step(25 * 60);
  world().SetApplicationPaused(true);
  EXPECT_THAT(Take(), ElementsAre("attribution Session_time_20", "design Session_time_20",
                                  StartsWith("design Session:1:Played = 1500.")));
  // The run is now at about 31 minutes, which reaches the 30 mark. The second pause in a row finds
  // it already sent.
  world().Step(6 * 60);
  world().SetApplicationPaused(true);
  world().SetApplicationPaused(true);
  EXPECT_THAT(Take(), ElementsAre("attribution Session_time_30", "design Session_time_30"));
  Quit();

  // The shorter milestones were never passed at a focus loss: they are still to come.
  LaunchAndStep(Day(1));
  Take();
  world().Step(6 * 60);
  Analytics::instance->OnApplicationFocus(false);
  world().Step(20 * 60);
  Analytics::instance->OnApplicationFocus(false);
  Analytics::instance->OnApplicationFocus(true);
  // At 6 minutes the 5 mark goes out. At 26 minutes the longest mark passed is 20, which the
  // earlier run has sent, so nothing follows; gaining focus sends nothing either.
  EXPECT_THAT(Take(), ElementsAre("attribution Session_time_5", "design Session_time_5"));
}

// Totals are kept in the preferences, and events go out only when a total lands on a milestone.
// The first rewarded ad is silent and the second sends RV_watched_2, while the first interstitial
// already sends its event.
TEST_F(AnalyticsSession, AdsWatchedSinceInstall) {
  LaunchAndStep(Day(1));
  Take();
  engine::AdService& ads = engine::Services::Ads();
  ads.rewardedEarned.Invoke("Door Upgrade");
  EXPECT_THAT(Take(), IsEmpty());
  ads.rewardedEarned.Invoke("Door Upgrade");
  ads.interstitialClosed.Invoke("Interstitial");
  EXPECT_THAT(Take(), ElementsAre("attribution RV_watched_2", "design RV_watched_2",
                                  "attribution IS_watched_1", "design IS_watched_1"));
  Quit();

  LaunchAndStep(Day(1));
  Take();
  engine::AdService& later = engine::Services::Ads();
  for (int i = 0; i < 3; ++i) later.rewardedEarned.Invoke("Multiplier Button");
  later.interstitialClosed.Invoke("Interstitial");
  // The totals continue from the last run: 2 + 3 rewarded ads pass 3 and 4 silently and reach 5,
  // and 1 + 1 interstitials reach 2.
  EXPECT_THAT(Take(), ElementsAre("attribution RV_watched_5", "design RV_watched_5",
                                  "attribution IS_watched_2", "design IS_watched_2"));
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalNumberOfRvsWatched), 5);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalNumberOfISWatched), 2);
}

// A preferences file edited by hand may hold any count: the count stays at the top of the range.
TEST_F(AnalyticsSession, CountsAtTheTopOfTheRangeStayThere) {
  constexpr int kMax = std::numeric_limits<int>::max();
  // With yesterday stored, this launch would normally raise the retention day, so all three
  // counters are asked to go past the largest int. A plain increment there would be signed
  // overflow.
  PlayerPrefs::SetString(Analytics::KEY_LAST_DATE_TIME, std::to_string(Day(1)));
  PlayerPrefs::SetInt(Analytics::KEY_RETENTION_DAY, kMax);
  PlayerPrefs::SetInt(PrefKeys::kTotalNumberOfRvsWatched, kMax);
  PlayerPrefs::SetInt(PrefKeys::kTotalNumberOfISWatched, kMax);
  LaunchAndStep(Day(2));
  engine::AdService& ads = engine::Services::Ads();
  ads.rewardedEarned.Invoke("Door Upgrade");
  ads.interstitialClosed.Invoke("Interstitial");
  EXPECT_EQ(RetentionDay(), kMax);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalNumberOfRvsWatched), kMax);
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalNumberOfISWatched), kMax);
  for (const auto& line : Take()) EXPECT_EQ(line.find("attribution"), std::string::npos) << line;
}

// An attribution event is sent together with a design event of the same name. A preference made of
// "AttributionEvent_" and the name marks it as sent, so a repeat is dropped in the same run and
// after a relaunch.
TEST_F(AnalyticsSession, AttributionEventsOncePerInstall) {
  LaunchAndStep(Day(1));
  Take();
  Analytics::instance->TrackAttributionEvent("Session_time_5");
  Analytics::instance->TrackAttributionEvent("Session_time_5");
  EXPECT_THAT(Take(), ElementsAre("attribution Session_time_5", "design Session_time_5"));
  EXPECT_EQ(PlayerPrefs::GetInt("AttributionEvent_Session_time_5"), 1);
  Quit();
  LaunchAndStep(Day(1));
  Take();
  Analytics::instance->TrackAttributionEvent("Session_time_5");
  EXPECT_THAT(Take(), IsEmpty());
}

TEST_F(AnalyticsSession, ListenersGoWithTheComponent) {
  LaunchAndStep(Day(1));
  engine::AdService& ads = engine::Services::Ads();
  // The ad service may have other listeners, so the test compares counts before and after rather
  // than expecting zero.
  const std::size_t rewardListeners = ads.rewardedEarned.Count();
  world().Destroy(Analytics::instance->gameObject());
  Step();
  EXPECT_EQ(ads.rewardedEarned.Count(), rewardListeners - 1);
  ads.rewardedEarned.Invoke("Door Upgrade");
  // A total of 0 shows that the invoke no longer reached the destroyed component.
  EXPECT_EQ(PlayerPrefs::GetInt(PrefKeys::kTotalNumberOfRvsWatched), 0);
}

}  // namespace
}  // namespace deckrunner
