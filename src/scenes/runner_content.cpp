/*
 * Gathers eight content loads into one result that holds either all of them or the first error.
 * Take carries that error from one load to the next. InstallRunnerContent then makes the gates,
 * collectables and runway active, while the other parts reach the scene builder inside
 * RunnerContent.
 */
#include "scenes/runner_content.h"

#include "end_of_level/eol_fight_tuning.h"
#include "end_of_level/runway/runway_content.h"
#include "runner/camera/camera_rig_content.h"
#include "runner/card/runner_card_tuning.h"
#include "runner/collectables/collectables_content.h"
#include "runner/course/course_content_loader.h"
#include "runner/environment/environment_content.h"
#include "runner/gates/gates_content.h"

namespace deckrunner {
namespace {

// Takes the content of one load, or its error when it is the first broken file.
template <class Load, class Content>
void Take(Load load, std::shared_ptr<const Content>& into, std::optional<CardContentError>& error) {
  // The load is an argument and has already run by now, so files after a broken one are still
  // read, but their results and errors are dropped.
  if (error) return;
  if (!load) {
    // A failed load without an error of its own still has to set one, because `error` alone marks
    // the whole result as failed.
    error = load.error.value_or(CardContentError{"", "", "could not be read"});
    return;
  }
  into = std::move(load.content);
}

}  // namespace

RunnerContentLoad LoadRunnerContent(const std::filesystem::path& assetsDir) {
  RunnerContentLoad result;
  RunnerContent& content = result.content;
  Take(LoadCourseContent(assetsDir), content.courses, result.error);
  Take(LoadCameraRig(assetsDir), content.cameraRig, result.error);
  Take(LoadEnvironmentContent(assetsDir), content.environments, result.error);
  Take(LoadRunnerCardTuning(assetsDir), content.cardTuning, result.error);
  Take(LoadGates(assetsDir), content.gates, result.error);
  Take(LoadCollectables(assetsDir), content.collectables, result.error);
  Take(LoadRunwayContent(assetsDir), content.runway, result.error);
  Take(LoadEolFightTuning(assetsDir), content.eolFight, result.error);
  // Parts taken before the failure go too: if the gates are the first to fail, the four parts
  // loaded ahead of them are reset to null.
  if (result.error) result.content = {};
  return result;
}

void InstallRunnerContent(const RunnerContent& content) {
  GatesContent::Install(content.gates);
  CollectablesContent::Install(content.collectables);
  RunwayContent::Install(content.runway);
}

}  // namespace deckrunner
