// The runner card's materials: the level's look with its colour frame and whole-card tint, the
// colour overlay, the simplified-look models, the price tag flash and the look of every frame.
#include <algorithm>
#include <cmath>
#include <memory>

#include "cards/card_helpers.h"
#include "cards/cards_manager.h"
#include "cards/looks/card_model_changer.h"
#include "cards/looks/card_models.h"
#include "cards/looks/card_slots.h"
#include "cards/looks/material_replacers.h"
#include "cards/looks/r_card_model.h"
#include "cards/rarity.h"
#include "core/game_manager.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animator.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/tween/tweens.h"
#include "platform/tween/value_tweens.h"
#include "presentation/audio_controller.h"
#include "runner/card/card_controller.h"
#include "runner/card/runner_card_context.h"
#include "runner/course_shape.h"
#include "runner/player/player_controller.h"

namespace deckrunner {
namespace {

// Colour 0 means no colour; colours 1 to 3 use entry colour minus one in the lists of frames,
// backgrounds and tints.
constexpr int kMaximumColor = 3;
constexpr float kColorGlow = 0.5f;
constexpr float kFlashSeconds = 0.5f;
// Frame sets of the catalogue repeat every six levels.
constexpr int kFrameSetCycle = 6;
// End of the level: where the card rises to and how fast things settle there.
constexpr engine::Vec3 kEolCardPosition{0, 0.35f, 0};
// Speeds per second, multiplied by the frame time in EolLook: units for the hands and the card,
// degrees for the turn.
constexpr float kEolHandsSpeed = 2.5f;
constexpr float kEolCardSpeed = 1;
constexpr float kEolCardTurnSpeed = 75;

// Copies the card wears kept for reuse: twice a level's layers, since the last level's copies are
// still on the card while the next level's are made.
constexpr std::size_t kMaterialCopiesKept = 32;

// Rarities are names, so they are compared by their place in RRarity's order.
bool RareOrAbove(const std::string& rarity) {
  return RRarity::Index(rarity) >= RRarity::Index(RRarity::rare);
}

bool EpicOrAbove(const std::string& rarity) {
  return RRarity::Index(rarity) >= RRarity::Index(RRarity::epic);
}

// Steps towards the target without passing it: from 0 to 10 with a step of 2 gives 2, and from 9
// it gives 10. The tiny distance test keeps the division away from zero.
engine::Vec3 MoveTowards(engine::Vec3 from, engine::Vec3 to, float maxDistance) {
  const engine::Vec3 delta = to - from;
  const float distance = delta.Length();
  if (distance <= maxDistance || distance < 1e-6f) return to;
  return from + delta * (maxDistance / distance);
}

// The same for turns: with 90 degrees to go and 7.5 allowed, it blends one twelfth of the way.
engine::Quat RotateTowards(engine::Quat from, engine::Quat to, float maxDegrees) {
  const float angle = engine::Angle(from, to);
  if (angle <= maxDegrees || angle < 1e-4f) return to;
  return engine::Quat::Slerp(from, to, maxDegrees / angle);
}

// Gives null for a slot past the end of the list as well as for an empty one, so callers need a
// single test.
engine::Material* Slot(const engine::MeshRenderer& renderer, int slot) {
  const auto index = static_cast<std::size_t>(slot);
  return index < renderer.materials.size() ? renderer.materials[index].get() : nullptr;
}

}  // namespace

// Builds the card's whole material list again from the current level, cardLevel and cardColor, so
// those must be set first. Everything put on the card is a copy, which keeps later colour changes
// out of the level data and the catalogue.
void CardController::RefreshCardMaterials() {
  // The running tint animates a material that is about to be replaced.
  _cardColorChangingTween.Kill();
  const CardLevelData* level = CurrentLevel();
  if (!level) return;
  const GameManager& game = runner_card::Game();
  const CardsManager* cards = CardsManager::instance.get();
  MaterialList& materials = _materialScratch;
  materials.clear();
  for (const engine::MaterialPtr& m : level->levelMaterials) materials.push_back(CopyMaterial(m));
  if (cardColor > 0 && game.colored_card_frame_when_transforming) {
    const auto frameIndex = static_cast<std::size_t>(cardColor - 1);
    engine::MaterialPtr frame;
    if (level->colorFrameMaterials.size() > static_cast<std::size_t>(cardColor)) {
      frame = level->colorFrameMaterials[frameIndex];
    } else if (cards) {
      // The catalogue steps in when the level brings no frame of its own for the colour. Card
      // level 8 uses set 2, and colour 3 takes entry 2 of that set.
      const auto set = static_cast<std::size_t>(cardLevel % kFrameSetCycle);
      const auto& perLevel = cards->cardMaterialDataPerLevel;
      if (set < perLevel.size() && frameIndex < perLevel[set].colorFrames.size())
        frame = perLevel[set].colorFrames[frameIndex];
    }
    // With no frame found, the level's own frame material stays in place.
    if (frame) {
      if (materials.size() <= static_cast<std::size_t>(card_slots::kFrame))
        materials.resize(card_slots::kFrame + 1);
      materials[card_slots::kFrame] = CopyMaterial(frame);
    }
  }
  // Cleared first, so that with the tint switched off CardColorChanging finds nothing to animate.
  _wholeCardMaterial = nullptr;
  if (game.color_whole_card_when_transforming && cards && cards->wholeCardColorMaterial) {
    // The tint is the layer after the level's eight.
    if (materials.size() < static_cast<std::size_t>(card_slots::kLevelSlotCount))
      materials.resize(card_slots::kLevelSlotCount);
    // The tint starts fully clear and so does not show until a colour gate eases it in.
    _wholeCardMaterial = CopyMaterial(cards->wholeCardColorMaterial);
    _wholeCardMaterial->color = engine::Color::Clear();
    materials.push_back(_wholeCardMaterial);
  }
  ApplyMaterials(materials);
}

// Hands out a copy that the caller may change freely, reusing an idle one where possible. An empty
// slot stays empty.
engine::MaterialPtr CardController::CopyMaterial(const engine::MaterialPtr& m) {
  if (!m) return nullptr;
  // A kept copy nothing else holds or animates any more is written over, which reuses its memory.
  for (const engine::MaterialPtr& copy : _materialCopies) {
    // A count of one means that only the kept list holds the copy. Tweens are asked separately,
    // because a copy still being animated must not be overwritten.
    if (copy.use_count() == 1 && !engine::Tweens::IsTweening(copy.get())) {
      *copy = *m;
      return copy;
    }
  }
  auto copy = std::make_shared<engine::Material>(*m);
  // Once the list is full, further copies are still handed out but are freed with their last
  // holder instead of being reused.
  if (_materialCopies.size() < kMaterialCopiesKept) _materialCopies.push_back(copy);
  return copy;
}

void CardController::ApplyMaterials(MaterialList& materials) {
  // The lists trade places, so that neither gives its memory back; the old materials leave the
  // other list at once.
  if (!cardSkinnedMesh) {
    // Without a mesh the list is only remembered in cardMaterials.
    cardMaterials.swap(materials);
    materials.clear();
    return;
  }
  // The new materials must be on the mesh before the rarity step, which works on the card model.
  // cardMaterials is read back last to match the result; replacing it also lets go of the previous
  // copies, so the next refresh can reuse them.
  cardSkinnedMesh->materials.swap(materials);
  materials.clear();
  MoveMaterialsForRarity();
  cardMaterials = cardSkinnedMesh->materials;
}

// Applies to the simple look only. Variant 2 moves materials for epic and above, variant 3 for
// every rarity but by two different ways, and other variants keep the order they were given.
void CardController::MoveMaterialsForRarity() {
  const GameManager& game = runner_card::Game();
  const CardLevelData* level = CurrentLevel();
  if (!game.card_background_simple || !level || !card) return;
  const std::string& rarity = level->rarity;
  if (game.card_background_simple_variant == 2 && EpicOrAbove(rarity)) {
    if (auto* replacer = card->GetComponent<MaterialReplacerForV3>()) replacer->MoveMaterials();
  } else if (game.card_background_simple_variant == 3) {
    if (auto* replacer = card->GetComponent<MaterialReplacerForV4>()) {
      if (RareOrAbove(rarity))
        replacer->MoveMaterialsRareAndAbove();
      else
        replacer->MoveMaterialsCommonUncommon(rarity);
    }
  }
}

// Swaps in the model for the level's rarity. The card, its mesh and its animator must change
// together, since the other methods reach the visible model through these three.
void CardController::ChangeCardModelIfNeeded() {
  const GameManager& game = runner_card::Game();
  const CardLevelData* level = CurrentLevel();
  if (!game.card_background_simple || !level || !_cardModelChanger) return;
  _cardModelChanger->ChangeModel(level->rarity, game.card_background_simple_variant);
  engine::GameObject* model = _cardModelChanger->CurrentModel();
  if (!model || model == card.get()) return;
  if (engine::GameObject* standard = _standardCard.get()) standard->SetActive(false);
  card = engine::Ref<engine::GameObject>(*model);
  const auto* marker = model->GetComponent<RCardModel>();
  // A model without the marker leaves no mesh, and the overlay and the per-frame look then do
  // nothing.
  cardSkinnedMesh = marker ? marker->skinnedMeshRenderer : engine::Ref<engine::MeshRenderer>();
  cardAnimator = card_models::AnimatorOf(*model);
}

// Writes into the materials now on the mesh, so it has to follow RefreshCardMaterials, which would
// replace them and lose the overlay. Colour 0 puts the neutral values back.
void CardController::ApplyColorOverlay(int colour) {
  if (!cardSkinnedMesh) return;
  const bool simple = runner_card::Game().card_background_simple;
  // Colour 2 takes the second background; a colour without one gets no glow texture.
  engine::TexturePtr glow;
  if (colour > 0 && static_cast<std::size_t>(colour) <= cardColorBackgrounds.size())
    glow = cardColorBackgrounds[static_cast<std::size_t>(colour - 1)];
  for (int slot : {card_slots::kBackground, card_slots::kSheen}) {
    if (slot == card_slots::kSheen && simple) continue;
    engine::Material* m = Slot(*cardSkinnedMesh, slot);
    if (!m) continue;
    if (colour > 0) {
      m->SetColor("_OverlayColor", engine::Color::Black());
      m->SetTexture("_GlowTex", glow);
      m->SetFloat("_Glow", kColorGlow);
    } else {
      m->SetColor("_OverlayColor", engine::Color::White());
      m->SetTexture("_GlowTex", nullptr);
      m->SetFloat("_Glow", 0);
    }
  }
}

// Two ways in: a gate sets a new colour with sound, animation, tint and particles, while any other
// call quietly restores the colour saved for the current card level.
void CardController::CardColorChanging(int colorCode, bool isColorGate) {
  const GameManager& game = runner_card::Game();
  if (!isColorGate) {
    const CardVariables& record = Record();
    const auto level = static_cast<std::size_t>(std::max(cardLevel, 0));
    // A level with no saved entry counts as colour 0, and a saved value outside 0 to 3 is brought
    // into range.
    const int saved =
        level < record.cardColor.size() ? std::clamp(record.cardColor[level], 0, kMaximumColor) : 0;
    // With keep_card_color the higher colour wins: carrying 2 into a level saved with 1 keeps 2,
    // while a saved 3 replaces it. Without the setting the saved colour is always taken.
    if (!game.keep_card_color || cardColor < saved) cardColor = saved;
    RefreshCardMaterials();
    ApplyColorOverlay(cardColor);
    return;
  }
  if (AudioController* audio = AudioController::instance.get()) audio->PlaySFX("card spin");
  if (PlayerController* player = PlayerController::instance.get()) player->HandUpgradeAnimation();
  if (cardAnimator) cardAnimator->SetTrigger("cardUpgrade");
  // Set before the refresh, which picks the frame by cardColor.
  cardColor = std::clamp(colorCode, 0, kMaximumColor);
  RefreshCardMaterials();
  ApplyColorOverlay(cardColor);
  const CardsManager* cards = CardsManager::instance.get();
  if (cardColor > 0 && game.color_whole_card_when_transforming && _wholeCardMaterial && cards &&
      static_cast<std::size_t>(cardColor) <= cards->wholeCardColors.size()) {
    _cardColorChangingTween.Kill();
    _wholeCardMaterial->color = engine::Color::Clear();
    // The refresh has just made a new clear tint, and this eases it to the gate's colour, where it
    // stays until the next refresh.
    _cardColorChangingTween =
        engine::DOColor(_wholeCardMaterial,
                        cards->wholeCardColors[static_cast<std::size_t>(cardColor - 1)],
                        cardColorChangeDuration)
            .SetEase(cardColorChangeEase)
            .SetLink(*this)
            .OnComplete([this] { _cardColorChangingTween = {}; });
  }
  if (colorCode < 1 || static_cast<std::size_t>(colorCode) > colorUpgradingParticlesColors.size())
    return;
  const engine::Color colour =
      colorUpgradingParticlesColors[static_cast<std::size_t>(colorCode - 1)];
  // Stopped first, so that an effect still playing from an earlier gate starts over in the new
  // colour.
  for (const auto& particles : colorUpgradingParticles) {
    if (!particles) continue;
    particles->Stop();
    particles->startColor = colour;
    particles->Play();
  }
}

// Entry 0 is the resting colour and the others are flashes. A negative index becomes a huge one in
// the cast and is turned away by the same size test.
void CardController::FlashPriceTag(int colorIndex) {
  if (!_priceTagMaterial || priceTagColors.size() <= static_cast<std::size_t>(colorIndex)) return;
  // A new flash takes over from one still running.
  engine::Tweens::Kill(_priceTagMaterial.get());
  // The callback holds its own share of the material and a copy of the resting colour, so both
  // still exist when the way back starts. The flash takes half a second each way.
  const engine::MaterialPtr plate = _priceTagMaterial;
  const engine::Color rest = priceTagColors[0];
  engine::DOColor(plate, priceTagColors[static_cast<std::size_t>(colorIndex)], kFlashSeconds)
      .SetLink(*this)
      .OnComplete([plate, rest] { engine::DOColor(plate, rest, kFlashSeconds); });
}

// --- the look of every frame ---------------------------------------------------------------------

void CardController::CardLook() {
  // On a curved course the hands' local x is used, because the card's world x would also change
  // with the bend of the road.
  GameManager& game = runner_card::Game();
  const PlayerController* player = PlayerController::instance.get();
  float x = 0;
  if (IsCurvedCourse(game, courseLevel) && player && player->handsHolder)
    x = player->handsHolder->transform().localPosition().x;
  else if (card)
    x = card->transform().position().x;
  if (!cardSkinnedMesh || cardSkinnedMesh->materials.empty()) return;
  if (game.playingState == PlayingState::Playing)
    PlayingLook(x);
  else if (game.playingState == PlayingState::Eol)
    EolLook();
}

// Fades between the two layers as the card moves sideways. At x 0.2 the swing is 0.3, so the
// background blends at 0.3 and the sheen at 0.7; from two thirds of a unit outwards the background
// is full and the sheen gone.
void CardController::PlayingLook(float x) {
  const float swing = std::abs(1.5f * x);
  if (engine::Material* m = Slot(*cardSkinnedMesh, card_slots::kBackground)) {
    m->SetFloat("_OverlayBlend", std::min(swing, 1.0f));
    m->SetTextureOffset("_OverlayTex", {x + 0.5f, 0});
    m->SetFloat("_ShineLocation", x + 0.5f);
  }
  if (runner_card::Game().card_background_simple) return;
  if (engine::Material* m = Slot(*cardSkinnedMesh, card_slots::kSheen)) {
    m->SetFloat("_OverlayBlend", engine::Clamp01(1 - swing));
    m->SetTextureOffset("_OverlayTex", {-0.5f * x, 0});
    m->SetFloat("_ShineLocation", x + 0.5f);
  }
}

// Settles the hands and the card in place while isEol is set, then derives the shine from the
// card's turn instead of its sideways position.
void CardController::EolLook() {
  const GameManager& game = runner_card::Game();
  const float dt = world().time().deltaTime;
  if (isEol) {
    const PlayerController* player = PlayerController::instance.get();
    if ((game.curve_courses || courseLevel < 1 || game.levelNo <= 3) && player &&
        player->handsHolder) {
      engine::Transform& hands = player->handsHolder->transform();
      hands.SetLocalPosition(MoveTowards(hands.localPosition(), {}, kEolHandsSpeed * dt));
    }
    if (card) {
      engine::Transform& t = card->transform();
      t.SetLocalPosition(MoveTowards(t.localPosition(), kEolCardPosition, kEolCardSpeed * dt));
      // The step is scaled by the frame time: a frame of 0.02 seconds turns the card by at most
      // 1.5 degrees.
      t.SetLocalRotation(RotateTowards(t.localRotation(), _localRoatation, kEolCardTurnSpeed * dt));
    }
    if (cardAnimator) cardAnimator->SetBool("isCardEol", true);
  } else if (cardAnimator) {
    cardAnimator->SetBool("isCardEol", false);
  }
  // The turn is measured from a local angle of 180 degrees, where the effect is nil. At 190 the
  // turn is 10, giving a background blend of 0.5, a shine of 0.3 and an offset of 0.75; the blend
  // is full from 20 degrees on.
  const float turn = card ? card->transform().localEulerAngles().y - 180 : 0;
  const float shine = 0.03f * std::abs(turn);
  const engine::Vec2 offset{0.075f * turn, 0};
  if (engine::Material* m = Slot(*cardSkinnedMesh, card_slots::kBackground)) {
    m->SetFloat("_OverlayBlend", std::min(std::abs(0.05f * turn), 1.0f));
    m->SetTextureOffset("_OverlayTex", offset);
    m->SetFloat("_ShineLocation", shine);
  }
  if (game.card_background_simple) return;
  if (engine::Material* m = Slot(*cardSkinnedMesh, card_slots::kSheen)) {
    // The counterpart of the background's blend: the two add up to one, so the sheen fades out as
    // the background fades in.
    m->SetFloat("_OverlayBlend", engine::Clamp01(1 - std::abs(0.05f * turn)));
    m->SetTextureOffset("_OverlayTex", offset);
    m->SetFloat("_ShineLocation", shine);
  }
}

}  // namespace deckrunner
