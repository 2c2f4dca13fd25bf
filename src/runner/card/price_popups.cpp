/*
 * Recycles price pop-ups between two lists: `shown_` holds those on the tag with their end times,
 * `spares_` those switched off. `Show` takes from the spares before it builds, and
 * `PutAwayExpired` moves finished ones back, so it has to be called regularly with the game time.
 * References to destroyed objects are dropped when either list is walked.
 */
#include "runner/card/price_popups.h"

#include <algorithm>

#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/text_mesh.h"

namespace deckrunner {

engine::Transform& PricePopups::Spares(engine::World& world, engine::Transform& tag) {
  // The first tag's holder is kept while it lives, whatever tag is passed later; a destroyed one
  // is replaced.
  if (engine::GameObject* holder = holder_.get(); holder && !holder->isDestroyed())
    return holder->transform();
  engine::GameObject& holder = world.CreateObject("Price Popup Spares", &tag);
  holder.SetActive(false);
  holder_ = engine::Ref<engine::GameObject>(holder);
  return holder.transform();
}

void PricePopups::PutAway(engine::GameObject& popup) {
  popup.SetActive(false);
  if (engine::GameObject* holder = holder_.get(); holder && !holder->isDestroyed())
    popup.transform().SetParent(&holder->transform(), false);
  spares_.push_back(engine::Ref<engine::GameObject>(popup));
}

void PricePopups::Prepare(engine::World& world, const ObjectTemplate& make, engine::Transform& tag,
                          int count) {
  // Without a template nothing is built, not even the holder. A negative `count` reserves and
  // builds nothing.
  if (!make) return;
  Spares(world, tag);
  shown_.reserve(shown_.size() + static_cast<std::size_t>(std::max(count, 0)));
  spares_.reserve(spares_.size() + static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) PutAway(make(world, &tag));
}

engine::GameObject& PricePopups::Show(engine::World& world, const ObjectTemplate& make,
                                      engine::Transform& tag, std::string_view text,
                                      engine::Color colour, float until) {
  Spares(world, tag);
  engine::GameObject* popup = nullptr;
  // Each spare leaves the list before it is checked, so dead ones are not met again.
  while (!popup && !spares_.empty()) {
    engine::GameObject* spare = spares_.back().get();
    spares_.pop_back();
    if (spare && !spare->isDestroyed()) popup = spare;
  }
  if (popup) {
    popup->transform().SetParent(&tag, false);
    popup->SetActive(true);
    if (auto* rise = popup->GetComponent<engine::Animation>()) rise->Play();
  } else {
    popup = &make(world, &tag);
  }
  if (auto* label = popup->GetComponentInChildren<engine::TextMesh>(true)) {
    label->text = text;
    label->color = colour;
  }
  shown_.push_back({engine::Ref<engine::GameObject>(*popup), until});
  return *popup;
}

void PricePopups::PutAwayExpired(float now) {
  // Expiry is inclusive: `until` 5 goes at `now` 5. `PutAway` only adds to `spares_`, so `shown_`
  // isn't altered during the erase.
  std::erase_if(shown_, [this, now](const Shown& shown) {
    engine::GameObject* popup = shown.popup.get();
    if (!popup || popup->isDestroyed()) return true;
    if (shown.until > now) return false;
    PutAway(*popup);
    return true;
  });
}

}  // namespace deckrunner
