/*
 * Makes the city's buildings from stacked boxes whose windows are painted into textures rather
 * than modelled. Facade asks WindowLit about each cell and draws a colour picture with a matching
 * glow picture; Block puts that material on a body and adds a roof; AddCityDecorations adds extras
 * such as a tank or an antenna and hands the shapes to Assembly. Extras are placed by height above
 * the root, so changing a building's height means moving them too.
 */
#include <cstdint>
#include <memory>

#include "platform/render/texture.h"
#include "runner/environment/decoration_sets.h"

namespace deckrunner {
namespace {

using engine::Color;

constexpr int kCellPixels = 16;

// Lit and dark windows are spread by a fixed hash, so every copy of a building looks the same
// and the game's random draws are left alone.
bool WindowLit(std::uint32_t seed, int column, int floor) {
  // Unsigned arithmetic wraps on overflow, which the hash relies on. The remainder runs from 0 to
  // 99 and values below 72 are lit, so roughly 72 windows in 100 shine.
  std::uint32_t h = seed * 2654435761u ^ static_cast<std::uint32_t>(column * 40503 + floor * 9973);
  h ^= h >> 13;
  h *= 0x5bd1e995u;
  h ^= h >> 15;
  return h % 100 < 72;
}

// A wall with a grid of windows: `columns` across each face and `floors` up it. The lit windows
// also shine in the glow layer, so they stay bright on the side away from the sun.
engine::MaterialPtr Facade(const std::string& name, Color wall, Color window, int columns,
                           int floors, std::uint32_t seed) {
  const int width = columns * kCellPixels, height = floors * kCellPixels;
  auto picture = std::make_shared<engine::Texture>(name, width, height, wall);
  // Starts black and turns white only in the lit panes, so walls and dark windows add nothing to
  // the glow.
  auto glow = std::make_shared<engine::Texture>(name + " Glow", width, height, Color::Black());
  // Keeps 30% of the wall colour, so unlit glass still suits its building.
  const Color darkGlass = engine::Lerp(wall, Color{0.1f, 0.13f, 0.18f, 1}, 0.7f);
  for (int floor = 0; floor < floors; ++floor)
    for (int column = 0; column < columns; ++column) {
      const bool lit = WindowLit(seed, column, floor);
      // A pane fills x 4 to 11 and y 3 to 11 of its 16-pixel cell, which leaves wall between
      // neighbouring windows. Both ranges must stay below kCellPixels, or a pane would spill into
      // the next cell.
      for (int y = 3; y < 12; ++y)
        for (int x = 4; x < 12; ++x) {
          const int px = column * kCellPixels + x, py = floor * kCellPixels + y;
          picture->SetPixel(px, py, lit ? window : darkGlass);
          if (lit) glow->SetPixel(px, py, Color::White());
        }
    }
  auto material = std::make_shared<engine::Material>(name, "Standard");
  material->mainTexture = picture;
  material->SetTexture("_GlowTex", glow);
  material->SetFloat("_Glow", 0.3f);
  material->SetColor("_GlowColor", window);
  return material;
}

// Filled in by position at the calls, so the order of the fields matters. The width serves as the
// depth too. The window counts do not follow from the size: the office tower's 22 units over 10
// floors make each floor 2.2 high.
struct BuildingLook {
  float width;
  float height;
  Color wall;
  Color window;
  Color roof;
  int columns;
  int floors;
};

// A square block standing on the ground with a roof slab over its top face.
std::vector<Shape> Block(const DecorationMeshes& m, const std::string& name, const BuildingLook& b,
                         float base, std::uint32_t seed) {
  engine::MaterialPtr facade = Facade(name, b.wall, b.window, b.columns, b.floors, seed);
  // The roof is 0.4 thick and centred 0.2 above the body, so it rests on the top: with base 0 and
  // height 22 it runs from 22 to 22.4. It overhangs by 0.15 on each side.
  return {{"Body", m.box, facade, {{0, base + b.height / 2, 0}, {b.width, b.height, b.width}}},
          {"Roof",
           m.box,
           Paint(name + " Roof", b.roof),
           {{0, base + b.height + 0.2f, 0}, {b.width + 0.3f, 0.4f, b.width + 0.3f}}}};
}

void Append(std::vector<Shape>& to, std::vector<Shape> more) {
  for (Shape& s : more) to.push_back(std::move(s));
}

}  // namespace

void AddCityDecorations(DecorationLibrary& library, const DecorationMeshes& m) {
  library["city_ground"] = GroundBackdrop(m, "City Ground", Color::FromRgb(0x5c6169), -0.3f);

  library["office_tower"] =
      Assembly("Office Tower", Block(m, "Office Tower",
                                     {5, 22, Color::FromRgb(0x4f74a0), Color::FromRgb(0xcfeeff),
                                      Color::FromRgb(0x37455a), 5, 10},
                                     0, 1));

  std::vector<Shape> brick = Block(
      m, "Brick Block",
      {6, 9, Color::FromRgb(0xa4553d), Color::FromRgb(0xffd46e), Color::FromRgb(0x6b3b2c), 4, 3}, 0,
      2);
  brick.push_back({"Water Tank",
                   m.cylinder,
                   Paint("Water Tank", Color::FromRgb(0x8a6a4a)),
                   {{1.2f, 10.4f, 1.2f}, {1.6f, 1.8f, 1.6f}}});
  library["brick_block"] = Assembly("Brick Block", std::move(brick));

  std::vector<Shape> apartment = Block(
      m, "Apartment",
      {5, 14, Color::FromRgb(0xdcc9a4), Color::FromRgb(0xffe7a0), Color::FromRgb(0x8c7b62), 4, 6},
      0, 3);
  apartment.push_back({"Air Conditioner",
                       m.box,
                       Paint("Air Conditioner", Color::FromRgb(0xc8ccd2)),
                       {{-1.1f, 14.9f, 0.8f}, {1.4f, 0.9f, 1.0f}}});
  library["apartment"] = Assembly("Apartment", std::move(apartment));

  std::vector<Shape> skyscraper = Block(
      m, "Skyscraper",
      {4, 32, Color::FromRgb(0x343a48), Color::FromRgb(0x8fe1ff), Color::FromRgb(0x22262e), 4, 14},
      0, 4);
  // The roof ends at 32.4 and the antenna runs from 32.1 to 37.1, so its foot is sunk in the slab
  // and the beacon at 37.2 covers its tip.
  skyscraper.push_back({"Antenna",
                        m.cylinder,
                        Paint("Antenna", Color::FromRgb(0xb0b4ba)),
                        {{0, 34.6f, 0}, {0.18f, 5, 0.18f}}});
  skyscraper.push_back({"Beacon",
                        m.sphere,
                        Glowing("Beacon", Color::FromRgb(0xff3b30)),
                        {{0, 37.2f, 0}, {0.45f, 0.45f, 0.45f}}});
  library["skyscraper"] = Assembly("Skyscraper", std::move(skyscraper));

  std::vector<Shape> shop = Block(
      m, "Shop Block",
      {7, 5, Color::FromRgb(0x86cdb2), Color::FromRgb(0xfff1bd), Color::FromRgb(0x4d7f6d), 5, 2}, 0,
      5);
  // One slab through the whole building, 0.6 wider than the walls, so it shows as a ledge of 0.3
  // on all four sides.
  shop.push_back({"Awning",
                  m.box,
                  Paint("Awning", Color::FromRgb(0xe8604c)),
                  {{0, 2.1f, 0}, {7.6f, 0.3f, 7.6f}}});
  library["shop_block"] = Assembly("Shop Block", std::move(shop));

  std::vector<Shape> stepped = Block(
      m, "Stepped Tower",
      {6, 12, Color::FromRgb(0xc7ae86), Color::FromRgb(0xffc56a), Color::FromRgb(0x7d6a4d), 5, 5},
      0, 6);
  // The upper block starts at 12.4, the top of the lower one's roof (12 plus 0.4). Its own seed
  // gives it a different spread of lit windows.
  Append(stepped, Block(m, "Stepped Tower Top",
                        {4, 8, Color::FromRgb(0xc7ae86), Color::FromRgb(0xffc56a),
                         Color::FromRgb(0x7d6a4d), 3, 4},
                        12.4f, 7));
  library["stepped_tower"] = Assembly("Stepped Tower", std::move(stepped));
}

}  // namespace deckrunner
