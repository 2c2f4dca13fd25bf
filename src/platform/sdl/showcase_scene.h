#pragma once

namespace engine {

class World;

// A scene that shows everything the window renderer draws: every primitive mesh, each material
// parameter on its own tile, 3D labels, particles, a video surface, fog and sky, and the
// interface widgets with texts of several sizes, one button held down by a pointer, canvas
// groups, masks and drawing order. Used to check the renderer by eye, by test and by benchmark;
// the objects are named after what they show ("Box", "Tile Glow", "Text 48", "Button Held"...).
void BuildShowcaseScene(World& world);

// Interface font sizes of the text column, in canvas units.
inline constexpr int kShowcaseTextSizes[] = {24, 36, 48, 72, 96};

}  // namespace engine
