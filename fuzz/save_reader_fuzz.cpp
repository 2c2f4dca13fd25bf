// Any bytes as a save file: the reader either refuses them or gives records that write out and
// read back the same way.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/save_xml.h"
#include "platform/core/log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  deckrunner::SaveData save;
  if (!deckrunner::ReadSaveXml(text, save).ok) return 0;
  std::string written = deckrunner::WriteSaveXml(save);
  deckrunner::SaveData again;
  if (!deckrunner::ReadSaveXml(written, again).ok) std::abort();
  if (deckrunner::WriteSaveXml(again) != written) std::abort();
  return 0;
}
