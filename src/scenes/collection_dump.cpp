/*
 * Registers a dump part that gathers three other parts by name each time it is captured.
 */
#include "scenes/collection_dump.h"

#include <nlohmann/json.hpp>

#include "platform/script/state_dump.h"

namespace deckrunner {

void RegisterCollectionDump() {
  engine::StateDump::Register("collection", [] {
    nlohmann::json part = nlohmann::json::object();
    for (const char* name : {"packs", "album", "rewards"}) {
      const auto captured = engine::StateDump::Capture(name);
      // A part that yields nothing is written as null, so the three keys are present in every
      // dump.
      part[name] = captured ? *captured : nlohmann::json();
    }
    return part;
  });
}

}  // namespace deckrunner
