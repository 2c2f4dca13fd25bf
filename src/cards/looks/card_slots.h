#pragma once

namespace deckrunner {

// Material slots of a card model. The back is slot 0; slots 1 to 7 are layers of the front, each
// covering the whole face and stacked in slot order, so a picture moved to another slot still
// lines up. What a layer shows depends on the level's rarity:
//
//   slot 1  face background: carries the colour overlay ("_OverlayColor", "_GlowTex", "_Glow",
//           "_OverlayBlend", "_OverlayTex", "_ShineLocation")
//   slot 2  sheen: the shine layer, with the same overlay parameters
//   slot 3  border: the rarity frame, or a colour frame (silver, gold, diamond)
//   slots 4 to 7, Common:               badge, power, rarity plate, portrait
//                 Uncommon and above:   power on its badge, rarity plate, portrait, sparkles
//                 the same for a "Beast": power on its badge, rarity plate, sparkles, portrait
//   slot 8  whole-card tint, when a card appends one
//
// Every material also has the burn parameters "_FadeAmount" and "_FadeBurnColor".
namespace card_slots {
constexpr int kBack = 0;
constexpr int kBackground = 1;
constexpr int kSheen = 2;
constexpr int kFrame = 3;
constexpr int kLevelSlotCount = 8;
// The card mesh has one more front layer for the appended whole-card tint.
constexpr int kMeshSlotCount = kLevelSlotCount + 1;
}  // namespace card_slots

}  // namespace deckrunner
