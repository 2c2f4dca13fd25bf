// Any bytes as the remote settings file: every lookup answers with a finite number or its default.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"
#include "platform/services/local_remote_variables.h"

namespace {

std::filesystem::path SettingsFile() {
  // The process id keeps fuzzers running side by side from overwriting each other's file. The path
  // is built once and reused for every input.
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("dr_fuzz_remote_" + std::to_string(getpid()) + ".json");
  return file;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetQuiet(true);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  {
    // The inner block closes the stream, so the bytes are on file before LoadFile reads them.
    std::ofstream out(SettingsFile(), std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::LocalRemoteVariables remote;
  remote.LoadFile(SettingsFile(), true);
  remote.InitializeNow();
  if (remote.values().is_object()) {
    for (const auto& [key, value] : remote.values().items()) {
      // These three results are ignored: each key is read as every type, whatever its value is, to
      // show that the lookups survive a mismatch. The default below is finite, so a non-finite
      // answer cannot come from it.
      remote.GetBool(key, false);
      remote.GetInt(key, 0);
      remote.GetString(key, "");
      if (!std::isfinite(remote.GetFloat(key, 1.0))) std::abort();
    }
  }
  return 0;
}
