#pragma once

#include <string>
#include <string_view>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace engine {
class Text;
}  // namespace engine

namespace deckrunner {

// The app's version and build number, "v0.1.0 (12)", filled in on the label's first frame. The
// build number is the text resource "bundleVersionCode".
class VersionLabel : public engine::Component {
 public:
  static constexpr std::string_view kVersionCodeResource = "bundleVersionCode";

  // The label's text; its own object's when not set.
  engine::Ref<engine::Text> text;

  // "v" + version + " (" + code + ")"; the code is its first line without surrounding blanks, and
  // without a code the brackets are left out.
  static std::string Compose(std::string_view version, std::string_view versionCode);

  void Start() override;
};

}  // namespace deckrunner
