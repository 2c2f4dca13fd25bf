/*
 * Fills a world with one fixed scene, first the 3D part and then the interface on top. Small
 * helpers build materials, draw textures pixel by pixel and create placed objects; they return
 * references or pointers, so the two builders can set further fields on what they just made. The
 * order of the builders matters, because the interface looks up the video player that the 3D part
 * created and shows its texture a second time. After building, one component keeps working: it
 * presses a button once and leaves it pressed.
 */
#include "platform/sdl/showcase_scene.h"

#include <cmath>
#include <string>

#include "platform/core/world.h"
#include "platform/input/input.h"
#include "platform/path/bezier_path.h"
#include "platform/path/road_mesh.h"
#include "platform/path/vertex_path.h"
#include "platform/render/camera.h"
#include "platform/render/light.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_mesh.h"
#include "platform/render/video_player.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/mask.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"

namespace engine {
namespace {

// Names no shader, so the material keeps the one its constructor picks; the road below replaces it
// afterwards.
MaterialPtr Lit(const std::string& name, Color c) {
  auto m = std::make_shared<Material>(name);
  m->color = c;
  return m;
}

MaterialPtr Unlit(const std::string& name, Color c) {
  auto m = std::make_shared<Material>(name, "Unlit");
  m->color = c;
  return m;
}

// The cell number comes from integer division: with size 64 and 4 cells, pixel 15 gives 15 * 4 /
// 64 = 0 and pixel 16 gives 1. An odd sum of column and row takes a, an even one b, so the cell at
// pixel (0, 0) is b. Multiplying before dividing also spreads the cells when size is no multiple
// of cells.
TexturePtr Checker(int size, int cells, Color a, Color b) {
  auto t = std::make_shared<Texture>("checker", size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      t->SetPixel(x, y, ((x * cells / size) + (y * cells / size)) % 2 ? a : b);
  return t;
}

// Eight upright stripes, the one at x = 0 in b. At size 64 a stripe is 8 pixels wide, so x 0 to 7
// take b and 8 to 15 take a. The size must be at least 8, or the stripe width becomes zero and the
// division fails.
TexturePtr Stripes(int size, Color a, Color b) {
  auto t = std::make_shared<Texture>("stripes", size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) t->SetPixel(x, y, (x / (size / 8)) % 2 ? a : b);
  return t;
}

// Starts from a clear texture and writes only the band and the middle disc, so the gap between
// them and the corners stay see-through. At size 64 the band runs from about 18 to 31 pixels from
// the centre and the white disc reaches about 10.
TexturePtr Ring(int size, Color c) {
  auto t = std::make_shared<Texture>("ring", size, size, Color::Clear());
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      // Half a pixel is added to measure from pixel centres, which keeps the ring symmetric: at
      // size 64 the first column lies at -0.492 and the last at 0.492.
      float dx = (x + 0.5f) / size - 0.5f, dy = (y + 0.5f) / size - 0.5f;
      float r = std::sqrt(dx * dx + dy * dy);
      if (r < 0.48f && r > 0.28f) t->SetPixel(x, y, c);
      if (r <= 0.16f) t->SetPixel(x, y, Color::White());
    }
  return t;
}

// The object gets no parent here. Materials pair with the mesh's submeshes by index, so their
// order in the list matters; the returned object lets callers add more components, as the video
// quad does.
GameObject& Object3D(World& world, const std::string& name, MeshPtr mesh,
                     std::vector<MaterialPtr> materials, Vec3 position, Vec3 scale = Vec3::One(),
                     Vec3 euler = {}) {
  GameObject& o = world.CreateObject(name);
  o.transform().SetPosition(position);
  o.transform().SetLocalScale(scale);
  o.transform().SetLocalEulerAngles(euler);
  o.AddComponent<MeshRenderer>(std::move(mesh), std::move(materials));
  return o;
}

// An interface element placed by its bottom-left corner in canvas units.
GameObject& Element(World& world, const std::string& name, Transform& parent, Vec2 corner,
                    Vec2 size) {
  GameObject& o = world.CreateObject(name, &parent);
  auto& r = o.AddComponent<RectTransform>();
  // Both anchors and the pivot sit at the bottom-left corner, so the position is a plain offset
  // from the parent's corner and sizeDelta is the whole size: a corner of {620, 470} with size
  // {420, 40} covers x 620 to 1040 and y 470 to 510.
  r.anchorMin = r.anchorMax = {0, 0};
  r.pivot = {0, 0};
  r.anchoredPosition = corner;
  r.sizeDelta = size;
  return o;
}

// Returns the Image and not its object; callers reach the object through gameObject() to add a
// Button, Toggle, Slider or Mask beside the picture.
Image& Panel(World& world, const std::string& name, Transform& parent, Vec2 corner, Vec2 size,
             Color color, SpritePtr sprite = nullptr) {
  auto& image = Element(world, name, parent, corner, size).AddComponent<Image>();
  image.color = color;
  image.sprite = std::move(sprite);
  return image;
}

Text& Label(World& world, const std::string& name, Transform& parent, Vec2 corner, Vec2 size,
            const std::string& text, float fontSize, Color color = Color::White()) {
  auto& label = Element(world, name, parent, corner, size).AddComponent<Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.color = color;
  return label;
}

// Keeps finger 0 down on the "Button Held" element so its pressed look is on show.
class HoldPointer : public Component {
 public:
  Ref<RectTransform> target;
  void Update() override {
    auto* r = target.get();
    // The press waits for an Update that finds the target alive and is then sent only once; held_
    // stops a fresh press on every later frame.
    if (!r || held_) return;
    // Takes the centre of the element as it is on screen at this moment. This class sends no
    // release, so the button stays pressed.
    world().Module<Input>().PointerDown(0, r->ScreenRect().Center());
    held_ = true;
  }

 private:
  bool held_ = false;
};

void BuildWorld3D(World& world) {
  RenderSettings& settings = world.Module<RenderSettings>();
  // Fog starts at 14 and the camera stands 10 in front of the plane z = 0, so the rows on that
  // plane stay clear of it. Only the fog boxes set farther back reach into its range.
  settings.fog = true;
  settings.fogMode = RenderSettings::FogMode::Linear;
  settings.fogColor = Color{0.8f, 0.75f, 0.9f, 1};
  settings.fogStartDistance = 14;
  settings.fogEndDistance = 40;
  settings.skyTopColor = Color{0.15f, 0.35f, 0.85f, 1};
  // Same colour as the fog, so that what fades out in the distance blends with the horizon.
  settings.skyHorizonColor = Color{0.8f, 0.75f, 0.9f, 1};
  settings.skyBottomColor = Color{0.4f, 0.4f, 0.45f, 1};
  settings.ambientLight = Color{0.4f, 0.4f, 0.45f, 1};

  GameObject& cameraObject = world.CreateObject("Main Camera");
  cameraObject.tag = "MainCamera";
  // The fog box sizes below count on this distance of 10 to the plane z = 0; moving the camera
  // means changing them too.
  cameraObject.transform().SetPosition({0, 0, -10});
  auto& camera = cameraObject.AddComponent<Camera>();
  camera.fieldOfView = 60;
  camera.clearFlags = Camera::ClearFlags::Skybox;

  GameObject& sun = world.CreateObject("Sun");
  sun.transform().SetEulerAngles({50, -30, 0});
  auto& light = sun.AddComponent<Light>();
  light.intensity = 1.0f;
  settings.sun = Ref<Light>(light);

  // Row of primitives.
  // Rows from the top of the screen: primitives, card and textured quads, material tiles, then
  // fog boxes, the 3D label and particles. The interface covers the screen below world y -0.35.
  const float row1 = 5.0f, row2 = 3.3f, row3 = 1.75f, row4 = 0.3f;
  Object3D(world, "Box", Primitives::Box(), {Lit("box", Color{0.9f, 0.15f, 0.1f})},
           {-2.4f, row1, 0}, Vec3{0.75f, 0.75f, 0.75f}, {20, 35, 0});
  Object3D(world, "Sphere", Primitives::Sphere(), {Lit("sphere", Color{0.15f, 0.8f, 0.2f})},
           {-0.8f, row1, 0}, Vec3{0.9f, 0.9f, 0.9f});
  Object3D(world, "Cylinder", Primitives::Cylinder(), {Lit("cylinder", Color{0.15f, 0.3f, 0.95f})},
           {0.8f, row1, 0}, Vec3{0.8f, 0.4f, 0.8f}, {15, 0, 0});
  Object3D(world, "Capsule", Primitives::Capsule(), {Lit("capsule", Color{0.95f, 0.85f, 0.1f})},
           {2.4f, row1, 0}, Vec3{0.7f, 0.4f, 0.7f}, {0, 0, 70});

  // Three dark boxes, ever farther away but placed and sized to look alike: the fog lightens them.
  const float fogDepths[3] = {2, 16, 30};
  for (int i = 0; i < 3; ++i) {
    // The distance from the camera over 10: 1.2, 2.6 and 4 for the three boxes. Scaling both place
    // and size by it cancels the perspective, so each looks like a box of side 0.5 on the plane z
    // = 0. Their distances of 12, 26 and 40 lie before the fog, about 46 percent into it and at
    // its far end.
    float k = (fogDepths[i] + 10) / 10;
    Object3D(world, "Fog Box " + std::to_string(i), Primitives::Box(),
             {Lit("fog box", Color{0.12f, 0.1f, 0.1f})},
             {(-2.7f + 0.7f * i) * k, row4 * k, fogDepths[i]}, Vec3{0.5f, 0.5f, 0.5f} * k);
  }

  // Card with eight differently coloured slots, its front to the camera.
  std::vector<MaterialPtr> card;
  // Listed in slot order, because the loop below makes material s from entry s and the slot
  // constants then index the same list. A new slot needs its colour at the matching place.
  const Color slotColors[kCardSlotCount] = {
      {0.95f, 0.95f, 0.95f}, {1, 1, 1, 1},       {1, 1, 1, 1},       {0.9f, 0.7f, 0.1f},
      {0.3f, 0.1f, 0.5f},    {0.1f, 0.5f, 0.9f}, {0.8f, 0.1f, 0.4f}, {0.2f, 0.2f, 0.2f}};
  for (int s = 0; s < kCardSlotCount; ++s)
    card.push_back(Unlit("card slot " + std::to_string(s), slotColors[s]));
  card[kCardBody]->mainTexture =
      Checker(64, 4, Color{0.95f, 0.95f, 0.95f}, Color{0.75f, 0.8f, 0.95f});
  card[kCardOverlay]->transparent = true;
  card[kCardOverlay]->SetColor("_OverlayColor", Color{1, 0.3f, 0.8f, 1});
  card[kCardOverlay]->SetFloat("_OverlayBlend", 0.35f);
  card[kCardOverlay]->color = Color{1, 1, 1, 0.5f};
  card[kCardShine]->transparent = true;
  card[kCardShine]->color = Color{1, 1, 1, 0};
  card[kCardShine]->SetFloat("_ShineLocation", 0.3f);
  card[kCardShine]->SetColor("_ShineColor", Color{1, 1, 1, 0.8f});
  // Having this property at all, whatever its value, makes Mergeable in static_batches.cpp turn a
  // slot down, so no part of the card is merged into a static batch.
  for (auto& m : card) m->SetFloat("_FadeAmount", -0.1f);
  Object3D(world, "Card", Primitives::Card(), card, {-2.3f, row2, 0});

  auto textured = Unlit("textured", Color::White());
  textured->mainTexture = Checker(64, 4, Color{0.1f, 0.1f, 0.1f}, Color{1, 1, 1});
  Object3D(world, "Textured Quad", Primitives::Quad(), {textured}, {-0.75f, row2, 0},
           Vec3{1.2f, 1.2f, 1});
  // Shares the checker texture of the quad beside it, so only the material's offset and scale
  // differ. The scale shows half the texture each way, two of its four cells; the offset of 0.125
  // is 8 of 64 pixels, half a cell, so the picture starts in the middle of a cell.
  auto offset = Unlit("offset", Color::White());
  offset->mainTexture = textured->mainTexture;
  offset->mainTextureOffset = {0.125f, 0};
  offset->mainTextureScale = {0.5f, 0.5f};
  Object3D(world, "Offset Quad", Primitives::Quad(), {offset}, {0.75f, row2, 0},
           Vec3{1.2f, 1.2f, 1});

  GameObject& video =
      Object3D(world, "Video Quad", Primitives::Quad(), {Unlit("video", Color::White())},
               {2.3f, row2, 0}, Vec3{1.2f, 1.2f, 1});
  auto& player = video.AddComponent<VideoPlayer>();
  player.clip = "showcase";
  player.isLooping = true;
  // One texture has three users: the player as its target, this quad's material and, later, a
  // sprite on the interface. Replacing it on the player alone would leave the others showing the
  // old one.
  player.targetTexture = std::make_shared<Texture>("video", 128, 128, Color::Black());
  video.GetComponent<MeshRenderer>()->material()->mainTexture = player.targetTexture;

  // One tile per material parameter, unlit so the colours read exactly.
  const float tile = 0.85f;
  // Six columns, 1.0 apart from x = -2.5 to 2.5; with tiles 0.85 wide that leaves gaps of 0.15.
  auto tileAt = [&](const std::string& name, MaterialPtr m, int column) {
    Object3D(world, name, Primitives::Quad(), {std::move(m)}, {-2.5f + column * 1.0f, row3, 0},
             Vec3{tile, tile, 1});
  };
  // The pale grey base is far from the magenta overlay, so a draw that drops the overlay is easy
  // to tell.
  auto overlay = Unlit("overlay", Color{0.9f, 0.9f, 0.9f});
  overlay->SetColor("_OverlayColor", Color{1, 0, 1, 1});
  overlay->SetFloat("_OverlayBlend", 1);
  tileAt("Tile Overlay", overlay, 0);
  auto overlayTex = Unlit("overlay texture", Color{0.2f, 0.2f, 0.2f});
  overlayTex->SetColor("_OverlayColor", Color::White());
  overlayTex->SetFloat("_OverlayBlend", 1);
  // Every other stripe has alpha 0, so the dark base colour is seen between the yellow ones.
  overlayTex->SetTexture("_OverlayTex", Stripes(64, Color{1, 0.85f, 0}, Color{0, 0, 0, 0}));
  // Shifted by one stripe: the tile starts with a yellow stripe instead of a dark one.
  overlayTex->SetTextureOffset("_OverlayTex", {0.125f, 0});
  tileAt("Tile Overlay Texture", overlayTex, 1);
  // Both glow tiles have a black base, so the light they show comes from the glow alone. The
  // second sets a glow texture and leaves the glow colour at its default.
  auto glow = Unlit("glow", Color::Black());
  glow->SetFloat("_Glow", 0.5f);
  glow->SetColor("_GlowColor", Color{0, 1, 1, 1});
  tileAt("Tile Glow", glow, 2);
  auto glowTex = Unlit("glow texture", Color::Black());
  glowTex->SetFloat("_Glow", 0.5f);
  glowTex->SetTexture("_GlowTex", Checker(32, 2, Color{1, 0.2f, 0.2f}, Color{0.2f, 0.2f, 1}));
  tileAt("Tile Glow Texture", glowTex, 3);
  auto shine = Unlit("shine", Color{0.05f, 0.1f, 0.35f});
  shine->SetFloat("_ShineLocation", 0.5f);
  shine->SetColor("_ShineColor", Color{1, 1, 1, 1});
  tileAt("Tile Shine", shine, 4);
  // The amount lies partway, so that the kept surface, the green burning edge and the removed part
  // can be seen together.
  auto fade = Unlit("fade", Color{0.9f, 0.9f, 0.9f});
  fade->SetFloat("_FadeAmount", 0.45f);
  fade->SetColor("_FadeBurnColor", Color{0, 1, 0, 1});
  fade->SetFloat("_FadeBurnWidth", 0.12f);
  tileAt("Tile Fade", fade, 5);

  // A wavy road ribbon between the tiles and the bottom row, its surface turned to the camera.
  BezierPath curve = BezierPath::FromAnchors(
      {{-3.2f, 0, 0}, {-1.6f, 0.15f, 0}, {0, 0, 0}, {1.6f, -0.15f, 0}, {3.2f, 0, 0}});
  // Lit serves only to set name and colour here; the shader it left in place is replaced on the
  // next line.
  auto asphalt = Lit("road", Color{0.3f, 0.3f, 0.32f});
  asphalt->shader = "Road";
  auto lane = std::make_shared<Texture>("lane", 16, 16, Color::White());
  // Greys everything but columns 6 to 9 in rows 0 to 9. What stays white is a mark 4 pixels wide
  // and 10 long with a gap of 6 after it, which reads as a dashed line when repeated along y.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x)
      if (x < 6 || x > 9 || y >= 10) lane->SetPixel(x, y, Color{0.55f, 0.55f, 0.55f});
  asphalt->mainTexture = lane;
  // The same material fills all three slots, so they share the lane texture and colour. The path's
  // normal of {0, 0, -1} points from the road to the camera.
  Object3D(world, "Road", BuildRoadMesh(VertexPath(curve, 0.05f, {0, 0, -1}), 0.3f, 0.05f, 2.0f),
           {asphalt, asphalt, asphalt}, {0, 0.95f, 0});

  GameObject& label = world.CreateObject("Label 3D");
  label.transform().SetPosition({0.4f, row4, 0});
  auto& text = label.AddComponent<TextMesh>();
  text.text = "Label 3D";
  text.fontSize = 10;
  text.characterSize = 0.45f;
  text.color = Color::White();
  text.bold = true;

  GameObject& burst = world.CreateObject("Particles");
  burst.transform().SetPosition({2.5f, row4, 0});
  auto& particles = burst.AddComponent<ParticleSystem>();
  particles.startColor = Color{1, 0.45f, 0, 1};
  particles.startLifetime = 1.2f;
  particles.startSpeed = 0.35f;
  particles.startSize = 0.25f;
  // With a lifetime of 1.2 seconds this settles at about 72 living particles; the burst of 40 at
  // time 0 fills the cloud at once instead of letting it grow slowly.
  particles.rateOverTime = 60;
  particles.shape = ParticleSystem::Shape::Sphere;
  particles.shapeRadius = 0.2f;
  particles.endAlpha = 0.6f;
  particles.bursts = {{0, 40}};
}

// Needs the 3D part built first for the video picture; without a player that one element is left
// out and the rest is still made. Positions are worked out by hand on an area 1080 wide and 900
// high.
void BuildInterface(World& world) {
  GameObject& canvasObject = world.CreateObject("Canvas");
  canvasObject.AddComponent<Canvas>();
  Transform& root = canvasObject.transform();
  Panel(world, "Background", root, {0, 0}, {1080, 900}, Color{0.1f, 0.1f, 0.14f, 1});

  // The upper edge of the next text, moving down the column. The five sizes use 1.3 * 276 = 358.8
  // units and five gaps of 10, so it ends at 471.2. The outlined text then reaches down to 401.2,
  // just above the pictures whose top is 390: even one more text of size 24, needing 41.2, would
  // run into them.
  float top = 880;
  for (int size : kShowcaseTextSizes) {
    float h = size * 1.3f;
    top -= h;
    Label(world, "Text " + std::to_string(size), root, {30, top}, {520, h},
          "Deck " + std::to_string(size), static_cast<float>(size))
        .alignment = TextAnchor::MiddleLeft;
    top -= 10;
  }
  auto& outlined = Label(world, "Text Outline", root, {30, top - 70}, {520, 70}, "Outline", 48,
                         Color{1, 0.9f, 0.2f});
  outlined.outline = true;
  outlined.outlineWidth = 3;
  outlined.bold = true;

  auto button = [&](const std::string& name, Vec2 corner,
                    const std::string& caption) -> GameObject& {
    Image& face = Panel(world, name, root, corner, {420, 100}, Color{0.2f, 0.7f, 0.3f, 1});
    face.gameObject().AddComponent<Button>();
    // The caption covers the whole face, so it is taken out of pointer hits; otherwise it would
    // stand between the pointer and the button beneath it.
    Label(world, name + " Caption", face.transform(), {0, 0}, {420, 100}, caption, 44)
        .raycastTarget = false;
    return face.gameObject();
  };
  button("Button", {620, 770}, "Play");
  GameObject& held = button("Button Held", {620, 650}, "Held");
  // The component sits on the canvas object and points at the button, so the button itself is
  // built just like its neighbour.
  canvasObject.AddComponent<HoldPointer>().target =
      Ref<RectTransform>(*held.GetComponent<RectTransform>());

  Image& toggleBox = Panel(world, "Toggle", root, {620, 550}, {70, 70}, Color::White());
  auto& toggle = toggleBox.gameObject().AddComponent<Toggle>();
  Image& check = Panel(world, "Toggle Check", toggleBox.transform(), {12, 12}, {46, 46},
                       Color{0.1f, 0.5f, 0.1f, 1});
  // Ties the check mark to the toggle, which is how the toggle knows what to show or hide. The
  // mark is inset by 12 on each side: 12 + 46 + 12 = 70.
  toggle.graphic = Ref<Graphic>(check);
  Label(world, "Toggle Label", root, {710, 550}, {320, 70}, "Sound on", 40).alignment =
      TextAnchor::MiddleLeft;

  Image& track = Panel(world, "Slider", root, {620, 470}, {420, 40}, Color{0.35f, 0.35f, 0.4f, 1});
  auto& slider = track.gameObject().AddComponent<Slider>();
  // Same size as the track, so the anchors the slider sets on fill and handle are measured along
  // its full length.
  GameObject& fillArea = Element(world, "Slider Fill Area", track.transform(), {0, 0}, {420, 40});
  // The slider stretches the fill and places the handle between anchors: sizes add to that.
  Image& fill =
      Panel(world, "Slider Fill", fillArea.transform(), {0, 0}, {0, 0}, Color{1, 0.55f, 0.1f, 1});
  Image& handle =
      Panel(world, "Slider Handle", fillArea.transform(), {0, 0}, {30, 20}, Color::White());
  // Element put the pivot in the corner; moved to the middle, the handle is centred on its value
  // instead of starting there.
  handle.GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
  slider.fillRect = Ref<RectTransform>(*fill.GetComponent<RectTransform>());
  slider.handleRect = Ref<RectTransform>(*handle.GetComponent<RectTransform>());
  // Set last, once both rects are known, so that there is a fill and a handle to place for this
  // value.
  slider.SetValue(0.7f);

  auto sprite = std::make_shared<Sprite>();
  sprite->texture = Ring(64, Color{1, 0.3f, 0.3f, 1});
  Panel(world, "Image Sprite", root, {30, 250}, {140, 140}, Color::White(), sprite).preserveAspect =
      true;
  Image& radial =
      Panel(world, "Image Radial", root, {200, 250}, {140, 140}, Color{0.2f, 0.5f, 1, 1});
  radial.type = Image::Type::Filled;
  radial.fillMethod = Image::FillMethod::Radial360;
  radial.fillOrigin = 2;
  // A share of the full turn: 0.6 of 360 degrees is 216.
  radial.fillAmount = 0.6f;
  Image& horizontal =
      Panel(world, "Image Horizontal", root, {370, 250}, {140, 140}, Color{1, 0.9f, 0.1f, 1});
  horizontal.type = Image::Type::Filled;
  horizontal.fillAmount = 0.5f;
  GameObject& group = Element(world, "Group Half", root, {540, 250}, {140, 140});
  // The child picture is opaque white, so any see-through look comes from the group and not from
  // the picture's own colour.
  group.AddComponent<CanvasGroup>().alpha = 0.5f;
  Panel(world, "Group Image", group.transform(), {0, 0}, {140, 140}, Color::White());
  Image& maskBox = Panel(world, "Mask", root, {710, 250}, {140, 140}, Color{0.3f, 0.3f, 0.3f, 1});
  maskBox.gameObject().AddComponent<Mask>();
  // Starts at the middle of the mask and reaches to 270, far past its 140. Only the 70 by 70
  // quarter at the upper right lies inside the mask; the rest is there to be cut off.
  Panel(world, "Mask Child", maskBox.transform(), {70, 70}, {200, 200}, Color{0.9f, 0.1f, 0.1f, 1});
  Image& turned =
      Panel(world, "Image Rotated", root, {890, 265}, {110, 110}, Color{0.6f, 0.2f, 0.9f, 1});
  // Turns about the bottom-left corner, since Element put the pivot there, and not about the
  // middle.
  turned.transform().SetLocalEulerAngles({0, 0, 30});

  // Video picture on the interface.
  if (auto* player = world.FindObjectOfType<VideoPlayer>()) {
    // The sprite takes the player's own texture, so this picture and the 3D quad show the same
    // frame.
    auto videoSprite = std::make_shared<Sprite>();
    videoSprite->texture = player->targetTexture;
    Panel(world, "Video Image", root, {30, 40}, {300, 180}, Color::White(), videoSprite);
  }

  // Drawing order: the later canvas (higher order) covers the earlier one where they overlap.
  GameObject& under = world.CreateObject("Canvas Under");
  under.AddComponent<Canvas>().sortingOrder = 1;
  Panel(world, "Order Under", under.transform(), {400, 40}, {220, 180}, Color{0.9f, 0.1f, 0.1f, 1});
  GameObject& over = world.CreateObject("Canvas Over");
  over.AddComponent<Canvas>().sortingOrder = 2;
  // Spans x 510 to 730 against 400 to 620 for the one below, so the strip from 510 to 620 shows
  // which canvas is drawn on top.
  Panel(world, "Order Over", over.transform(), {510, 40}, {220, 180}, Color{0.1f, 0.3f, 0.95f, 1});
  Label(world, "Order Label", over.transform(), {760, 40}, {300, 180}, "Order 1 < 2", 36);
}

}  // namespace

// The scope is opened first and lasts until the function returns, so it covers the objects of both
// builders.
void BuildShowcaseScene(World& world) {
  World::SpawnScope scope(world);
  BuildWorld3D(world);
  BuildInterface(world);
}

}  // namespace engine
