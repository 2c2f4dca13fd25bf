#pragma once

#include <nlohmann/json.hpp>

#include "core/save_data.h"

namespace deckrunner {

// The save records as JSON, fields in file order, for tools and state dumps.
nlohmann::ordered_json SaveToJson(const SaveData& save);

}  // namespace deckrunner
