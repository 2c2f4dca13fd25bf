#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Writes RGBA8 pixels, rows top to bottom, as a PNG file. Returns false and says why in `error`
// (unwritable folder, bad size); a half-written file is removed.
bool WritePng(const std::filesystem::path& path, int width, int height,
              const std::vector<std::uint8_t>& rgba, std::string& error);

// Reads a PNG file into RGBA8 pixels, rows top to bottom (used to check screenshots).
bool ReadPng(const std::filesystem::path& path, int& width, int& height,
             std::vector<std::uint8_t>& rgba, std::string& error);

}  // namespace engine
