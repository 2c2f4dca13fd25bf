#pragma once

#include <ostream>
#include <string>

#include "platform/core/world_module.h"

namespace engine {
class World;
}

namespace deckrunner {

// How saving went in this run: world.Module<SaveStatus>(). The save manager reports every write;
// the program looks at it when the run ends.
class SaveStatus : public engine::WorldModule {
 public:
  using WorldModule::WorldModule;

  void ReportFailure(std::string problem);
  // A save that went through: the progress is on disk again.
  void ReportSuccess();

  // Whether the last save of the run failed, so that progress since the last good save is lost.
  bool failing() const { return failing_; }
  // Why the last failed save failed.
  const std::string& problem() const { return problem_; }
  int failures() const { return failures_; }

 private:
  bool failing_ = false;
  std::string problem_;
  int failures_ = 0;
};

// Exit code of a run whose last save failed.
inline constexpr int kSaveFailedExitCode = 3;

// The exit code for a run that ended with `code`: kSaveFailedExitCode, said in one line on `err`,
// when the run would end with 0 but its last save failed; otherwise `code`.
int ExitCodeAfterSaving(engine::World& world, int code, std::ostream& err);

}  // namespace deckrunner
