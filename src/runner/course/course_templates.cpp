/*
 * Wraps course content in templates that build nothing until they are called. Each template shares
 * ownership of the content and points at its own plan inside it, so the plans are not copied and
 * stay valid as long as the template does. The generated course nests this: spawning its root
 * fills the controller with further layout templates, whereas the authored lists give one template
 * per course. The overloads without parts use the standard ones.
 */
#include "runner/course/course_templates.h"

#include <utility>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "runner/course/authored_course.h"
#include "runner/course/course_controller.h"
#include "runner/course/course_layout_template.h"

namespace deckrunner {
namespace {

using Content = std::shared_ptr<const CourseContent>;

// The values are matched by position, so their order must follow the fields of CourseGeometry.
CourseGeometry GeometryOf(const CourseContent& content) {
  return {content.spawnAreasDistance, content.roadWidth};
}

// A layout template keeps its content alive and takes the road materials when it is spawned, so
// that the scenery's shared materials are used once the scenery exists.
ObjectTemplate LayoutTemplate(Content content, const CourseLayoutPlan& layout,
                              const CourseParts& parts) {
  // The layout is held as a plain pointer, so it must be an element of this same content, which
  // the captured shared pointer keeps alive.
  return
      [content, layout = &layout, ground = parts.groundMaterial, frame = parts.groundFrameMaterial](
          engine::World& world, engine::Transform* parent) -> engine::GameObject& {
        return SpawnCourseLayout(world, parent, *layout, GeometryOf(*content),
                                 CourseRoadMaterials(ground, frame));
      };
}

std::vector<ObjectTemplate> AuthoredTemplates(Content content,
                                              const std::vector<AuthoredCoursePlan>& courses,
                                              const CourseParts& parts, AuthoredCourseUse use) {
  std::vector<ObjectTemplate> templates;
  // The courses must belong to the content as well, since each template keeps only a pointer to
  // its course. The parts are copied into every template.
  for (const AuthoredCoursePlan& course : courses)
    templates.push_back(
        [content, course = &course, parts, use](engine::World& world,
                                                engine::Transform* parent) -> engine::GameObject& {
          return SpawnAuthoredCourse(world, parent, *course, GeometryOf(*content), parts, use);
        });
  return templates;
}

}  // namespace

// The content must not be null, but it is first read when the template is spawned, so a null would
// only show up then.
ObjectTemplate GeneratedCourseTemplate(Content content, CourseParts parts) {
  return [content, parts = std::move(parts)](engine::World& world,
                                             engine::Transform* parent) -> engine::GameObject& {
    engine::World::SpawnScope scope(world);
    auto& root = world.CreateObject("Course", parent);
    auto& controller = root.AddComponent<CourseController>();
    ApplyCourseParts(controller, parts);
    controller.spawnAreasDistance = content->spawnAreasDistance;
    // The layouts receive the parts again because ApplyCourseParts does not pass on the road
    // materials. The content is shared with them too, so the controller's lists stay usable after
    // this template is gone. Their order follows the content.
    for (const CourseLayoutPlan& layout : content->coursesLevels)
      controller.coursesLevels.push_back(LayoutTemplate(content, layout, parts));
    for (const CourseLayoutPlan& layout : content->increasedDurationCoursesLevels)
      controller.increasedDurationCoursesLevels.push_back(LayoutTemplate(content, layout, parts));
    return root;
  };
}

ObjectTemplate GeneratedCourseTemplate(Content content) {
  return GeneratedCourseTemplate(std::move(content), StandardCourseParts());
}

std::vector<ObjectTemplate> FirstCourseTemplates(Content content, CourseParts parts) {
  // The reference must be taken before the content is moved from. It stays valid because the moved
  // pointer still owns the same object. Unlike the generated course, the content is read at once
  // here, so it must not be null when this is called.
  const auto& courses = content->firstCourses;
  return AuthoredTemplates(std::move(content), courses, parts, AuthoredCourseUse::Complete);
}

std::vector<ObjectTemplate> FirstCourseTemplates(Content content) {
  return FirstCourseTemplates(std::move(content), StandardCourseParts());
}

std::vector<ObjectTemplate> FirstLinearCourseTemplates(Content content, CourseParts parts) {
  const auto& courses = content->firstLinearCourses;
  return AuthoredTemplates(std::move(content), courses, parts, AuthoredCourseUse::Complete);
}

std::vector<ObjectTemplate> FirstLinearCourseTemplates(Content content) {
  return FirstLinearCourseTemplates(std::move(content), StandardCourseParts());
}

std::vector<ObjectTemplate> CustomPresetTemplates(Content content, CourseParts parts) {
  const auto& courses = content->customLevelsPresets;
  // The Preset use is what sets these apart from the first courses, which are spawned as Complete.
  return AuthoredTemplates(std::move(content), courses, parts, AuthoredCourseUse::Preset);
}

std::vector<ObjectTemplate> CustomPresetTemplates(Content content) {
  return CustomPresetTemplates(std::move(content), StandardCourseParts());
}

}  // namespace deckrunner
