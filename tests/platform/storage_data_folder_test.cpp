/*
 * Covers how the data folder is chosen and made ready. Resolve reads an explicit path and three
 * environment variables, so the Environment guard saves and restores these around the table of
 * cases. Prepare works on real paths in a temporary folder and must name both folder and reason
 * when it fails.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>

#include "platform/storage/data_folder.h"
#include "storage_test_support.h"

namespace {

namespace fs = std::filesystem;
using engine::DataFolder;
using storage_test::TempFolder;

// Sets the variables for one test and puts the previous values back afterwards.
class Environment {
 public:
  Environment() {
    for (const char* name : kNames) {
      const char* value = std::getenv(name);
      // An optional keeps an unset variable apart from one set to an empty text, so the destructor
      // can restore either state. Entries follow the order of kNames, which the destructor relies
      // on.
      saved_.push_back(value ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  ~Environment() {
    for (std::size_t i = 0; i < std::size(kNames); ++i) Put(kNames[i], saved_[i]);
  }
  static void Put(const char* name, const std::optional<std::string>& value) {
    if (value)
      ::setenv(name, value->c_str(), 1);
    else
      ::unsetenv(name);
  }

 private:
  static constexpr const char* kNames[] = {"DECKRUNNER_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  std::vector<std::optional<std::string>> saved_;
};

TEST(DataFolder, ResolvesInTheDocumentedOrder) {
  Environment guard;
  const fs::path cwd = fs::current_path();
  struct Case {
    const char* what;
    std::optional<fs::path> explicitFolder;
    std::optional<std::string> env, xdg, home;
    fs::path expected;
  };
  // The first usable source wins. An explicit folder or DECKRUNNER_DATA_DIR is taken as the folder
  // itself, with a relative explicit path placed under the current one, while the XDG and home
  // locations get deckrunner added below them. A relative XDG path is passed over in favour of
  // home.
  const Case cases[] = {
      {"explicit wins", fs::path("/x/explicit"), "/x/env", "/x/xdg", "/x/home", "/x/explicit"},
      {"relative explicit", fs::path("saves"), "/x/env", std::nullopt, "/x/home", cwd / "saves"},
      {"environment next", std::nullopt, "/x/env", "/x/xdg", "/x/home", "/x/env"},
      {"empty environment skipped", std::nullopt, "", "/x/xdg", "/x/home", "/x/xdg/deckrunner"},
      {"relative XDG ignored", std::nullopt, std::nullopt, "rel/xdg", "/x/home",
       "/x/home/.local/share/deckrunner"},
      {"home last", std::nullopt, std::nullopt, std::nullopt, "/x/home",
       "/x/home/.local/share/deckrunner"},
      {"nothing", std::nullopt, std::nullopt, std::nullopt, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    Environment::Put("DECKRUNNER_DATA_DIR", c.env);
    Environment::Put("XDG_DATA_HOME", c.xdg);
    Environment::Put("HOME", c.home);
    std::string error;
    EXPECT_EQ(DataFolder::Resolve(c.explicitFolder, &error), c.expected) << c.what;
    if (c.expected.empty()) {
      // With no source left, the error has to tell the user which option to set.
      EXPECT_NE(error.find("--data-dir"), std::string::npos) << error;
    }
  }
}

TEST(DataFolder, PrepareCreatesTheFolderAndLeavesNothingBehind) {
  TempFolder temp;
  const fs::path folder = temp / "a/b/deckrunner";
  std::string error;
  ASSERT_TRUE(DataFolder::Prepare(folder, &error)) << error;
  EXPECT_TRUE(fs::is_directory(folder));
  // Whatever Prepare does to find out if the folder is usable, no trial file may remain in it.
  EXPECT_TRUE(fs::is_empty(folder));
  EXPECT_TRUE(DataFolder::Prepare(folder, &error)) << "an existing folder is fine";
}

TEST(DataFolder, PrepareNamesTheFolderAndTheReasonWhenItCannotBeUsed) {
  TempFolder temp;
  const fs::path file = temp / "plain-file";
  std::ofstream(file) << "not a folder";
  struct Case {
    fs::path folder;
    std::string reason;
  };
  // The first path goes through a plain file, so the system's own reason is expected. The second
  // exists but is no folder and needs a message of its own.
  const Case cases[] = {
      {file / "deckrunner", "Not a directory"},
      {file, "is not a folder"},
      {"", "no data folder"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DataFolder::Prepare(c.folder, &error)) << c.folder;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_NE(error.find(c.folder.string()), std::string::npos) << error;
  }
}

}  // namespace
