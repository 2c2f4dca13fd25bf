/*
 * Helpers for tests that touch the disk or the log, both tied to scope. TempFolder creates a
 * folder of its own and deletes it when destroyed, and LogCapture replaces the engine's log sink
 * and puts the previous one back. Captures that overlap must end in reverse order, or an older
 * sink is restored too early.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/core/log.h"

namespace storage_test {

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
 public:
  TempFolder() {
    std::random_device device;
    path_ = std::filesystem::temp_directory_path() /
            ("deckrunner-test-" + std::to_string(device()) + std::to_string(device()));
    std::filesystem::create_directories(path_);
  }
  // A copy would delete the folder while the other object still used it.
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;
  ~TempFolder() {
    std::error_code ec;
    // The error_code form reports failure without throwing, as a destructor must not throw.
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no specified order.
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

// Collects the log while it lives.
class LogCapture {
 public:
  LogCapture() {
    // The sink captures this, so the object must stay where it is, hence no copying.
    previous_ = engine::Log::SetSink([this](engine::LogLevel level, std::string_view message) {
      entries_.push_back({level, std::string(message)});
    });
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  ~LogCapture() { engine::Log::SetSink(std::move(previous_)); }

  struct Entry {
    engine::LogLevel level;
    std::string message;
  };
  const std::vector<Entry>& entries() const { return entries_; }
  std::string All() const {
    std::string all;
    for (const auto& e : entries_) all += e.message + "\n";
    return all;
  }
  void Clear() { entries_.clear(); }

 private:
  engine::Log::Sink previous_;
  std::vector<Entry> entries_;
};

}  // namespace storage_test
