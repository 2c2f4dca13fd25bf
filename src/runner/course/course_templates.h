#pragma once

#include <memory>
#include <vector>

#include "cards/object_template.h"
#include "runner/course/course_content.h"
#include "runner/course/course_parts.h"

namespace deckrunner {

// The generated course: a root "Course" with its CourseController and every template field
// filled, which builds the rest when LevelGeneration is called.
ObjectTemplate GeneratedCourseTemplate(std::shared_ptr<const CourseContent> content,
                                       CourseParts parts);
ObjectTemplate GeneratedCourseTemplate(std::shared_ptr<const CourseContent> content);

// The first courses of levels 1 to 3, complete with their gate amounts and their end zone:
// classic progression, then linear progression.
std::vector<ObjectTemplate> FirstCourseTemplates(std::shared_ptr<const CourseContent> content,
                                                 CourseParts parts);
std::vector<ObjectTemplate> FirstCourseTemplates(std::shared_ptr<const CourseContent> content);
std::vector<ObjectTemplate> FirstLinearCourseTemplates(std::shared_ptr<const CourseContent> content,
                                                       CourseParts parts);
std::vector<ObjectTemplate> FirstLinearCourseTemplates(
    std::shared_ptr<const CourseContent> content);

// The preset courses of the fixed first levels, one per level from level 1: authored whole, their
// addition and subtraction amounts and the end zone come from CustomLevelGeneration.
std::vector<ObjectTemplate> CustomPresetTemplates(std::shared_ptr<const CourseContent> content,
                                                  CourseParts parts);
std::vector<ObjectTemplate> CustomPresetTemplates(std::shared_ptr<const CourseContent> content);

}  // namespace deckrunner
