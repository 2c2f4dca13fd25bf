/*
 * Scales the hand models once the remote settings are final. Enabling either applies the scale at
 * once or leaves a listener on Varfold, which disabling takes away again.
 */
#include "core/hands_holder.h"

#include "core/game_manager.h"
#include "core/varfold.h"
#include "platform/core/log.h"
#include "platform/core/transform.h"
#include "platform/render/animator.h"

namespace deckrunner {

void HandsHolder::OnEnable() {
  Varfold* varfold = Varfold::instance.get();
  if (!varfold) {
    engine::Log::Warning("HandsHolder on \"" + gameObject().Path() +
                         "\": there is no Varfold, the hands keep their size");
    return;
  }
  if (varfold->hasInitialized) {
    Apply();
    return;
  }
  _subscribedTo = *varfold;
  _listener = varfold->Initialized.Add([self = engine::Ref<HandsHolder>(*this)] {
    // The listener holds a Ref and checks it, so an event raised after the holder is gone does
    // nothing. Unsubscribing first makes it fire once.
    if (!self) return;
    self->Unsubscribe();
    self->Apply();
  });
}

void HandsHolder::OnDisable() {
  Unsubscribe();
}

void HandsHolder::Unsubscribe() {
  if (Varfold* varfold = _subscribedTo.get()) varfold->Initialized.Remove(_listener);
  _subscribedTo.reset();
  _listener = 0;
}

void HandsHolder::Apply() {
  const GameManager* game = GameManager::instance.get();
  if (_applied || !game || !game->hand_smaller) return;
  _applied = true;
  for (const auto& hand : hands) {
    if (!hand) continue;
    auto* model = hand->GetComponentInChildren<engine::Animator>(true);
    if (!model) continue;
    engine::Transform& t = model->transform();
    // Multiplying keeps the model's own proportions: scale 1 with 0.7 becomes 0.7, and a second
    // pass would give 0.49.
    t.SetLocalScale(t.localScale() * game->hand_smaller_size);
  }
}

}  // namespace deckrunner
