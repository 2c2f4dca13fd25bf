/*
 * Lets the player lift an owned card off the album page, turn it by dragging and put it back, and
 * connects the inspector to the album and the game hooks. InspectCardButton decides whether a
 * tapped slot is lifted or picked for battle. LiftCard stores the card's place and sets
 * isInspecting; Update then turns the card and its foil each frame until CloseInspectingButton
 * restores the place, layer and controls. The _spin angle links these steps: it starts at 0,
 * gathers the drags and drives both the model's rotation and the foil.
 */
#include <cmath>

#include "cards/looks/card_models.h"
#include "cards/looks/card_slots.h"
#include "collection/album/collection_deck.h"
#include "collection/inspection/battle_pick_rules.h"
#include "collection/inspection/card_inspector.h"
#include "core/game_hooks.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/input/screen.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/tween/transform_tweens.h"
#include "platform/ui/button.h"
#include "platform/ui/graphic.h"
#include "runner/camera/cameras_provider.h"

namespace deckrunner {

engine::Ref<CardInspector> CardInspector::instance;

namespace {

constexpr const char* kSlotCard = "Slot Card";
constexpr const char* kCopiesTag = "Child To Fetch";
constexpr float kLiftDuration = 0.5f;
constexpr float kDragFactor = -0.25f;
constexpr float kReferenceWidth = 1080;
// Render layers of a card: filmed with the page, or over it while lifted.
constexpr int kUiRenderLayer = 5;
constexpr int kBattlePickRenderLayer = 8;

engine::GameObject* SlotModel(engine::GameObject& slot) {
  engine::Transform* model = slot.transform().Find(kSlotCard);
  return model ? &model->gameObject() : nullptr;
}

// Covers the slot, its model and the model's direct children. Other children of the slot, such as
// the copy labels, keep their layer.
void SetLayer(engine::GameObject& slot, int layer) {
  slot.layer = layer;
  if (engine::GameObject* model = SlotModel(slot)) {
    model->layer = layer;
    for (engine::GameObject* child : model->transform().children()) child->layer = layer;
  }
}

void PickCamera(bool on) {
  if (CamerasProvider* cameras = CamerasProvider::Instance.get())
    cameras->SetActiveBattlePickCardCamera(on);
}

// The angle folded into -180 ... 180 degrees around the facing pose.
float Folded(float degrees) {
  // fmod keeps the sign of its first argument, hence the correction below. For -200 the remainder
  // is -20, which becomes 340 and then 160; 190 gives -170.
  float folded = std::fmod(degrees + 180.0f, 360.0f);
  if (folded < 0) folded += 360.0f;
  return folded - 180.0f;
}

}  // namespace

void CardInspector::Awake() {
  instance = engine::Ref<CardInspector>(*this);
  if (battleCards.empty()) battleCards = inspection::UnpickedList();
  const engine::Ref<CardInspector> self(*this);
  Hooks().openBattlePickCollectionDeck = [self] {
    if (self) self->OpenBattlePickCollectionDeck();
  };
  if (CollectionDeck* album = deck.get()) {
    // Closing the album also ends a running inspection, so the card is not left lifted.
    _closingListener = album->Closing.Add([self] {
      if (self) self->CloseInspectingButton();
    });
    album->addDumpFields = [self](nlohmann::json& out) {
      if (self) self->AddDumpFields(out);
    };
  }
}

void CardInspector::OnDestroy() {
  if (CollectionDeck* album = deck.get()) {
    album->Closing.Remove(_closingListener);
    album->addDumpFields = nullptr;
  }
  // The shared hook is cleared only by the inspector that is still the current instance, so a
  // replaced one cannot remove its successor's hook.
  if (instance.get() == this) {
    instance.reset();
    Hooks().openBattlePickCollectionDeck = nullptr;
  }
}

void CardInspector::InspectCardButton(int cardNumber) {
  const GameManager* game = GameManager::instance.get();
  if (!game || !deck) return;
  // Outside the idle state, or with the picker open, a tap is a pick. The slot buttons thus serve
  // both uses without being bound again.
  if (game->playingState == PlayingState::Idle && !_picking)
    LiftCard(cardNumber);
  else
    PickCard(cardNumber);
}

void CardInspector::ShowAlbumControls(bool shown) {
  CollectionDeck& album = *deck;
  for (const auto& object : {album.cardsRVPanel, album.cardLocksRoot})
    if (object) object->SetActive(shown);
  // The select and page buttons are only ever hidden here, not shown again; on closing, the page
  // is redrawn after this call.
  if (!shown) {
    for (const auto& button : album.selectButtonTypes)
      if (button) button->SetActive(false);
    for (const auto& button : album.flippingPageButtons)
      if (button) button->gameObject().SetActive(false);
  }
  if (album.characterNameText) album.characterNameText->gameObject().SetActive(shown);
  if (inspectCardsButtons) inspectCardsButtons->SetActive(!shown);
  if (inspectDim) inspectDim->SetActive(!shown);
}

void CardInspector::LiftCard(int slot) {
  // A second lift would overwrite the stored position and leave the first card off its place.
  if (isInspecting) return;
  CollectionDeck& album = *deck;
  const auto& slots = album.Page().slots;
  if (slot < 0 || slot >= static_cast<int>(slots.size()) ||
      slot >= static_cast<int>(album.characterCards.size()))
    return;
  engine::GameObject* card = album.characterCards[static_cast<std::size_t>(slot)].get();
  if (!card || !slots[static_cast<std::size_t>(slot)].owned) return;
  if (battlePickRender) battlePickRender->SetActive(true);
  if (pickPlaces) pickPlaces->SetActive(false);
  inspectedCard = *card;
  SetLayer(*card, kBattlePickRenderLayer);
  PickCamera(true);
  // Read before the tween starts, since closing moves the card back to exactly this position.
  inspectedCardOriginalPosition = card->transform().localPosition();
  engine::DOLocalMove(card->transform(), liftedPosition, kLiftDuration);
  for (engine::GameObject* child : card->transform().children())
    if (child->CompareTag(kCopiesTag)) child->SetActive(false);
  _spin = 0;
  isTouched = false;
  isInspecting = true;
  ShowAlbumControls(false);
}

void CardInspector::Update() {
  // Repeated each frame so that the buttons follow the page when the player turns it.
  if (_picking) RefreshPickableSlots();
  const CollectionDeck* album = deck.get();
  if (!album || !album->canInspect || !isInspecting) return;
  TurnInspectedCard();
}

void CardInspector::TurnInspectedCard() {
  engine::GameObject* card = inspectedCard.get();
  engine::GameObject* model = card ? SlotModel(*card) : nullptr;
  engine::MeshRenderer* mesh = model ? card_models::RendererOf(*model) : nullptr;
  GameManager* game = GameManager::instance.get();
  // ApplyFoil indexes the materials without a size check of its own and relies on this one.
  if (!mesh || !game || mesh->materials.size() < 3) return;
  const engine::Input& input = world().Module<engine::Input>();
  if (input.touchCount() == 1) {
    const engine::Touch& touch = input.GetTouch(0);
    using engine::TouchPhase;
    const bool moving = touch.phase == TouchPhase::Moved || touch.phase == TouchPhase::Stationary;
    // A new touch, or one first seen while already moving, only sets the starting point. The card
    // turns from the next frame on, so it does not jump by the distance to an old position.
    if (touch.phase == TouchPhase::Began || (moving && !isTouched)) {
      game->swipe = touch.position;
      isTouched = true;
    } else if (moving) {
      const auto& screen = world().Module<engine::Screen>();
      // Drags are measured against a 1080-wide screen: 10 pixels on a 540-wide one count as 20.
      // The lower bound of 1 avoids a division by zero.
      const float toReference = kReferenceWidth / static_cast<float>(std::max(1, screen.width()));
      touchDrag = (touch.position - game->swipe) *
                  (toReference * game->touch_sensitivity * kDragFactor * world().time().deltaTime);
      game->swipe = touch.position;
      _spin += touchDrag.x;
      model->transform().SetLocalEulerAngles({0, _spin, 0});
    } else if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
      isTouched = false;
    }
  }
  // Runs without a touch as well, so the foil matches the current angle from the first frame of
  // the inspection.
  ApplyFoil(*mesh);
}

void CardInspector::ApplyFoil(engine::MeshRenderer& mesh) const {
  // _spin grows without limit over several turns, while FoilFor expects angles around 180. A spin
  // of 370 folds to 10 and is passed as 190.
  const inspection::FoilShading foil = inspection::FoilFor(180 + Folded(_spin));
  for (int slot : {card_slots::kBackground, card_slots::kSheen}) {
    engine::Material* material = mesh.materials[static_cast<std::size_t>(slot)].get();
    if (!material) continue;
    material->SetFloat("_OverlayBlend", slot == card_slots::kBackground
                                            ? foil.overlayBlendBackground
                                            : foil.overlayBlendSheen);
    material->SetTextureOffset("_OverlayTex", {foil.overlayOffset, 0});
    material->SetFloat("_ShineLocation", foil.shineLocation);
  }
}

void CardInspector::CloseInspectingButton() {
  if (!isInspecting) return;
  PickCamera(false);
  // The picker films its cards under the same object, so it stays on while picking.
  if (battlePickRender && !_picking) battlePickRender->SetActive(false);
  if (engine::GameObject* card = inspectedCard.get()) {
    engine::DOLocalMove(card->transform(), inspectedCardOriginalPosition, kLiftDuration);
    if (engine::GameObject* model = SlotModel(*card)) {
      engine::DOLocalRotate(model->transform(), {}, kLiftDuration);
      if (engine::MeshRenderer* mesh = card_models::RendererOf(*model);
          mesh && mesh->materials.size() > 2)
        for (int slot : {card_slots::kBackground, card_slots::kSheen})
          if (engine::Material* material = mesh->materials[static_cast<std::size_t>(slot)].get()) {
            // These resting values are written at once, while the card is still turning back; with
            // isInspecting cleared below, ApplyFoil no longer overwrites them.
            material->SetFloat("_OverlayBlend", 1);
            material->SetTextureOffset("_OverlayTex", {1, 1});
            material->SetFloat("_ShineLocation", 0.5f);
          }
    }
    SetLayer(*card, kUiRenderLayer);
  }
  ShowAlbumControls(true);
  inspectedCard.reset();
  isInspecting = false;
  isTouched = false;
  _spin = 0;
  // The redraw comes last, when the inspection state is already cleared and the controls are back.
  if (CollectionDeck* album = deck.get()) album->RedrawPage();
}

}  // namespace deckrunner
