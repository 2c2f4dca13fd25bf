/*
 * Builds the version text on Start from the launch settings' version and a text resource holding
 * the build number. If the launch settings are absent the label is just "v" plus any build number;
 * if the resource is absent, the brackets go.
 */
#include "presentation/version_label.h"

#include <optional>

#include "platform/core/game_object.h"
#include "platform/core/launch_settings.h"
#include "platform/core/text_resources.h"
#include "platform/core/world.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

// A build number is short; a resource file with more in it is cut to a label's worth.
constexpr std::size_t kMostCodeCharacters = 24;

bool Blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// " 12 \r\n34" gives "12"; a text whose first line is blank gives nothing, even with more below
// it. Trimming comes before the cut, so leading blanks don't use up the 24 characters.
std::string_view FirstLineTrimmed(std::string_view text) {
  text = text.substr(0, text.find('\n'));
  while (!text.empty() && Blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && Blank(text.back())) text.remove_suffix(1);
  return text.substr(0, kMostCodeCharacters);
}

}  // namespace

std::string VersionLabel::Compose(std::string_view version, std::string_view versionCode) {
  std::string label = "v" + std::string(version);
  const std::string_view code = FirstLineTrimmed(versionCode);
  if (!code.empty()) label += " (" + std::string(code) + ")";
  return label;
}

void VersionLabel::Start() {
  if (!text) text = gameObject().GetComponent<engine::Text>();
  if (!text) return;
  const auto* launch = world().FindModule<engine::LaunchSettings>();
  const std::optional<std::string> code = engine::LoadTextResource(world(), kVersionCodeResource);
  text->SetText(Compose(launch ? launch->appVersion : std::string(), code.value_or("")));
}

}  // namespace deckrunner
