/*
 * Builds the rig's objects from checked content: the holder object, the camera beneath it and the
 * wind beneath the camera. The returned template can be run repeatedly, and each run creates a
 * fresh set of objects and copies the framings into a new CameraHolder.
 */
#include "runner/camera/camera_rig_template.h"

#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "runner/camera/camera_holder.h"
#include "runner/camera/camera_rig_content.h"

namespace deckrunner {
namespace {

engine::ParticleSystem& AddWind(engine::World& world, engine::Transform& camera,
                                const CameraRigContent::Wind& wind) {
  engine::GameObject& object = world.CreateObject("Wind Speed", &camera);
  object.transform().SetLocalPosition(wind.position);
  object.transform().SetLocalEulerAngles(wind.rotation);
  auto& particles = object.AddComponent<engine::ParticleSystem>();
  // Leaves the wind idle after spawning; once something starts it, looping keeps it going beyond
  // its duration of 1.
  particles.playOnAwake = false;
  particles.looping = true;
  particles.duration = 1;
  particles.rateOverTime = wind.rateOverTime;
  particles.startSpeed = wind.startSpeed;
  particles.startLifetime = wind.startLifetime;
  particles.startSize = wind.startSize;
  particles.startColor = wind.colour;
  particles.shape = engine::ParticleSystem::Shape::Cone;
  particles.shapeAngle = wind.shapeAngle;
  particles.shapeRadius = wind.shapeRadius;
  particles.endAlpha = 0;
  // Local space ties the streaks to the emitter, so they move along with the camera instead of
  // staying behind in the world.
  particles.simulationSpace = engine::ParticleSystem::SimulationSpace::Local;
  return particles;
}

}  // namespace

ObjectTemplate CameraRigTemplate(std::shared_ptr<const CameraRigContent> content) {
  // Capturing the shared pointer by value keeps the content alive for as long as the template
  // exists. The content must not be null, as it is read without a check.
  return [content](engine::World& world, engine::Transform* parent) -> engine::GameObject& {
    engine::World::SpawnScope scope(world);
    engine::GameObject& rig = world.CreateObject("Camera Holder", parent);
    rig.transform().SetLocalPosition(content->rigPosition);

    // The camera has to be a child of the rig, because the framings are local positions and angles
    // measured from it.
    engine::GameObject& view = world.CreateObject("Main Camera", &rig.transform());
    // CameraHolder's Awake searches for this tag when it has neither an assigned nor a main
    // camera.
    view.tag = "MainCamera";
    view.transform().SetLocalPosition(content->camera.position);
    view.transform().SetLocalEulerAngles(content->camera.rotation);
    auto& camera = view.AddComponent<engine::Camera>();
    camera.fieldOfView = content->camera.fieldOfView;
    camera.nearClipPlane = content->camera.nearClipPlane;
    camera.farClipPlane = content->camera.farClipPlane;

    auto& holder = rig.AddComponent<CameraHolder>();
    // Awake looks for a camera only if this is empty, and Start reads isFollowing to decide on
    // parenting, so both belong to the setup here.
    holder.mainCamera = camera;
    holder.isFollowing = content->isFollowing;
    holder.followingSmoothTime = content->followingSmoothTime;
    // The states are copied, so a stepCount advanced in one rig does not reach the shared content
    // or a later rig.
    holder.playingTransformState = content->playing;
    holder.playingTransformStateFurtherAway = content->playingFurtherAway;
    holder.isEolAvailable = content->isEolAvailable;
    holder.eolTransformState = content->eol;
    holder.isWinningAvailable = content->isWinningAvailable;
    holder.winningTransformState = content->winning;
    holder.isLosingAvailable = content->isLosingAvailable;
    holder.losingTransformState = content->losing;
    holder.isFightingAvailable = content->isFightingAvailable;
    holder.fightingTransformState = content->fighting;
    holder.windSpeed = AddWind(world, view.transform(), content->wind);
    return rig;
  };
}

}  // namespace deckrunner
