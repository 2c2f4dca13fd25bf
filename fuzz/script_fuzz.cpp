// Any bytes as a script: the checker accepts it or names the line and the fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/script/script.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto script = engine::ParseScript(text, "fuzz.script", error);
  if (!script && error.rfind("fuzz.script:", 0) != 0) std::abort();
  return 0;
}
