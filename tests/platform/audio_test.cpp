/*
 * Checks how the audio module records, mutes and forwards clips, and how audio sources use its
 * channels. Each test makes its own World and takes the Audio module from it; two of them install
 * a fake device that writes into a Log owned by the test. The device itself is moved into the
 * module, so the Log is the test's view of what reached it. Comparing that Log with the module's
 * own history separates what was asked for from what was heard.
 */
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/world.h"

namespace engine {
namespace {

// A device that knows a few clips and keeps what plays on which channel.
class FakeDevice : public AudioDevice {
 public:
  struct Log {
    std::vector<std::string> played;
    std::vector<int> stopped;
    bool muted = false;
  };
  explicit FakeDevice(Log& log) : log_(log) {}
  int PlayEffect(const std::string& clip, int channel, float, bool) override {
    if (clip == "unknown") return -1;
    // A negative channel asks the device to choose. Its numbers start at kOwnChannels and only
    // rise, so they stay clear of the range below that, which sources reserve.
    if (channel < 0) channel = nextFree_++;
    channels_[channel] = clip;
    log_.played.push_back(clip);
    return channel;
  }
  void StopChannel(int channel) override {
    log_.stopped.push_back(channel);
    // A negative channel here stops everything, while for PlayEffect it means any channel.
    if (channel < 0)
      channels_.clear();
    else
      channels_.erase(channel);
  }
  void SetMuted(bool muted) override { log_.muted = muted; }
  bool IsPlaying(int channel) const override { return channels_.count(channel) > 0; }

 private:
  Log& log_;
  std::map<int, std::string> channels_;
  int nextFree_ = kOwnChannels;
};

TEST(Audio, RecordsEverythingAndPlaysOnlyWhenHeard) {
  World world;
  Audio& audio = world.Module<Audio>();
  // Without a device the record still shows what the game asked for.
  EXPECT_EQ(audio.Play("card spin"), -1);
  FakeDevice::Log log;
  // Muting comes before the device is installed, so the next check proves that the module passes
  // on its current state.
  audio.SetMuted(true);
  audio.SetDevice(std::make_unique<FakeDevice>(log));
  EXPECT_TRUE(log.muted);  // a new device takes the current switch
  world.Step(0.02f);
  // A muted call returns -1 and is kept from the device, yet it still enters the history, with its
  // volume of 2 cut to 1.
  EXPECT_EQ(audio.Play("bad gate", -1, 2.0f), -1);
  audio.SetMuted(false);
  EXPECT_FALSE(log.muted);
  EXPECT_GE(audio.Play("Gem SFX", 3), 0);
  EXPECT_EQ(audio.Play("unknown"), -1);
  EXPECT_EQ(log.played, (std::vector<std::string>{"Gem SFX"}));

  // The four are "card spin" without a device, "bad gate" while muted, "Gem SFX", and "unknown",
  // which the device refused.
  ASSERT_EQ(audio.history().size(), 4u);
  const Audio::Played& muted = audio.history()[1];
  EXPECT_EQ(muted.clip, "bad gate");
  EXPECT_TRUE(muted.muted);
  EXPECT_FLOAT_EQ(muted.volume, 1.0f);  // clamped
  EXPECT_EQ(muted.frame, 1);
  EXPECT_EQ(audio.history()[2].channel, 3);
  EXPECT_EQ(audio.CountPlayed("Gem SFX"), 1u);
  EXPECT_TRUE(audio.IsPlaying(3));
  audio.Stop(3);
  EXPECT_FALSE(audio.IsPlaying(3));
  audio.ClearHistory();
  EXPECT_TRUE(audio.history().empty());
  // Clearing the history leaves the running total alone.
  EXPECT_EQ(audio.totalPlayed(), 4);
}

TEST(Audio, HistoryKeepsTheLatest) {
  World world;
  Audio& audio = world.Module<Audio>();
  for (std::size_t i = 0; i < Audio::kHistoryLimit + 10; ++i)
    audio.Play("tick " + std::to_string(i));
  EXPECT_EQ(audio.history().size(), Audio::kHistoryLimit);
  // Ten clips beyond the limit push out "tick 0" to "tick 9".
  EXPECT_EQ(audio.history().front().clip, "tick 10");
  EXPECT_EQ(audio.totalPlayed(), static_cast<long>(Audio::kHistoryLimit + 10));
}

TEST(Audio, SourcesOwnChannelsSharedChannelsAndMute) {
  World world;
  Audio& audio = world.Module<Audio>();
  FakeDevice::Log log;
  audio.SetDevice(std::make_unique<FakeDevice>(log));

  AudioSource& music = world.CreateObject("Music").AddComponent<AudioSource>();
  music.clip = "theme";
  music.loop = true;
  AudioSource& shared = world.CreateObject("Coins").AddComponent<AudioSource>();
  shared.ownChannel = false;
  shared.clip = "coin";
  music.Play();
  shared.Play();
  EXPECT_GE(music.channel(), 0);
  EXPECT_LT(music.channel(), AudioDevice::kOwnChannels);
  EXPECT_EQ(shared.channel(), -1);
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(shared.isPlaying());
  EXPECT_TRUE(audio.history()[0].loop);

  music.PlayOneShot("whoosh");  // leaves the music alone
  EXPECT_TRUE(music.isPlaying());
  // The history keeps the channel asked for, not the one the device chose, which is never negative
  // for a known clip.
  EXPECT_EQ(audio.history().back().channel, -1);

  music.gameObject().SetActive(false);  // a switched-off source falls silent
  EXPECT_FALSE(music.isPlaying());
  shared.Stop();
  EXPECT_FALSE(shared.isPlaying());

  shared.mute = true;
  shared.Play();
  EXPECT_FALSE(shared.isPlaying());
  EXPECT_EQ(log.played.back(), "whoosh");

  // Channels of their own run out; later sources share.
  for (int i = 1; i < AudioDevice::kOwnChannels; ++i) EXPECT_GE(audio.ReserveChannel(), 0);
  // The music holds one channel and the loop took the other kOwnChannels - 1.
  EXPECT_EQ(audio.ReserveChannel(), -1);
}

TEST(Audio, PlayOnAwakeWaitsForTheFirstFrame) {
  World world;
  AudioSource& s = world.CreateObject("Ambience").AddComponent<AudioSource>();
  s.clip = "wind";
  s.playOnAwake = true;
  // playOnAwake is set after the component was added, so starting must wait for a frame to see it.
  EXPECT_EQ(world.Module<Audio>().CountPlayed("wind"), 0u);
  world.Step(0.02f);
  EXPECT_EQ(world.Module<Audio>().CountPlayed("wind"), 1u);
}

}  // namespace
}  // namespace engine
