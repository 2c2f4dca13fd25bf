/*
 * Checks that a picture's fingerprint stays the same while nothing visible changes and differs
 * once something the renderer reads is altered. The fixture builds one small scene with a mesh, a
 * 3D label, particles and an interface panel. Each case takes a digest, steps the world, expects
 * the same digest, then applies a single change and expects another. The digest is taken straight
 * from the world, so no rendering is needed to compare two pictures.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/picture_fingerprint.h"
#include "platform/render/primitives.h"
#include "platform/render/render_settings.h"
#include "platform/render/text_mesh.h"
#include "ui_fixture.h"

namespace engine {
namespace {

// A camera looking at a textured quad and a 3D label, under an interface panel with a label.
struct PictureWorld : UiWorld {
  Camera& camera;
  MeshRenderer& quad;
  MaterialPtr material = std::make_shared<Material>("quad");
  // Shared with the material, so a case that marks this picture as changed reaches the quad
  // through it.
  TexturePtr picture = std::make_shared<Texture>("picture", 4, 4);
  TextMesh& label;
  ParticleSystem& sparks;
  Image& panel;
  // Must stay declared after the panel: members initialise in declaration order, and the caption
  // is created under the panel's transform.
  Text& caption;

  PictureWorld()
      : camera(world.CreateObject("Camera").AddComponent<Camera>()),
        quad(world.CreateObject("Quad").AddComponent<MeshRenderer>()),
        label(world.CreateObject("Label").AddComponent<TextMesh>()),
        sparks(world.CreateObject("Sparks").AddComponent<ParticleSystem>()),
        panel(*MakePanel("Panel", MakeCanvas("Canvas"), {10, 10, 200, 100}).GetComponent<Image>()),
        caption(world.CreateObject("Caption", &panel.transform()).AddComponent<Text>()) {
    camera.transform().SetPosition({0, 0, -5});
    quad.mesh = Primitives::Quad();
    material->mainTexture = picture;
    quad.materials = {material};
    label.text = "3D";
    caption.gameObject().AddComponent<RectTransform>().sizeDelta = {100, 50};
    caption.text = "Play";
    // Set before the Step below; particles starting by themselves would make the digest differ
    // from frame to frame.
    sparks.playOnAwake = false;
    // One frame runs here so that the first digest is taken from a world that has already started.
    Step();
  }
  // The size is fixed here so that digests of one world differ only through its content.
  std::uint64_t Digest() { return PictureFingerprint(world, 540, 960); }
};

TEST(PictureFingerprint, AStillWorldKeepsItsDigestAndWhatTheRendererReadsChangesIt) {
  struct Case {
    const char* what;
    std::function<void(PictureWorld&)> change;
  };
  // The cases that call MarkChanged write no new pixels or vertices: the mark alone must change
  // the digest. Code that edits such data in place therefore has to set it.
  const Case cases[] = {
      {"a mesh moves",
       [](PictureWorld& w) {
         w.quad.transform().SetPosition({0.5f, 0, 0});
       }},
      {"the camera turns",
       [](PictureWorld& w) {
         w.camera.transform().Rotate({0, 5, 0});
       }},
      {"the camera widens", [](PictureWorld& w) { w.camera.fieldOfView = 70; }},
      {"a renderer is switched off", [](PictureWorld& w) { w.quad.SetEnabled(false); }},
      {"an object is hidden", [](PictureWorld& w) { w.quad.gameObject().SetActive(false); }},
      {"a material colour", [](PictureWorld& w) { w.material->color = Color::Black(); }},
      {"a material parameter", [](PictureWorld& w) { w.material->SetFloat("_Glow", 0.5f); }},
      {"a material texture offset",
       [](PictureWorld& w) {
         w.material->SetTexture("_OverlayTex", w.picture);
         w.material->SetTextureOffset("_OverlayTex", {0.25f, 0});
       }},
      {"pixels marked changed", [](PictureWorld& w) { w.picture->MarkChanged(); }},
      {"another mesh",
       [](PictureWorld& w) {
         w.quad.mesh = Primitives::Quad({2, 1});
       }},
      {"the mesh changed in place", [](PictureWorld& w) { w.quad.mesh->MarkChanged(); }},
      {"a 3D label's text", [](PictureWorld& w) { w.label.text = "4D"; }},
      {"a particle is born", [](PictureWorld& w) { w.sparks.Emit(1); }},
      {"fog", [](PictureWorld& w) { w.world.Module<RenderSettings>().fog = true; }},
      {"the ambient light",
       [](PictureWorld& w) { w.world.Module<RenderSettings>().ambientLight = Color::White(); }},
      {"an interface colour",
       [](PictureWorld& w) {
         w.panel.color = Color{1, 0, 0, 1};
       }},
      {"an interface text", [](PictureWorld& w) { w.caption.text = "Stop"; }},
      {"an interface element moves",
       [](PictureWorld& w) {
         w.panel.rectTransform()->anchoredPosition = {20, 10};
       }},
      {"an interface picture",
       [](PictureWorld& w) {
         w.panel.sprite = std::make_shared<Sprite>();
         w.panel.sprite->texture = w.picture;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh world for each case keeps one change from influencing the next.
    PictureWorld w;
    const std::uint64_t still = w.Digest();
    // Time and the frame count move on here, so neither may enter the digest by itself.
    w.Step();
    EXPECT_EQ(w.Digest(), still);
    // No step follows the change: the digest must pick it up from the current values at once.
    c.change(w);
    EXPECT_NE(w.Digest(), still);
  }
}

TEST(PictureFingerprint, TheSizeCountsAndAChangeUndoneGivesThePictureBack) {
  PictureWorld w;
  const std::uint64_t still = w.Digest();
  // The swapped sides cover the same number of pixels, so width and height must count separately.
  EXPECT_NE(PictureFingerprint(w.world, 960, 540), still);
  w.caption.text = "Stop";
  // Asserted first, because getting the old digest back would prove nothing if the change had gone
  // unseen.
  ASSERT_NE(w.Digest(), still);
  w.caption.text = "Play";
  // The text is compared by its present value, so having been edited twice leaves no trace.
  EXPECT_EQ(w.Digest(), still);
}

}  // namespace
}  // namespace engine
