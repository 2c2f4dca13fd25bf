/*
 * Remembers whether the latest reported save failed and turns that into the exit code of a run.
 */
#include "core/save_status.h"

#include "platform/core/world.h"

namespace deckrunner {

void SaveStatus::ReportFailure(std::string problem) {
  failing_ = true;
  problem_ = std::move(problem);
  ++failures_;
}

void SaveStatus::ReportSuccess() {
  // problem_ and failures_ keep their values, so the count covers the whole run.
  failing_ = false;
}

int ExitCodeAfterSaving(engine::World& world, int code, std::ostream& err) {
  const SaveStatus* status = world.FindModule<SaveStatus>();
  // A nonzero code already tells of another failure and is kept.
  if (code != 0 || !status || !status->failing()) return code;
  err << "deckrunner: the progress of this run could not be saved (" << status->problem() << ")"
      << std::endl;
  return kSaveFailedExitCode;
}

}  // namespace deckrunner
