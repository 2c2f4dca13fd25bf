#pragma once

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

class CardController;
struct RunnerCardTuning;

// Places the runner card in a runner scene: the "Runner Card" object with its CardController, the
// card holder (model, price tag, level board, effects) under it, the card's own canvas, and the
// pre-run upgrade panel on `mainCanvas` in the layout of the redesigned or the old scene, all
// wired to the card and filled with the authored values of `tuning`. The card model is made from
// the card look kit of the card catalogue.
//
// The scene then sets the course templates (`course`, `firstCourses`, `firstLinearCourses`,
// `_customLevelsPresets`) and, once they exist, `startRvScreen` and `battleLoadingScreen`.
CardController& PlaceRunnerCard(engine::World& world, const RunnerCardTuning& tuning,
                                engine::Transform& mainCanvas, bool redesignedLayout);

}  // namespace deckrunner
