#pragma once

#include "platform/core/math.h"
#include "runner/environment/decoration_kit.h"
#include "runner/environment/decoration_library.h"

namespace deckrunner {

// The decorations of each theme, added to the library under their names.
void AddCityDecorations(DecorationLibrary& library, const DecorationMeshes& meshes);
void AddCloudDecorations(DecorationLibrary& library, const DecorationMeshes& meshes);
void AddForestDecorations(DecorationLibrary& library, const DecorationMeshes& meshes);
void AddSeaDecorations(DecorationLibrary& library, const DecorationMeshes& meshes);
void AddLavaDecorations(DecorationLibrary& library, const DecorationMeshes& meshes);
void AddDesertDecorations(DecorationLibrary& library, const DecorationMeshes& meshes);
void AddBambooDecorations(DecorationLibrary& library, const DecorationMeshes& meshes);
void AddSnowDecorations(DecorationLibrary& library, const DecorationMeshes& meshes);

// A wide flat slab under the whole course, its top at `top`: land, water or a sea of cloud.
ObjectTemplate GroundBackdrop(const DecorationMeshes& meshes, const std::string& name,
                              engine::Color colour, float top);

}  // namespace deckrunner
