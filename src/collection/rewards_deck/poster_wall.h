#pragma once

#include <vector>

#include "cards/card_data.h"
#include "core/save_data.h"

namespace deckrunner {

// Levels a character must own, from its first, for its poster to be lit.
constexpr int kPosterLevels = 6;

// The poster wall of one card type: the type's theme poster first, then one poster per
// character in ID order, lit (its first unlocked poster) once its first six levels are owned
// (all of them for a character with fewer) and dark (its first locked poster) otherwise.
// `saved` is the type's saved list, by ID; a character without a saved record counts as
// owning nothing, and one without the poster it needs adds none.
MaterialList PosterMaterials(const CardDatasType& type, const std::vector<CardVariables>& saved);

// Whether a character's poster is lit.
bool IsPosterLit(const CardData& card, const CardVariables* record);

// The first level (0, 6, 12, ...) of each block of six levels of a character that has a 3D
// model there: one cabinet each.
std::vector<int> CabinetBlocks(const CardData& card);

// How far the cabinet stack scrolls: from 0 to this height.
float CabinetScrollRange(int cabinetsAmount);

// The spacing of the cabinets in the stack.
constexpr float kCabinetSpacing = 3.5f;

}  // namespace deckrunner
