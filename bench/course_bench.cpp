// Building a course at the start of a level: a late generated course (course level 20) laid along
// its curved path, with the game's own gates, collectables, obstacles and end zone, and reading
// the course content at start-up.
#include <benchmark/benchmark.h>

#include "core/game_manager.h"
#include "end_of_level/end_zone_template.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"
#include "runner/course/course_content_loader.h"
#include "runner/course/course_controller.h"
#include "runner/course/course_parts.h"
#include "runner/course/course_templates.h"

namespace {

using namespace deckrunner;

void GenerateCurvedCourse(benchmark::State& state) {
  engine::Log::SetQuiet(true);
  engine::World world;
  {
    engine::World::SpawnScope scope(world);
    auto& game = world.CreateObject("Game Manager").AddComponent<GameManager>();
    game.levelNo = 30;
    game.curve_courses = true;
    game.end_rv_upgrade = true;
    game.spikes_obstacles = true;
    game.jump_obstacles = true;
  }
  CourseContentLoad content = LoadCourseContent(DR_ASSETS_DIR);
  if (!content) {
    state.SkipWithError(content.error->Message().c_str());
    return;
  }
  CourseParts parts = StandardCourseParts();
  parts.eol = EndZoneTemplate();
  const ObjectTemplate course = GeneratedCourseTemplate(content.content, parts);
  std::uint64_t seed = 1;
  for (auto _ : state) {
    engine::Random::Seed(seed++);
    engine::GameObject& root = course(world, nullptr);
    CourseController::instance->LevelGeneration(20, 5000);
    if (!CourseController::instance->IsCurved()) state.SkipWithError("the course is not curved");
    state.PauseTiming();
    world.DestroyImmediate(root);
    state.ResumeTiming();
  }
}
BENCHMARK(GenerateCurvedCourse)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly();

void ReadCourseContent(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(LoadCourseContent(DR_ASSETS_DIR));
}
BENCHMARK(ReadCourseContent)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
