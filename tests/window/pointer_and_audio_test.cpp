/*
 * Checks the parts around the window that need no drawing: pointer and key translation, PNG files,
 * synthesised effects and the audio device. The pointer tests build SDL events by hand and feed
 * them to a tracker in order; the tracker remembers what is held down, so the result of an event
 * depends on those before it. The audio test likewise runs as one sequence on one device, with
 * later checks relying on channels started earlier.
 */
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/sdl/key_map.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/pointer_tracker.h"
#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sound_synth.h"

namespace window_test {
namespace {

using engine::PixelSize;
using engine::PointerEvent;
using Kind = PointerEvent::Kind;

// SDL_Event is a union, so the type decides which member is filled: motion for a move, button for
// a press or release. The button argument has no effect on a move.
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// SDL gives touch positions as fractions of the window from 0 to 1, with y down, unlike the
// mouse's window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// A high-DPI window: 540x960 in window coordinates, 1080x1920 pixels to draw on.
const PixelSize kWindow{540, 960}, kDrawable{1080, 1920};

TEST(PointerTracker, MouseIsFingerZeroInDrawablePixelsFromTheBottomLeft) {
  engine::PointerTracker t;
  EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEMOTION, 5, 5), kWindow, kDrawable))
      << "hovering is no touch";
  auto down = t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 20), kWindow, kDrawable);
  ASSERT_TRUE(down);
  EXPECT_EQ(down->kind, Kind::Down);
  EXPECT_EQ(down->finger, 0);
  // The drawable is twice the window each way and y is flipped: x = 10 * 2 = 20, y = 1920 - 20 * 2
  // = 1880.
  EXPECT_EQ(down->position, (engine::Vec2{20, 1880}));
  auto move = t.Translate(Mouse(SDL_MOUSEMOTION, 270, 480), kWindow, kDrawable);
  ASSERT_TRUE(move);
  EXPECT_EQ(move->kind, Kind::Move);
  EXPECT_EQ(move->position, (engine::Vec2{540, 960}));
  EXPECT_FALSE(
      t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, 0, SDL_BUTTON_RIGHT), kWindow, kDrawable));
  EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 1, 1, SDL_TOUCH_MOUSEID), kWindow, kDrawable))
      << "mouse events made up from touches are not a second pointer";
  // The left button is still held here, so this also shows that the ignored right button and
  // touch-made press did not disturb its state.
  auto up = t.Translate(Mouse(SDL_MOUSEBUTTONUP, 270, 480), kWindow, kDrawable);
  ASSERT_TRUE(up);
  EXPECT_EQ(up->kind, Kind::Up);
  EXPECT_FALSE(t.Translate(Mouse(SDL_MOUSEBUTTONUP, 270, 480), kWindow, kDrawable))
      << "no second release";
}

TEST(PointerTracker, TouchesTakeTheLowestFreeIndexAndCancelTogether) {
  engine::PointerTracker t;
  struct Step {
    SDL_Event event;
    std::optional<Kind> kind;
    // Only compared when an event is expected; the 0 beside nullopt means nothing.
    int finger;
  };
  // Order matters: lifting 7001 frees index 0 while 7002 keeps 1, so the mouse gets 0 and 7003 has
  // to take 2.
  const Step steps[] = {
      {Finger(SDL_FINGERDOWN, 7001, 0.5f, 0.5f), Kind::Down, 0},
      {Finger(SDL_FINGERDOWN, 7002, 0.1f, 0.9f), Kind::Down, 1},
      {Finger(SDL_FINGERDOWN, 7002, 0.1f, 0.9f), std::nullopt, 0},  // already down
      {Finger(SDL_FINGERMOTION, 7001, 0.6f, 0.5f), Kind::Move, 0},
      {Finger(SDL_FINGERUP, 7001, 0.6f, 0.5f), Kind::Up, 0},
      {Finger(SDL_FINGERMOTION, 7001, 0.6f, 0.5f), std::nullopt, 0},  // lifted
      {Mouse(SDL_MOUSEBUTTONDOWN, 1, 1), Kind::Down, 0},              // the mouse takes the free 0
      {Finger(SDL_FINGERDOWN, 7003, 0.2f, 0.2f), Kind::Down, 2},
  };
  for (std::size_t i = 0; i < std::size(steps); ++i) {
    auto e = t.Translate(steps[i].event, kWindow, kDrawable);
    ASSERT_EQ(e.has_value(), steps[i].kind.has_value()) << "step " << i;
    if (!e) continue;
    EXPECT_EQ(e->kind, *steps[i].kind) << "step " << i;
    EXPECT_EQ(e->finger, steps[i].finger) << "step " << i;
  }
  // Finger 7002 kept its index through the steps above. Its position is x = 0.25 * 1080 = 270 and
  // y = (1 - 0.75) * 1920 = 480; these fractions are exact in binary, so plain equality works.
  auto second = Finger(SDL_FINGERMOTION, 7002, 0.25f, 0.75f);
  EXPECT_EQ(t.Translate(second, kWindow, kDrawable)->position, (engine::Vec2{270, 480}));
  auto cancelled = t.CancelAll();
  // The three still down are the mouse (0), 7002 (1) and 7003 (2).
  EXPECT_EQ(cancelled.size(), 3u);
  EXPECT_EQ(t.activeCount(), 0);
}

TEST(KeyMap, DeveloperKeysMapAndOthersAreIgnored) {
  EXPECT_EQ(engine::KeyFromSdl(SDLK_a), engine::Key::A);
  EXPECT_EQ(engine::KeyFromSdl(SDLK_z), engine::Key::Z);
  EXPECT_EQ(engine::KeyFromSdl(SDLK_7), engine::Key::Alpha7);
  EXPECT_EQ(engine::KeyFromSdl(SDLK_F12), engine::Key::F12);
  // The keypad's Enter shares a key with the main one, so callers need not test for both.
  EXPECT_EQ(engine::KeyFromSdl(SDLK_KP_ENTER), engine::Key::Return);
  EXPECT_EQ(engine::KeyFromSdl(SDLK_LSHIFT), engine::Key::LeftShift);
  EXPECT_EQ(engine::KeyFromSdl(SDLK_CAPSLOCK), engine::Key::None);
}

TEST(Png, RoundTripsAndRefusesWhatItCannotWrite) {
  const auto file = std::filesystem::path(DR_TEST_OUTPUT_DIR) / "round_trip.png";
  // Four RGBA pixels, 16 bytes. Red, green, blue and a pixel of unequal channels make a swapped
  // channel, row or column show up after reading back.
  std::vector<std::uint8_t> pixels = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 255};
  std::string error;
  ASSERT_TRUE(engine::WritePng(file, 2, 2, pixels, error)) << error;
  int w = 0, h = 0;
  std::vector<std::uint8_t> back;
  ASSERT_TRUE(engine::ReadPng(file, w, h, back, error)) << error;
  EXPECT_EQ(w, 2);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(back, pixels);
  // A 3 by 2 picture needs 24 bytes and only 16 are given.
  EXPECT_FALSE(engine::WritePng(file, 3, 2, pixels, error)) << "pixels do not match the size";
  EXPECT_FALSE(engine::WritePng("/no/such/folder/x.png", 2, 2, pixels, error));
  // The message must name the path, so that a failed write can be traced to its file.
  EXPECT_NE(error.find("/no/such/folder/x.png"), std::string::npos);
  EXPECT_FALSE(engine::ReadPng(std::filesystem::path(DR_TEST_OUTPUT_DIR) / "missing.png", w, h,
                               back, error));
}

TEST(SoundSynth, EveryGameEffectSoundsAndOtherNamesDoNot) {
  for (const char* name : {"card spin", "card keep", "bad gate", "Cash SFX", "Gem SFX",
                           "Battle Deck Drawing", "Battle Card Merge", "Battle Hit", "Fight Start",
                           "Fight Spawn", "Fight Hit", "Glass Break"}) {
    auto samples = engine::SynthesiseEffect(name, 22050);
    // More than 22050 / 20 = 1102 samples, about 50 ms, so a stub of a sound fails. The assertion
    // also stops an unknown name, which gives an empty result, from reaching the peak check.
    ASSERT_GT(samples.size(), 22050u / 20) << name;
    int peak = 0;
    for (auto s : samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 3000) << name;
  }
  // Names are matched by case: "Cash SFX" above gives sound, this spelling gives none.
  EXPECT_TRUE(engine::SynthesiseEffect("cash sfx", 22050).empty());
}

// Runs with SDL's dummy audio driver, which plays in real time without a sound card.
TEST(SdlAudioDevice, SharedAndOwnChannelsMuteAndStop) {
  std::string error;
  auto device = engine::SdlAudioDevice::Open({}, error);
  ASSERT_TRUE(device) << error;
  const int own = 3;
  // Looping, so that a slow machine cannot let an effect end before it is looked at.
  EXPECT_EQ(device->PlayEffect("Fight Hit", own, 1, true), own);
  std::vector<int> overlapping;
  for (int i = 0; i < 3; ++i) overlapping.push_back(device->PlayEffect("Fight Hit", -1, 1, true));
  for (int c : overlapping) {
    EXPECT_GE(c, engine::AudioDevice::kOwnChannels) << "free channels come after the own ones";
    EXPECT_TRUE(device->IsPlaying(c));
  }
  EXPECT_NE(overlapping[0], overlapping[1]);
  EXPECT_NE(overlapping[1], overlapping[2]);
  EXPECT_EQ(device->PlayEffect("Gem SFX", own, 0.5f, true), own)
      << "replaces what the channel played";
  // A result of -1 means nothing was started, here for an unknown effect and next for a channel
  // number out of range.
  EXPECT_EQ(device->PlayEffect("no such effect", -1, 1, false), -1);
  EXPECT_EQ(device->PlayEffect("Gem SFX", 999, 1, false), -1);
  device->SetMuted(true);
  EXPECT_TRUE(device->IsPlaying(own)) << "muting silences without stopping";
  device->StopChannel(own);
  EXPECT_FALSE(device->IsPlaying(own));
  // Here -1 stands for all channels, so the looping effects, which would never end by themselves,
  // must all have stopped.
  device->StopChannel(-1);
  for (int c : overlapping) EXPECT_FALSE(device->IsPlaying(c));
}

}  // namespace
}  // namespace window_test
