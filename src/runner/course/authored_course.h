#pragma once

#include "runner/course/course_content.h"
#include "runner/course/course_layout_template.h"
#include "runner/course/course_parts.h"

namespace engine {
class GameObject;
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

// How much of an authored course is finished when it is spawned.
enum class AuthoredCourseUse {
  // A first course: its gate amounts are authored and its end zone is placed at once.
  Complete,
  // A preset: its addition and subtraction amounts and its end zone wait for
  // CustomLevelGeneration.
  Preset,
};

// An authored course: the root with its CourseController (the template fields filled and the
// build state recorded as the generator would leave it), a straight layout with a straight path
// through its spawn areas for the levels that lay the road along a path, and every authored item
// in its spawn area.
engine::GameObject& SpawnAuthoredCourse(engine::World& world, engine::Transform* parent,
                                        const AuthoredCoursePlan& plan,
                                        const CourseGeometry& geometry, const CourseParts& parts,
                                        AuthoredCourseUse use);

}  // namespace deckrunner
