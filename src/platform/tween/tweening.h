#pragma once

// Everything for tweening in one include: the module, value, material, transform and shake tweens.
#include "platform/tween/shake_tweens.h"
#include "platform/tween/transform_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/tween/value_tweens.h"
