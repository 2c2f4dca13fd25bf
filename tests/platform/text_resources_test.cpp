/*
 * Checks that LoadTextResource returns a text from the content folder's resources only for a plain
 * name, whether the folder is given directly or taken from the world's LaunchSettings.
 */
#include "platform/core/text_resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/core/launch_settings.h"
#include "platform/core/world.h"
#include "storage_test_support.h"

namespace {

TEST(TextResources, ReadsAPlainNameFromTheContentResourcesAndNothingElse) {
  storage_test::LogCapture log;
  storage_test::TempFolder content;
  std::filesystem::create_directories(content / "resources");
  std::ofstream(content / "resources" / "build.txt") << "17\n";
  // Really exists where "../outside" would lead, so that refusal cannot be explained by a missing
  // file.
  std::ofstream(content / "outside.txt") << "secret";
  // One byte over the limit.
  std::ofstream(content / "resources" / "huge.txt")
      << std::string(engine::kMostTextResourceBytes + 1, 'x');

  EXPECT_EQ(engine::LoadTextResource(content.path(), "build"), "17\n");
  for (const char* name : {"../outside", "", "..", "sub/build", "missing", "huge"})
    EXPECT_FALSE(engine::LoadTextResource(content.path(), name)) << name;

  engine::World world;
  // Asked before contentFolder is set below.
  EXPECT_FALSE(engine::LoadTextResource(world, "build")) << "no content folder known";
  world.Module<engine::LaunchSettings>().contentFolder = content.path();
  EXPECT_EQ(engine::LoadTextResource(world, "build"), "17\n");
}

}  // namespace
