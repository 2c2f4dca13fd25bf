#pragma once

#include <cstdio>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/analytics.h"

namespace engine {

struct AnalyticsEvent {
  std::string time;  // ISO 8601, UTC
  std::string kind;  // "design", "attribution", "levelStarted", "levelCompleted",
                     // "rewardedAdSuggested", "feature", "levelChanged"
  std::string name;
  std::optional<double> value;
  std::string detail;        // the stage of a feature report
  std::optional<int> level;  // the game's current level, when it provides one
};

// Analytics kept on this machine: every event is appended as one JSON line to a log file (time,
// session, kind, name and, when given, value, detail and level) and flushed at once; the most
// recent events are also kept in memory.
class LocalAnalytics : public AnalyticsService {
 public:
  static constexpr const char* kFileName = "analytics.jsonl";
  static constexpr std::size_t kEventsInMemory = 50000;

  // An empty path keeps the events in memory only.
  explicit LocalAnalytics(std::filesystem::path logFile = {});
  ~LocalAnalytics() override;

  void DesignEvent(std::string_view name) override;
  void DesignEvent(std::string_view name, float value) override;
  void AttributionEvent(std::string_view name) override;
  void LevelStarted(int level) override;
  void LevelCompleted(int level) override;
  void RewardedAdSuggested(std::string_view placement) override;
  void ReportFeature(std::string_view feature, FeatureUsage usage) override;
  void SetGameInfoProvider(std::weak_ptr<GameInfoProvider> provider) override;

  const std::deque<AnalyticsEvent>& events() const { return events_; }
  // Names the launch; the same for every event of this run.
  const std::string& session() const { return session_; }
  const std::filesystem::path& logFile() const { return logFile_; }
  static std::string ToJsonLine(const AnalyticsEvent& event, const std::string& session);
  // Appends the event's line (without its line break) to `out`, building nothing on the way for
  // the game's own plain-text names.
  static void AppendJsonLine(std::string& out, const AnalyticsEvent& event,
                             const std::string& session);

 private:
  struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
  };
  void Record(std::string_view kind, std::string_view name, std::optional<double> value,
              std::string_view detail = {});
  void Unsubscribe();

  std::filesystem::path logFile_;
  std::unique_ptr<std::FILE, FileCloser> file_;
  bool writeFailed_ = false;
  std::string session_;
  // The line being written, kept so that its memory serves the next one.
  std::string line_;
  std::deque<AnalyticsEvent> events_;
  std::weak_ptr<GameInfoProvider> provider_;
  Event<int>::Id providerListener_ = 0;
};

}  // namespace engine
