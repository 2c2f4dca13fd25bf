/*
 * Checks which output paths OutputFileProblem accepts and the exact text it returns for those it
 * refuses. Each test gets its own temporary folder, made in the fixture's constructor and removed
 * with its contents in the destructor, so files left by one test cannot change the result of
 * another.
 */
#include "output_file_check.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace deckrunner {
namespace {

class OutputFileCheck : public ::testing::Test {
 protected:
  OutputFileCheck() {
    char pattern[] = "/tmp/dr_output_check_XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern has to be a writable array.
    folder = mkdtemp(pattern);
  }
  ~OutputFileCheck() override { std::filesystem::remove_all(folder); }
  std::filesystem::path folder;
};

TEST_F(OutputFileCheck, AcceptsANewOrReplaceableFileInAWritableFolder) {
  EXPECT_EQ(OutputFileProblem(folder / "shot.png"), std::nullopt);
  // The temporary stream is closed at the end of the statement, so the file exists before the
  // check.
  std::ofstream(folder / "old.png") << "x";
  EXPECT_EQ(OutputFileProblem(folder / "old.png"), std::nullopt);
  EXPECT_EQ(OutputFileProblem("relative-shot.png"), std::nullopt);
}

TEST_F(OutputFileCheck, NamesWhyTheFileCannotBeWritten) {
  std::ofstream(folder / "plain") << "x";
  std::filesystem::create_directory(folder / "pictures");
  struct Case {
    std::filesystem::path path;
    std::string problem;
  };
  const Case cases[] = {
      {"/nonexistent/dir/x.png", "there is no folder /nonexistent/dir"},
      {folder / "plain" / "x.png", (folder / "plain").string() + " is not a folder"},
      {folder / "pictures", (folder / "pictures").string() + " is a folder"},
      {folder / "pictures/", (folder / "pictures/").string() + " names a folder, not a file"},
  };
  for (const Case& c : cases) EXPECT_EQ(OutputFileProblem(c.path), c.problem) << c.path;
}

TEST_F(OutputFileCheck, RefusesAFolderWithoutWritePermission) {
  // Permission bits do not stop root.
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_EQ(OutputFileProblem(folder / "x.png"),
            "the folder " + folder.string() + " cannot be written: Permission denied");
  // Restored so that the destructor works on a writable folder.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
}

}  // namespace
}  // namespace deckrunner
