#pragma once

#include <memory>
#include <string>

#include "options.h"
#include "platform/core/backend.h"

namespace deckrunner {

// The backend the options ask for, or null with the reason when it cannot run here (no window
// backend in this build, no display).
std::unique_ptr<engine::Backend> ChooseBackend(const AppOptions& options, std::string& whyNot);

}  // namespace deckrunner
