// Any bytes as one of the card type files: the content check refuses them with a message or
// gives a catalogue; it never crashes.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "cards/card_content_loader.h"
#include "platform/core/log.h"

namespace {

std::filesystem::path ContentCopy() {
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("dr_fuzz_cards_" + std::to_string(getpid()));
    std::filesystem::remove_all(d);
    std::filesystem::copy(std::filesystem::path(DR_ASSETS_DIR) / "cards", d,
                          std::filesystem::copy_options::recursive);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  ContentCopy();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    std::ofstream out(ContentCopy() / "beast.json", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  deckrunner::CardCatalogueLoad load = deckrunner::ReadCardCatalogue(ContentCopy());
  if (!load && (!load.error || load.error->Message().empty())) std::abort();
  return 0;
}
