#pragma once

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "cards/card_content_loader.h"
#include "runner/environment/environments.h"

namespace deckrunner {

// The authored scenery (assets/environments/themes.json): the nine themes with their decoration
// already turned into templates, and the fog distances of the runner scene.
struct EnvironmentContent {
  // One per theme, in the order of EnvironmentType.
  std::vector<Environments> environments;
  float fogStartDistance = 0;
  float fogEndDistance = 0;
};

struct EnvironmentContentLoad {
  std::shared_ptr<const EnvironmentContent> content;
  std::optional<CardContentError> error;

  explicit operator bool() const { return content != nullptr; }
};

// The file of the themes, inside assets/environments.
inline constexpr const char* kEnvironmentThemesFile = "themes.json";

// Checks an already parsed themes document; `fileName` names it in the error.
EnvironmentContentLoad ParseEnvironmentContent(const nlohmann::json& document,
                                               const std::string& fileName);
// Reads and checks assets/environments/themes.json; start-up stops on an error.
EnvironmentContentLoad LoadEnvironmentContent(const std::filesystem::path& assetsDir);

}  // namespace deckrunner
