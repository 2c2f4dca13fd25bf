#pragma once

#include <functional>

#include "platform/core/math.h"

namespace engine {
class Transform;
class World;
}  // namespace engine

namespace deckrunner {

class WheelMultiplierController;

// The multiplier wheel as a panel of `parent` centred at `centre` (canvas units from the
// parent's bottom left): a dial of x2 to x5 sectors, the sweeping arrow, the prize texts and the
// claim button. The claim stops the arrow and keeps its factor, then calls `onClaim` (the
// rewarded video that pays the multiplied prize).
WheelMultiplierController& SpawnMultiplierWheel(engine::World& world, engine::Transform& parent,
                                                engine::Vec2 centre, std::function<void()> onClaim);

}  // namespace deckrunner
