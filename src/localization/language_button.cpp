/*
 * Builds the menu's language button and keeps its label current. A tap runs NextLanguage, which
 * asks the LocalizationManager for the change; Update then reads the current language back and
 * rewrites the name. The label therefore also follows changes made elsewhere, without listening to
 * LanguageChanged.
 */
#include "localization/language_button.h"

#include <string>

#include "core/interface_pieces.h"
#include "localization/language_table.h"
#include "localization/localization.h"
#include "localization/localized_text.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"

namespace deckrunner {
namespace {

using engine::Color;

const Color kButton = Color::FromRgb(0x3b2d74);

}  // namespace

void LanguageButton::NextLanguage() {
  // The remainder wraps the last number to the first: with 13 languages, 12 goes to 0.
  if (LocalizationManager* manager = LocalizationManager::Instance.get())
    manager->ChangeLanguage((manager->languageId() + 1) % kLanguageCount);
}

void LanguageButton::Update() {
  if (!nameText) return;
  const std::string name =
      "\u25C0 " + std::string(NativeLanguageName(CurrentLanguage())) + " \u25B6";
  // Update runs every frame, so the text is set only when it differs.
  if (nameText->text != name) nameText->SetText(name);
}

LanguageButton& SpawnLanguageButton(engine::World& world, engine::Transform& parent,
                                    engine::Vec2 centre) {
  engine::World::SpawnScope scope(world);
  engine::GameObject& holder = PlaceElement(world, "Language Button", parent, centre, {380, 110});
  AddImage(holder, kButton, RoundedRectSprite(190, 55, 26));
  engine::Text& title =
      AddLabel(PlaceElement(world, "Title", holder.transform(), {190, 140}, {380, 60}), "LANGUAGE",
               40, Color::White(), true);
  title.outline = true;
  title.autoSize = true;
  // Only the title is translated; the name below is already written in its own language.
  LocalizeText(title.gameObject());
  engine::Text& name =
      AddLabel(StretchElement(world, "Name", holder.transform(), 12), "", 44, Color::White(), true);
  name.autoSize = true;
  auto& button = holder.AddComponent<LanguageButton>();
  button.nameText = name;
  // The handler holds a Ref and tests it, so a tap after the component is gone does nothing.
  holder.AddComponent<engine::Button>().onClick.Add([ref = engine::Ref<LanguageButton>(button)] {
    if (ref) ref->NextLanguage();
  });
  return button;
}

}  // namespace deckrunner
