#pragma once

#include <filesystem>
#include <memory>
#include <optional>

#include "cards/card_content_loader.h"
#include "runner/course/course_content.h"

namespace deckrunner {

// The outcome of reading the course content: the content, or the first problem found.
struct CourseContentLoad {
  std::shared_ptr<const CourseContent> content;
  std::optional<CardContentError> error;

  explicit operator bool() const { return content != nullptr; }
};

// Length of the straight run-out added after the last authored anchor of a curved layout, so
// that the end zone and what follows it stand on a straight stretch of road.
inline constexpr float kCourseRunOutLength = 80.0f;

// Adds the run-out to a path whose anchors are all authored, anchors one spawn area apart.
void AddRunOut(CoursePathPlan& path, float spawnAreasDistance);

// Reads and checks layouts.json, first_courses.json and presets.json in `coursesDir`.
CourseContentLoad ReadCourseContent(const std::filesystem::path& coursesDir);

// Reads and checks the course content under `assetsDir`/courses. This is the start-up entry
// point: on an error the program reports the message and stops.
CourseContentLoad LoadCourseContent(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
