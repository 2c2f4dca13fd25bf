/*
 * Turns game events into timestamped records, appends each as a JSON line to a log file and keeps
 * the recent ones in memory. The reporting methods all go through Record, which adds the time and
 * the current level, has AppendJsonLine build the line, writes it and then queues the event. The
 * level comes from a weakly held provider, whose level changes are recorded too through a listener
 * that Unsubscribe removes. After a failed write the file is left alone for the rest of the
 * object's life, while the queue goes on.
 */
#include "platform/services/local_analytics.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstring>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/log.h"

namespace engine {
namespace {

using json = nlohmann::json;

std::string UtcNow() {
  auto now = std::chrono::system_clock::now();
  // The part below a full second, which strftime cannot print: 1234567 ms since the epoch leaves
  // 567, written as ".567Z".
  auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm parts{};
  ::gmtime_r(&seconds, &parts);
  char text[40];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S", &parts);
  std::snprintf(text + n, sizeof text - n, ".%03dZ", static_cast<int>(millis));
  return text;
}

// Not drawn from the game's generator, which must give the same game for the same seed.
std::string NewSessionId() {
  std::random_device device;
  // One 32-bit draw fills the upper half and the other the lower.
  std::uint64_t id = (static_cast<std::uint64_t>(device()) << 32) ^ device();
  // Sixteen hex digits, zero-padded, and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(id));
  return text;
}

// The float as the game wrote it (0.1f is logged as 0.1, not 0.10000000149011612).
double AsWritten(float value) {
  char text[32];
  // Without a precision, to_chars gives the shortest text that reads back as the same float;
  // parsing that text as a double gives the double nearest to it.
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  double result = value;
  if (ec == std::errc()) std::from_chars(text, end, result);
  return result;
}

// Where char is signed, a byte such as 0xC3 is negative and would pass the comparison without the
// cast.
bool PlainAscii(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// `"key":"text",` with the text escaped as the JSON library escapes it.
void AppendText(std::string& out, std::string_view key, std::string_view text) {
  out += '"';
  out += key;
  out += "\":\"";
  for (const char c : text) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else {
          out += c;
        }
    }
  }
  out += "\",";
}

}  // namespace

std::string_view FeatureUsageName(FeatureUsage usage) {
  switch (usage) {
    case FeatureUsage::Installed:
      return "installed";
    case FeatureUsage::Enabled:
      return "enabled";
    case FeatureUsage::Disabled:
      return "disabled";
    case FeatureUsage::SuggestedOn:
      return "suggestedOn";
    case FeatureUsage::SuggestedOff:
      return "suggestedOff";
    case FeatureUsage::Triggered:
      return "triggered";
    case FeatureUsage::Interacted:
      return "interacted";
  }
  // Reached only by a value outside the enumerators, such as a cast integer; the switch has no
  // default, so compilers can warn about a missing stage.
  return "unknown";
}

// The log file isn't opened here but by the first Record, so a run without events creates no file.
LocalAnalytics::LocalAnalytics(std::filesystem::path logFile)
    : logFile_(std::move(logFile)), session_(NewSessionId()) {}

// The listener holds a plain `this`, so it has to be gone before the object is; the provider may
// live longer.
LocalAnalytics::~LocalAnalytics() {
  Unsubscribe();
}

std::string LocalAnalytics::ToJsonLine(const AnalyticsEvent& event, const std::string& session) {
  std::string line;
  AppendJsonLine(line, event, session);
  return line;
}

void LocalAnalytics::AppendJsonLine(std::string& out, const AnalyticsEvent& event,
                                    const std::string& session) {
  // Text outside plain ASCII goes through the JSON library, which checks and repairs its UTF-8;
  // the game's own names never need it.
  const bool plain = PlainAscii(event.time) && PlainAscii(session) && PlainAscii(event.kind) &&
                     PlainAscii(event.name) && PlainAscii(event.detail);
  if (!plain) {
    json line = {
        {"time", event.time}, {"session", session}, {"kind", event.kind}, {"name", event.name}};
    if (event.value) line["value"] = *event.value;
    if (!event.detail.empty()) line["detail"] = event.detail;
    if (event.level) line["level"] = *event.level;
    // With the replace handler, bytes that are not valid UTF-8 become U+FFFD; the default handler
    // would throw instead.
    out += line.dump(-1, ' ', false, json::error_handler_t::replace);
    return;
  }
  // The keys in the order the JSON library writes an object's keys: sorted.
  out += '{';
  if (!event.detail.empty()) AppendText(out, "detail", event.detail);
  AppendText(out, "kind", event.kind);
  if (event.level) {
    // The longest int, -2147483648, takes 11 characters.
    char number[16];
    const auto [end, ec] = std::to_chars(number, number + sizeof number, *event.level);
    out += "\"level\":";
    out.append(number, ec == std::errc() ? end : number);
    out += ',';
  }
  AppendText(out, "name", event.name);
  AppendText(out, "session", session);
  AppendText(out, "time", event.time);
  if (event.value) {
    out += "\"value\":";
    // JSON has no notation for NaN or infinity, and the library's dump writes null for them as
    // well.
    if (std::isfinite(*event.value)) {
      // The JSON library's own shortest form, so that a value reads back as it was logged.
      std::array<char, 64> number{};
      const char* end =
          nlohmann::detail::to_chars(number.data(), number.data() + number.size(), *event.value);
      out.append(number.data(), static_cast<std::size_t>(end - number.data()));
    } else {
      out += "null";
    }
    out += ',';
  }
  // Each field ends in a comma and the time is written in every case, so the last character is a
  // comma; turning it into the brace closes the object.
  out.back() = '}';
}

void LocalAnalytics::Record(std::string_view kind, std::string_view name,
                            std::optional<double> value, std::string_view detail) {
  AnalyticsEvent event{UtcNow(), std::string(kind),   std::string(name),
                       value,    std::string(detail), std::nullopt};
  // Without a live provider the level stays empty and its key is left out of the line.
  if (auto provider = provider_.lock()) event.level = provider->CurrentLevel();

  if (!logFile_.empty() && !writeFailed_) {
    // Append mode keeps the lines of earlier runs; the file then stays open for later events.
    if (!file_) file_.reset(std::fopen(logFile_.c_str(), "ab"));
    line_.clear();
    AppendJsonLine(line_, event, session_);
    line_ += '\n';
    // The null test comes first, so a file that failed to open never reaches fwrite. The flush
    // after each event hands the line to the system, so it doesn't wait in the stream's buffer.
    if (!file_ || std::fwrite(line_.data(), 1, line_.size(), file_.get()) != line_.size() ||
        std::fflush(file_.get()) != 0) {
      writeFailed_ = true;
      Log::Error("cannot write the analytics log " + logFile_.string() + ": " +
                 std::strerror(errno) + "; analytics events are kept in memory only");
    }
  }
  // This has to follow the write, because the move empties the event's texts. It runs after a
  // failed write too.
  events_.push_back(std::move(event));
  // Each call adds one event, so dropping one from the front is enough to hold the limit.
  if (events_.size() > kEventsInMemory) events_.pop_front();
}

void LocalAnalytics::DesignEvent(std::string_view name) {
  Record("design", name, std::nullopt);
}

void LocalAnalytics::DesignEvent(std::string_view name, float value) {
  // Widening the float directly would log 0.1f with its binary rounding error.
  Record("design", name, AsWritten(value));
}

void LocalAnalytics::AttributionEvent(std::string_view name) {
  Record("attribution", name, std::nullopt);
}

void LocalAnalytics::LevelStarted(int level) {
  Record("levelStarted", "Level", level);
}

void LocalAnalytics::LevelCompleted(int level) {
  Record("levelCompleted", "Level", level);
}

void LocalAnalytics::RewardedAdSuggested(std::string_view placement) {
  Record("rewardedAdSuggested", placement, std::nullopt);
}

void LocalAnalytics::ReportFeature(std::string_view feature, FeatureUsage usage) {
  Record("feature", feature, std::nullopt, FeatureUsageName(usage));
}

void LocalAnalytics::Unsubscribe() {
  // An expired provider has taken its event and the listener with it, so there is nothing to
  // remove.
  if (auto provider = provider_.lock()) provider->currentLevelChanged.Remove(providerListener_);
  provider_.reset();
  providerListener_ = 0;
}

void LocalAnalytics::SetGameInfoProvider(std::weak_ptr<GameInfoProvider> provider) {
  // Setting the same provider twice would otherwise log each level change twice.
  Unsubscribe();
  provider_ = std::move(provider);
  // The new level is logged as the value, while Record still asks the provider for the level
  // field. Passing an empty or expired pointer just ends the subscription.
  if (auto live = provider_.lock())
    providerListener_ = live->currentLevelChanged.Add(
        [this](int level) { Record("levelChanged", "CurrentLevel", level); });
}

}  // namespace engine
