// Any bytes as the preferences file: refused, or values that serialise and parse back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/core/log.h"
#include "platform/storage/preferences_store.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The view carries its length, so zero bytes in the input do not cut it short.
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto values = engine::PreferencesStore::Parse(text, &error);
  if (!values) return 0;
  std::string written = engine::PreferencesStore::Serialize(*values);
  auto again = engine::PreferencesStore::Parse(written, &error);
  // The two written texts are compared, not the input, since accepted input may be laid out
  // differently from what Serialize writes. Refusing its own output is a failure too.
  if (!again || engine::PreferencesStore::Serialize(*again) != written) std::abort();
  return 0;
}
