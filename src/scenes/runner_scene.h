#pragma once

namespace engine {
class World;
}

namespace deckrunner {

struct RunnerContent;

// The runner scene: the runner and its card, the course templates, the camera rig, the scenery,
// the gate colours, the touch input, the main canvas with the pre-run upgrade panel, and the
// tournament checker. `redesignedLayout` picks the layout of "Runner Scene" over that of
// "Runner Scene Old Ui".
void BuildRunnerScene(engine::World& world, const RunnerContent& content, bool redesignedLayout);

}  // namespace deckrunner
