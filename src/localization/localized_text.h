#pragma once

#include <string>

#include "localization/language_table.h"
#include "platform/core/component.h"

namespace engine {
class GameObject;
}

namespace deckrunner {

// Keeps the label of its object in the player's language: the text the label held when this
// component was added is its key; once the language is known, and again whenever it changes, the
// label shows Localize(key). When game code writes the label itself, a text that is an authored
// key ("OFF" after "ON") becomes the new key and is translated within a frame; any other text (a
// price, a counter) is left as written until the game writes a key again.
class LocalizedText : public engine::Component {
 public:
  // The authored text and the key it is looked up by (the same text).
  std::string code;
  std::string key;
  // The language last applied, -1 before the first.
  int languageId = -1;
  LanguageFont font = LanguageFont::English;

  void SetKey(std::string value);
  // The label shows a text the game wrote at run time rather than a translation.
  bool showsRunTimeText() const { return runTimeText_; }
  // What the label shows now.
  virtual std::string Shown() const = 0;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 protected:
  virtual void Show(std::string text) = 0;

 private:
  void LoadLanguage();
  void FollowWrittenText();

  // What this component last wrote (or found) on the label.
  std::string lastShown_;
  bool runTimeText_ = false;
};

// On an object with an engine::Text (a screen label).
class LocalizationUIText : public LocalizedText {
 public:
  std::string Shown() const override;

 protected:
  void Show(std::string text) override;
};

// On an object with an engine::TextMesh (a label in the 3D scene).
class Localization3DText : public LocalizedText {
 public:
  std::string Shown() const override;

 protected:
  void Show(std::string text) override;
};

// Adds the fitting component to a label object (screen or 3D); the label's current text is the
// key. Returns nothing when the object has no label. Adding twice keeps the first.
LocalizedText* LocalizeText(engine::GameObject& label);
// Localizes every label at or below `root`, inactive ones included, whose text is an authored
// key of the language files; labels that hold run-time texts (prices, counters) are left alone.
// Without a LocalizationManager or installed languages nothing changes.
void LocalizeTexts(engine::GameObject& root);

}  // namespace deckrunner
