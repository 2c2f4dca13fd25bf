/*
 * Checks the camera rig's authored JSON from three sides: that the shipped file loads, that
 * damaged content is refused with the exact place named, and that the built rig frames the road
 * well. The loader returns either content or an error with file, entry and problem. The first
 * tests work on content alone; the last two build the rig in a world through the fixture and
 * measure the resulting camera.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "camera_rig_fixture.h"
#include "platform/render/particle_system.h"

namespace deckrunner::testing {
namespace {

using nlohmann::json;

// Parses the file anew on each call, so callers may change the result freely.
json AuthoredRig() {
  std::ifstream in(std::string(DR_ASSETS_DIR) + "/camera/camera_rig.json");
  return json::parse(in);
}

TEST(CameraRigContent, AuthoredRigLoadsWithEveryFraming) {
  CameraRigLoad load = LoadCameraRig(DR_ASSETS_DIR);
  ASSERT_TRUE(load) << load.error->Message();
  const CameraRigContent& rig = *load.content;
  EXPECT_GE(rig.playing.positionSteps.size(), 2u);
  // The same angle setting selects a step in either list, so both must have the same length.
  EXPECT_EQ(rig.playing.positionSteps.size(), rig.playingFurtherAway.positionSteps.size());
  // Exactly the number the fight uses, whereas the playing framings only need at least two.
  EXPECT_EQ(rig.fighting.positionSteps.size(), static_cast<std::size_t>(kFightingSteps));
  EXPECT_TRUE(rig.isEolAvailable && rig.isWinningAvailable && rig.isLosingAvailable &&
              rig.isFightingAvailable);
}

TEST(CameraRigContent, BrokenRigNamesThePlaceAndTheProblem) {
  struct Case {
    // Does one kind of damage to an otherwise valid document, so that the reported entry can come
    // from nothing else.
    std::function<void(json&)> breakIt;
    // The path to the fault, with dots between names and indexes in brackets. A missing or
    // misspelt key is named by its own path, as "states.winning.availble" shows.
    std::string entry;
    // A part of the message. A playing step may not set its own field of view, since the
    // camera_zoom setting decides it there; the other states must give one from 1 to 179.
    std::string problem;
  };
  const Case cases[] = {
      {[](json& j) { j.erase("wind"); }, "wind", "is missing"},
      {[](json& j) { j["states"]["fighting"]["steps"].erase(4); }, "states.fighting.steps",
       "at least 5"},
      {[](json& j) { j["states"]["playing"]["steps"][1]["fieldOfView"] = 60; },
       "states.playing.steps[1].fieldOfView", "camera_zoom"},
      {[](json& j) { j["states"]["eol"]["steps"][0]["fieldOfView"] = 0; },
       "states.eol.steps[0].fieldOfView", "from 1 to 179"},
      {[](json& j) {
         j["states"]["losing"]["steps"][0]["position"] = json::array({1, 2});
       },
       "states.losing.steps[0].position", "three numbers"},
      {[](json& j) { j["states"]["winning"]["availble"] = true; }, "states.winning.availble",
       "not a known field"},
      {[](json& j) {
         // Both planes are changed so that far, 20, lies in front of near, 50. The error is placed
         // on the far plane.
         j["camera"]["nearClipPlane"] = 50;
         j["camera"]["farClipPlane"] = 20;
       },
       "camera.farClipPlane", "beyond"},
      {[](json& j) { j["wind"]["colour"] = "white"; }, "wind.colour", "#rrggbb"},
  };
  for (const Case& c : cases) {
    // A fresh copy for every case, or the damage of one would carry over into the next.
    json document = AuthoredRig();
    c.breakIt(document);
    CameraRigLoad load = ParseCameraRig(document, "camera_rig.json");
    ASSERT_FALSE(load) << c.entry;
    EXPECT_EQ(load.error->file, "camera_rig.json");
    EXPECT_EQ(load.error->entry, c.entry);
    EXPECT_NE(load.error->problem.find(c.problem), std::string::npos) << load.error->problem;
  }
}

TEST(CameraRigContent, MissingOrUnreadableFileIsAnError) {
  const auto folder = std::filesystem::temp_directory_path() / "deckrunner-camera-content";
  std::filesystem::create_directories(folder / "camera");
  // The folder itself does not exist, which must come back as an error rather than an exception.
  EXPECT_FALSE(LoadCameraRig(folder / "nowhere"));
  // The text breaks off after a key, so the file opens but cannot be parsed. The temporary stream
  // has closed before the load below reads it.
  std::ofstream(folder / "camera" / "camera_rig.json") << "{ \"isFollowing\": ";
  CameraRigLoad load = LoadCameraRig(folder);
  ASSERT_FALSE(load);
  EXPECT_NE(load.error->problem.find("JSON"), std::string::npos);
  std::filesystem::remove_all(folder);
}

TEST_F(CameraRigTest, TemplateBuildsTheRigItsCameraAndAStillWind) {
  CameraRigLoad load = LoadCameraRig(DR_ASSETS_DIR);
  ASSERT_TRUE(load);
  CameraHolder& holder = Ready(load.content);
  EXPECT_EQ(CameraHolder::instance.get(), &holder);
  ASSERT_TRUE(holder.mainCamera);
  EXPECT_EQ(engine::Camera::main(), holder.mainCamera.get());
  EXPECT_EQ(holder.mainCamera->transform().parent(), &holder.transform());
  EXPECT_EQ(holder.mainCamera->fieldOfView, load.content->camera.fieldOfView);
  ASSERT_TRUE(holder.windSpeed);
  // The wind exists from the start but must not blow until something plays it.
  EXPECT_FALSE(holder.windSpeed->isPlaying());
  // Started, the wind blows at the camera: its streaks move towards the lens.
  holder.windSpeed->Play();
  Step(10);
  // Ten frames should have produced streaks; without one, taking the front particle below would be
  // undefined.
  ASSERT_GT(holder.windSpeed->particleCount(), 0);
  const engine::Transform& view = holder.mainCamera->transform();
  const engine::Transform& wind = holder.windSpeed->transform();
  const auto& particle = holder.windSpeed->particles().front();
  // The particle's velocity is in the wind's own space. It is turned into world space and then
  // into the camera's, where z points forward, so a negative z comes towards the lens.
  const engine::Vec3 velocity =
      view.InverseTransformDirection(wind.TransformDirection(particle.velocity));
  EXPECT_LT(velocity.z, 0);
}

// The playing framings as a player sees them on a portrait phone: the card held at the hands
// (one unit above the road) in the lower third, and a gate 20 units ahead on the screen above it.
TEST_F(CameraRigTest, AuthoredPlayingFramingsShowTheCardLowAndTheRoadAhead) {
  CameraRigLoad load = LoadCameraRig(DR_ASSETS_DIR);
  ASSERT_TRUE(load);
  CameraHolder& holder = Ready(load.content);
  game().playingState = PlayingState::Playing;
  engine::Camera& camera = View(holder);
  for (bool furtherAway : {false, true}) {
    const auto& state =
        furtherAway ? holder.playingTransformStateFurtherAway : holder.playingTransformState;
    // The angle setting is an index into the steps, so the loop covers every authored framing of
    // both distances.
    for (int angle = 0; angle < static_cast<int>(state.positionSteps.size()); ++angle) {
      game().camera_further_away = furtherAway;
      game().camera_angle = angle;
      // The camera eases towards a new framing instead of jumping. The rig is not rebuilt between
      // angles, so it needs time to settle before it is measured.
      PhysicsSteps(200);
      const float height = static_cast<float>(camera.pixelHeight());
      const float width = static_cast<float>(camera.pixelWidth());
      // Screen y counts up from the bottom edge, so a value below a third of the height is the
      // lower third.
      const engine::Vec3 card = camera.WorldToScreenPoint({0, 1, 0});
      const engine::Vec3 gate = camera.WorldToScreenPoint({0, 1, 20});
      EXPECT_LT(card.y, height / 3) << furtherAway << " " << angle;
      EXPECT_GT(card.y, height / 10) << furtherAway << " " << angle;
      // Within one pixel of the middle: no framing may shift the card sideways.
      EXPECT_NEAR(card.x, width / 2, 1) << furtherAway << " " << angle;
      EXPECT_GT(gate.y, height / 2) << furtherAway << " " << angle;
      // Leaves the top 15 percent of the screen free above the gate.
      EXPECT_LT(gate.y, height * 0.85f) << furtherAway << " " << angle;
    }
  }
}

}  // namespace
}  // namespace deckrunner::testing
