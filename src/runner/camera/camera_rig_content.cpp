/*
 * Turns the camera rig's JSON into a CameraRigContent, checking names and ranges as it reads.
 * ReadRig walks the document from the root and hands each part to its own reader. A ContentFailure
 * raised on the way ends the reading and is caught in the two public functions, so a load carries
 * either content or an error.
 */
#include "runner/camera/camera_rig_content.h"

#include "runner/gates/content_node.h"

namespace deckrunner {
namespace {

constexpr float kLongestSmoothTime = 1000;

// A state's steps: `minimumSteps` or more, each with a position, a rotation, a smooth time and,
// unless the state takes its field of view from camera_zoom, a field of view.
CameraHolder::CameraTransformStates ReadState(const ContentNode& node, const std::string& name,
                                              std::size_t minimumSteps, bool ownFieldOfView) {
  // The name is what the state dump later shows. stepCount stays 0, so the state starts on its
  // first step.
  CameraHolder::CameraTransformStates state;
  state.cameraState = name;
  auto steps = node.Field("steps").Items();
  // The callers ask for at least one step, so the lists that CameraHolder clamps its step into are
  // not empty.
  if (steps.size() < minimumSteps)
    node.Field("steps").Fail("must hold at least " + std::to_string(minimumSteps) + " steps");
  for (const ContentNode& step : steps) {
    if (ownFieldOfView) {
      step.OnlyFields({"position", "rotation", "fieldOfView", "smoothTime"});
      state.fieldOfViewSteps.push_back(step.Field("fieldOfView").Number(1, 179));
    } else {
      // Tested before the general field check so that the message can point to camera_zoom. The
      // field of view list stays empty here, which TargetFraming allows for the playing states.
      if (step.Has("fieldOfView"))
        step.Field("fieldOfView").Fail("is not used: the playing field of view is camera_zoom");
      step.OnlyFields({"position", "rotation", "smoothTime"});
    }
    // Each step adds one entry to each list it uses, so those lists keep the same length and share
    // an index.
    state.positionSteps.push_back(step.Field("position").Vector());
    state.rotationSteps.push_back(step.Field("rotation").Vector());
    state.smoothTimes.push_back(step.Field("smoothTime").Number(0, kLongestSmoothTime));
  }
  return state;
}

// An end-of-level state: whether the rig frames it, and its steps.
CameraHolder::CameraTransformStates ReadOptionalState(const ContentNode& states,
                                                      const std::string& name,
                                                      std::size_t minimumSteps, bool& available) {
  ContentNode node = states.Field(name);
  node.OnlyFields({"available", "steps"});
  // The flag does not excuse the steps: a state marked unavailable must still hold its minimum of
  // valid ones.
  available = node.Field("available").Bool();
  return ReadState(node, name, minimumSteps, true);
}

void ReadStartingView(const ContentNode& node, CameraRigContent::StartingView& view) {
  node.OnlyFields({"position", "rotation", "fieldOfView", "nearClipPlane", "farClipPlane"});
  view.position = node.Field("position").Vector();
  view.rotation = node.Field("rotation").Vector();
  view.fieldOfView = node.Field("fieldOfView").Number(1, 179);
  view.nearClipPlane = node.Field("nearClipPlane").Number(0.01f, 100);
  view.farClipPlane = node.Field("farClipPlane").Number(1, 100000);
  // The two ranges overlap, so each value can pass alone while the pair is impossible: near 50 and
  // far 20 are both in range and fail here. Equal planes fail too.
  if (view.farClipPlane <= view.nearClipPlane)
    node.Field("farClipPlane").Fail("must be beyond nearClipPlane");
}

void ReadWind(const ContentNode& node, CameraRigContent::Wind& wind) {
  node.OnlyFields({"position", "rotation", "rateOverTime", "startSpeed", "startLifetime",
                   "startSize", "colour", "shapeAngle", "shapeRadius"});
  wind.position = node.Field("position").Vector();
  wind.rotation = node.Field("rotation").Vector();
  wind.rateOverTime = node.Field("rateOverTime").Number(0, 1000);
  wind.startSpeed = node.Field("startSpeed").Number(0, 1000);
  // Lifetime and size must be above zero, whereas a rate or speed of 0 is accepted.
  wind.startLifetime = node.Field("startLifetime").Number(0.01f, 60);
  wind.startSize = node.Field("startSize").Number(0.001f, 100);
  wind.colour = node.Field("colour").Colour();
  wind.shapeAngle = node.Field("shapeAngle").Number(0, 90);
  wind.shapeRadius = node.Field("shapeRadius").Number(0, 100);
}

std::shared_ptr<CameraRigContent> ReadRig(const ContentNode& root) {
  root.OnlyFields(
      {"isFollowing", "followingSmoothTime", "rigPosition", "camera", "states", "wind"});
  // Filled in step by step but returned only when complete; a failure part way drops the whole
  // rig.
  auto rig = std::make_shared<CameraRigContent>();
  rig->isFollowing = root.Field("isFollowing").Bool();
  rig->followingSmoothTime = root.Field("followingSmoothTime").Number(0, kLongestSmoothTime);
  rig->rigPosition = root.Field("rigPosition").Vector();
  ReadStartingView(root.Field("camera"), rig->camera);

  ContentNode states = root.Field("states");
  states.OnlyFields({"playing", "playingFurtherAway", "eol", "winning", "losing", "fighting"});
  // These two have no available flag, because TargetFraming uses them whenever the game is
  // playing.
  for (const char* name : {"playing", "playingFurtherAway"})
    states.Field(name).OnlyFields({"steps"});
  rig->playing = ReadState(states.Field("playing"), "playing", 1, false);
  rig->playingFurtherAway =
      ReadState(states.Field("playingFurtherAway"), "playingFurtherAway", 1, false);
  rig->eol = ReadOptionalState(states, "eol", 1, rig->isEolAvailable);
  rig->winning = ReadOptionalState(states, "winning", 1, rig->isWinningAvailable);
  rig->losing = ReadOptionalState(states, "losing", 1, rig->isLosingAvailable);
  // Five steps give the steps 0 to 4 a framing each. With fewer, the clamp in CameraHolder would
  // silently repeat the last one.
  rig->fighting = ReadOptionalState(states, "fighting", kFightingSteps, rig->isFightingAvailable);
  ReadWind(root.Field("wind"), rig->wind);
  return rig;
}

}  // namespace

// Catches only ContentFailure; an exception of another type passes on to the caller.
CameraRigLoad ParseCameraRig(const nlohmann::json& document, const std::string& fileName) {
  try {
    return {ReadRig(ContentNode(fileName, "", document)), std::nullopt};
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  }
}

CameraRigLoad LoadCameraRig(const std::filesystem::path& assetsDir) {
  const std::filesystem::path path = assetsDir / "camera" / kCameraRigFile;
  // ParseCameraRig turns its own failures into an error, so this catch is for those raised while
  // the file is read, before parsing begins.
  try {
    return ParseCameraRig(ReadContentJson(path), path.string());
  } catch (const ContentFailure& failure) {
    return {nullptr, failure.error};
  }
}

}  // namespace deckrunner
