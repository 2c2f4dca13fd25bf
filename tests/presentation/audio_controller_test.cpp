/*
 * Plays effects by name through the real controller and audio module, with a recording device in
 * place of real output. The fixture installs the device, adds the game manager and spawns the
 * controller, and each test then calls PlaySFX. Results are read in three places: the clips held
 * by the device, the module's history of requests and the number of audio sources on the
 * controller's object. Stepping frames lets the clips run out.
 */
#include "presentation/audio_controller.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "presentation/audio_controller_template.h"

namespace deckrunner {
namespace {

// A device that keeps what plays on which channel; a sound on "any free channel" takes the
// lowest free one above the reserved channels.
class ChannelDevice : public engine::AudioDevice {
 public:
  int PlayEffect(const std::string& clip, int channel, float, bool) override {
    if (channel < 0) {
      channel = kOwnChannels;
      while (playing.count(channel)) ++channel;
    }
    // A clip on an occupied channel replaces the one there, which is how a cut-off sound drops out
    // of Heard().
    playing[channel] = clip;
    return channel;
  }
  // A negative channel stops everything.
  void StopChannel(int channel) override {
    if (channel < 0)
      playing.clear();
    else
      playing.erase(channel);
  }
  void SetMuted(bool) override {}
  bool IsPlaying(int channel) const override { return playing.count(channel) > 0; }

  // The map is sorted by channel, so the clips come out in channel order and tests can compare
  // whole lists.
  std::vector<std::string> Heard() const {
    std::vector<std::string> clips;
    for (const auto& [channel, clip] : playing) clips.push_back(clip);
    return clips;
  }
  std::map<int, std::string> playing;
};

class AudioControllerTest : public testing::CoreTest {
 protected:
  void SetUp() override {
    CoreTest::SetUp();
    auto device = std::make_unique<ChannelDevice>();
    // The plain pointer is taken before ownership moves to the audio module, which keeps the
    // device for the tests to look into.
    device_ = device.get();
    world().Module<engine::Audio>().SetDevice(std::move(device));
    game_ = &AddGameManager();
    controller_ = &SpawnAudioController(world());
    Step();
  }
  AudioController& controller() { return *controller_; }
  ChannelDevice& device() { return *device_; }
  // The shared source counts too, so the resting value is 1 and each burst effect adds one while
  // it lasts.
  std::size_t Sources() const {
    return controller_->gameObject().GetComponents<engine::AudioSource>().size();
  }
  std::size_t Asked() { return world().Module<engine::Audio>().history().size(); }

  GameManager* game_ = nullptr;

 private:
  ChannelDevice* device_ = nullptr;
  AudioController* controller_ = nullptr;
};

// Effects marked true get a source of their own; the others reuse sfxSource, so the count stays
// the same and its clip changes.
TEST_F(AudioControllerTest, EveryNamedEffectPlaysItsClipOnItsKindOfChannel) {
  struct Case {
    const char* name;
    bool ownSource;
  } cases[] = {
      {"card spin", false},         {"card keep", false},  {"bad gate", false},
      {"Cash SFX", false},          {"Gem SFX", false},    {"Battle Deck Drawing", true},
      {"Battle Card Merge", false}, {"Battle Hit", false}, {"Fight Start", false},
      {"Fight Spawn", true},        {"Fight Hit", true},   {"Glass Break", true},
  };
  for (const Case& c : cases) {
    const std::size_t sources = Sources();
    controller().PlaySFX(c.name);
    ASSERT_FALSE(world().Module<engine::Audio>().history().empty());
    EXPECT_EQ(world().Module<engine::Audio>().history().back().clip, c.name);
    EXPECT_EQ(Sources(), sources + (c.ownSource ? 1 : 0)) << c.name;
    if (!c.ownSource) {
      EXPECT_EQ(controller().sfxSource->clip, c.name);
    }
  }
}

TEST_F(AudioControllerTest, ASharedEffectCutsThePreviousOneOff) {
  controller().PlaySFX("Cash SFX");
  EXPECT_THAT(device().Heard(), ::testing::ElementsAre("Cash SFX"));
  controller().PlaySFX("Gem SFX");
  EXPECT_THAT(device().Heard(), ::testing::ElementsAre("Gem SFX"));
  EXPECT_TRUE(controller().sfxSource->isPlaying());
}

TEST_F(AudioControllerTest, BurstEffectsOverlapAndTheirSourcesGoWhenTheClipEnds) {
  controller().PlaySFX("Battle Hit");
  for (int i = 0; i < 3; ++i) controller().PlaySFX("Fight Hit");
  EXPECT_THAT(device().Heard(),
              ::testing::ElementsAre("Battle Hit", "Fight Hit", "Fight Hit", "Fight Hit"));
  // The shared source and one for each of the three hits.
  EXPECT_EQ(Sources(), 4u);
  // Fight Hit lasts 0.15 s.
  Step(6);
  // At 60 frames a second, six frames are 0.1 s, short of the 0.15 s clip; four more make about
  // 0.167 s and the three sources go.
  EXPECT_EQ(Sources(), 4u);
  Step(4);
  EXPECT_EQ(Sources(), 1u);
  // The device gives the channel of a finished hit to the next sound; removing the hit's source
  // afterwards leaves that sound alone.
  device().playing.clear();
  controller().PlaySFX("Fight Hit");
  Step(4);
  // Emptying the map frees the hit's channel, so Glass Break gets the same number while the hit's
  // source still exists.
  device().playing.clear();
  controller().PlaySFX("Glass Break");
  Step(6);
  // Ten frames after the hit its source is gone, leaving the shared one and that of Glass Break.
  EXPECT_EQ(Sources(), 2u);
  EXPECT_THAT(device().Heard(), ::testing::ElementsAre("Glass Break"));
}

// Case and a trailing space both matter. A name that matches nothing must neither request a sound
// nor leave a source behind.
TEST_F(AudioControllerTest, NamesMatchExactly) {
  for (const char* name : {"cash sfx", "CARD SPIN", "Cash SFX ", "Fight hit", "", "Victory"}) {
    const std::size_t asked = Asked();
    const std::size_t sources = Sources();
    controller().PlaySFX(name);
    EXPECT_EQ(Asked(), asked) << '"' << name << '"';
    EXPECT_EQ(Sources(), sources) << '"' << name << '"';
  }
}

TEST_F(AudioControllerTest, NothingPlaysWithSoundOff) {
  game_->SoundButton();
  for (const char* name : {"Cash SFX", "Fight Hit", "Glass Break"}) controller().PlaySFX(name);
  EXPECT_EQ(Asked(), 0u);
  // With sound off, even burst effects create no source.
  EXPECT_EQ(Sources(), 1u);
  game_->SoundButton();
  controller().PlaySFX("Fight Hit");
  EXPECT_EQ(Sources(), 2u);
}

TEST_F(AudioControllerTest, TheFirstControllerStaysAcrossScenes) {
  // The reference stays valid across the load because this controller's object survives it; the
  // one spawned by the new scene gives way.
  AudioController& first = controller();
  world().RegisterScene("Next", [](engine::World& w) { SpawnAudioController(w); });
  world().LoadScene("Next");
  Step(2);
  EXPECT_EQ(AudioController::instance.get(), &first);
  EXPECT_EQ(world().FindObjectsOfType<AudioController>().size(), 1u);
}

}  // namespace
}  // namespace deckrunner
