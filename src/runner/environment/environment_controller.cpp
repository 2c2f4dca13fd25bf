#include "runner/environment/environment_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "platform/render/render_settings.h"
#include "platform/script/state_dump.h"
#include "runner/course/course_controller.h"

namespace deckrunner {

engine::Ref<EnvironmentController> EnvironmentController::instance;

namespace {

constexpr const char* kDumpName = "EnvironmentController";

// On a curved course the road bends away from the straight line the decoration is scattered
// along; an item that would stand on it moves sideways until it is as far from the road's middle
// as the theme keeps its decoration on a straight course.
engine::Vec3 ClearOfTheRoad(engine::Vec3 at, float clearance) {
  const CourseController* course = CourseController::instance.get();
  if (!course || !course->IsCurved() || clearance <= 0) return at;
  for (int attempt = 0; attempt < 3; ++attempt) {
    const float offset = course->LateralOffset(at);
    if (std::abs(offset) >= clearance) break;
    // How the offset changes with x here (the road's normal may point either way).
    const float slope = course->LateralOffset(at + engine::Vec3{1, 0, 0}) - offset;
    if (std::abs(slope) < 0.2f) break;
    const float wanted = offset < 0 ? -clearance : clearance;
    at.x += (wanted - offset) / slope;
  }
  return at;
}

std::string Hex(engine::Color c) {
  auto byte = [](float v) { return static_cast<int>(std::lround(engine::Clamp01(v) * 255)); };
  char text[10];
  std::snprintf(text, sizeof text, "#%02x%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  return text;
}

}  // namespace

void EnvironmentController::Awake() {
  instance = engine::Ref<EnvironmentController>(*this);
  engine::StateDump::Register(kDumpName, [] {
    const EnvironmentController* controller = instance.get();
    return controller ? controller->Describe() : nlohmann::json::object();
  });
}

void EnvironmentController::OnDestroy() {
  if (instance.get() != this) return;
  instance.reset();
  engine::StateDump::Unregister(kDumpName);
}

nlohmann::json EnvironmentController::Describe() const {
  nlohmann::json part = nlohmann::json::object();
  const auto type = static_cast<std::size_t>(environmentType);
  part["environmentType"] = type < environments.size()
                                ? nlohmann::json(environments[type].environmentName)
                                : nlohmann::json(static_cast<int>(environmentType));
  const bool shown = _shownTheme >= 0 && _shownTheme < static_cast<int>(environments.size());
  part["shown"] =
      shown ? nlohmann::json(environments[static_cast<std::size_t>(_shownTheme)].environmentName)
            : nlohmann::json();
  int decoration = 0;
  if (environmentHolder)
    for (const engine::GameObject* child : environmentHolder->transform().children())
      decoration += child->isDestroyed() ? 0 : 1;
  part["decoration"] = decoration;
  if (groundMaterial) part["groundColor"] = Hex(groundMaterial->color);
  if (groundFrameMaterial) part["groundFrameColor"] = Hex(groundFrameMaterial->color);
  return part;
}

void EnvironmentController::OnDisable() {
  if (groundMaterial) groundMaterial->color = kResetGroundColor;
  if (groundFrameMaterial) groundFrameMaterial->color = kResetGroundFrameColor;
}

void EnvironmentController::SpawnEnvironment() {
  const auto index = static_cast<std::size_t>(environmentType);
  if (index >= environments.size()) {
    engine::Log::Warning("scenery: no theme " + std::to_string(index) + " among " +
                         std::to_string(environments.size()) +
                         " themes; the scenery stays as it is");
    return;
  }
  // The decoration on show is put away only after the new one stands, so that a theme shown
  // again is built anew the first time and reused from then on.
  _pool.BeginChange();
  DestroyOthers(environmentHolder);
  DestroyOthers(backdropHolder);
  _shownTheme = static_cast<int>(index);
  const Environments& theme = environments[index];
  {
    engine::World::SpawnScope scope(world());
    if (theme.backdrop && backdropHolder)
      _pool.Take(world(), _shownTheme, DecorationPool::kBackdrop, theme.backdrop,
                 backdropHolder->transform());
    if (environmentHolder) Scatter(_shownTheme, environmentHolder->transform());
  }
  _pool.PutAwayOutgoing(Spares());
  ShowSkyFogAndGround(theme);
}

void EnvironmentController::PrepareThemes(const std::vector<EnvironmentType>& themes) {
  engine::World::SpawnScope scope(world());
  std::size_t mostShown = 0;
  for (const Environments& theme : environments)
    mostShown = std::max(mostShown, static_cast<std::size_t>(theme.spawnableItemsAmount) + 1);
  _pool.Reserve(mostShown);
  for (EnvironmentType type : themes) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= environments.size()) continue;
    const Environments& theme = environments[index];
    const int themeIndex = static_cast<int>(index);
    if (theme.backdrop)
      _pool.Prepare(world(), themeIndex, DecorationPool::kBackdrop, theme.backdrop, Spares(), 1);
    const auto& items = theme.spawnableItems;
    if (items.empty() || theme.spawnableItemsAmount < 1) continue;
    if (theme.spawnableItemsAmount == 1) {
      _pool.Prepare(world(), themeIndex, 0, items.front(), Spares(), 1);
      continue;
    }
    // Each item is drawn at random for every place: its count in a scatter is binomial. The mean
    // and three spreads above it cover all but about one scatter in a thousand; a rarer one builds
    // the few it lacks then.
    const double places = 2.0 * (theme.spawnableItemsAmount / 2);
    const double chance = 1.0 / static_cast<double>(items.size());
    const double mean = places * chance;
    const auto count = static_cast<std::size_t>(
        std::min(places, std::ceil(mean + 3 * std::sqrt(mean * (1 - chance)))));
    for (std::size_t item = 0; item < items.size(); ++item)
      _pool.Prepare(world(), themeIndex, static_cast<int>(item), items[item], Spares(), count);
  }
}

void EnvironmentController::PrepareThemesOverFrames(std::vector<EnvironmentType> themes) {
  if (!themes.empty()) StartRoutine(PrepareOneThemeAFrame(std::move(themes)));
}

engine::Routine EnvironmentController::PrepareOneThemeAFrame(std::vector<EnvironmentType> themes) {
  for (EnvironmentType type : themes) {
    co_await engine::NextFrame{};
    PrepareThemes({type});
  }
}

void EnvironmentController::DestroyOthers(const engine::Ref<engine::GameObject>& holder) {
  if (!holder) return;
  const std::vector<engine::GameObject*>& children = holder->transform().children();
  // Usually everything there came from the pool; only when more stands there is it searched.
  const auto standing =
      std::count_if(children.begin(), children.end(),
                    [](const engine::GameObject* c) { return !c->isDestroyed(); });
  if (static_cast<std::size_t>(standing) <= _pool.OutgoingUnder(holder->transform())) return;
  const std::vector<engine::GameObject*> copy = children;
  for (engine::GameObject* child : copy)
    if (!child->isDestroyed() && !_pool.Owns(*child)) world().Destroy(*child);
}

engine::Transform& EnvironmentController::Spares() {
  if (engine::GameObject* spares = _spares.get()) return spares->transform();
  engine::GameObject& spares = world().CreateObject("Decoration Spares", &transform());
  spares.SetActive(false);
  _spares = engine::Ref<engine::GameObject>(spares);
  return spares.transform();
}

void EnvironmentController::Scatter(int themeIndex, engine::Transform& holder) {
  const Environments& theme = environments[static_cast<std::size_t>(themeIndex)];
  const int amount = theme.spawnableItemsAmount;
  const auto& items = theme.spawnableItems;
  if (items.empty()) return;
  if (amount == 1) {
    _pool.Take(world(), themeIndex, 0, items.front(), holder);
    return;
  }
  if (amount < 2) return;
  const engine::Vec3 lo = theme.minSpawnableItemsPosition;
  const engine::Vec3 hi = theme.maxSpawnableItemsPosition;
  const int perSide = amount / 2;
  const int count = static_cast<int>(items.size());
  // Right side first, then the mirror image on the left; within a side the first item stands at
  // z = 0 and each later one a step further along the road.
  for (float side : {1.0f, -1.0f}) {
    for (int j = 0; j < perSide; ++j) {
      const int item = engine::Random::Range(0, count);
      const float x = engine::Random::Range(side * lo.x, side * hi.x);
      const float y = engine::Random::Range(lo.y, hi.y);
      const float z =
          engine::Random::Range(lo.z * static_cast<float>(j), hi.z * static_cast<float>(j));
      _pool.Take(world(), themeIndex, item, items[static_cast<std::size_t>(item)], holder)
          .transform()
          .SetPosition(ClearOfTheRoad({x, y, z}, lo.x));
    }
  }
}

void EnvironmentController::ShowSkyFogAndGround(const Environments& theme) {
  auto& settings = world().Module<engine::RenderSettings>();
  settings.skybox = theme.skyboxes;
  settings.fogColor = theme.fogColors;
  if (groundMaterial) groundMaterial->color = theme.groundColor;
  if (groundFrameMaterial) groundFrameMaterial->color = theme.groundFrameColor;
}

}  // namespace deckrunner
