/*
 * Keeps labels translated while game code may also write to them. Each component polls its label
 * in Update: text that differs from what it last saw is sorted into a new key or run-time text,
 * and a changed language number triggers a fresh translation. The two label kinds differ just in
 * how they read and write the text. LocalizeTexts walks an object tree and attaches components
 * where the text is a known key.
 */
#include "localization/localized_text.h"

#include "localization/localization.h"
#include "platform/core/game_object.h"
#include "platform/render/text_mesh.h"
#include "platform/ui/graphic.h"

namespace deckrunner {

void LocalizedText::SetKey(std::string value) {
  code = value;
  key = std::move(value);
  // With -1 the language counts as not applied, so if LoadLanguage returns early here, Update
  // tries again once the manager is ready.
  languageId = -1;
  runTimeText_ = false;
  LoadLanguage();
}

void LocalizedText::Awake() {
  if (code.empty()) {
    code = Shown();
    key = code;
  }
  lastShown_ = Shown();
  LoadLanguage();
}

// A label shown again after a change of language is translated before it draws.
void LocalizedText::OnEnable() {
  Update();
}

void LocalizedText::Update() {
  // Written text is sorted first: a price set in the same frame as a language change is marked as
  // run-time text before LoadLanguage could overwrite it.
  FollowWrittenText();
  const LocalizationManager* manager = LocalizationManager::Instance.get();
  if (manager && manager->ready() && languageId != manager->languageId()) LoadLanguage();
}

void LocalizedText::FollowWrittenText() {
  std::string shown = Shown();
  if (shown == lastShown_) return;
  const LocalizationManager* manager = LocalizationManager::Instance.get();
  if (manager && manager->content().IsKey(shown)) {
    lastShown_ = shown;
    SetKey(std::move(shown));
    return;
  }
  runTimeText_ = true;
  lastShown_ = std::move(shown);
}

void LocalizedText::LoadLanguage() {
  const LocalizationManager* manager = LocalizationManager::Instance.get();
  if (!manager || !manager->ready()) return;
  languageId = manager->languageId();
  font = FontOfLanguage(languageId);
  // Run-time text gets the new language's font but keeps its words.
  if (runTimeText_) return;
  Show(manager->GetText(key));
  // Read back from the label, so the component's own write is not taken for a game write on the
  // next frame.
  lastShown_ = Shown();
}

std::string LocalizationUIText::Shown() const {
  const auto* label = GetComponent<engine::Text>();
  return label ? label->text : std::string();
}

void LocalizationUIText::Show(std::string text) {
  if (auto* label = GetComponent<engine::Text>()) label->SetText(std::move(text));
}

std::string Localization3DText::Shown() const {
  const auto* label = GetComponent<engine::TextMesh>();
  return label ? label->text : std::string();
}

void Localization3DText::Show(std::string text) {
  if (auto* label = GetComponent<engine::TextMesh>()) label->SetText(std::move(text));
}

LocalizedText* LocalizeText(engine::GameObject& label) {
  if (auto* existing = label.GetComponent<LocalizedText>()) return existing;
  // The key is taken now: a panel that stays hidden until later may have its label rewritten
  // by then, and the authored text is what must be translated.
  LocalizedText* added = nullptr;
  if (label.GetComponent<engine::Text>())
    added = &label.AddComponent<LocalizationUIText>();
  else if (label.GetComponent<engine::TextMesh>())
    added = &label.AddComponent<Localization3DText>();
  if (added && added->code.empty()) {
    added->code = added->Shown();
    added->key = added->code;
  }
  return added;
}

void LocalizeTexts(engine::GameObject& root) {
  // A scene being spawned may come before the manager wakes up: the installed languages decide.
  const LocalizationManager* manager = LocalizationManager::Instance.get();
  // The shared pointer is held for the whole function, since content may point into it during both
  // loops.
  std::shared_ptr<const LocalizationContent> installed = InstalledLocalizationContent();
  const LocalizationContent* content = manager ? &manager->content() : installed.get();
  if (!content) return;
  for (auto* label : root.GetComponentsInChildren<engine::Text>(true))
    if (content->IsKey(label->text)) LocalizeText(label->gameObject());
  for (auto* label : root.GetComponentsInChildren<engine::TextMesh>(true))
    if (content->IsKey(label->text)) LocalizeText(label->gameObject());
}

}  // namespace deckrunner
