#pragma once

#include "cards/card_catalogue.h"

namespace deckrunner {

// Paints the look of every card in the catalogue: for each level its eight card materials, the
// locked album look, the level board, the flat picture, the 3D card model and the fighting
// character; for each character its posters; for each type its theme poster; and the shared
// pieces in `looks` (card back, colour glows, meshes, simplified looks). The same catalogue
// always gets the same pictures.
void PaintCardLooks(CardCatalogue& catalogue);

}  // namespace deckrunner
