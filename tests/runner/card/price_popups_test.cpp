/*
 * Checks that price pop-ups are recycled: one whose time is over comes back for the next change
 * and must look exactly like a newly made one. The tests pass plain numbers as the end time of
 * each pop-up, so what expires depends on the argument of PutAwayExpired, while Step moves the
 * world on so that animations run and destroyed objects go. What is on show is read from the
 * children of the tag and not from the PricePopups object.
 */
#include "runner/card/price_popups.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/core_fixture.h"
#include "platform/core/game_object.h"
#include "platform/core/world.h"
#include "platform/render/animation.h"
#include "platform/render/text_mesh.h"
#include "runner/card/card_rig_template.h"

namespace deckrunner::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec3;

constexpr Color kGain{0.2f, 0.9f, 0.3f, 1};
constexpr Color kLoss{0.95f, 0.2f, 0.2f, 1};

class PricePopupsTest : public CoreTest {
 protected:
  GameObject& Tag(const std::string& name) {
    engine::World::SpawnScope scope(world());
    return world().CreateObject(name);
  }

  // The pop-ups standing on `tag`, as a player sees them.
  static std::vector<GameObject*> OnShow(GameObject& tag) {
    // The list follows the order of the tag's children, and the exact vector comparisons in the
    // tests rely on that order.
    std::vector<GameObject*> shown;
    for (GameObject* child : tag.transform().children())
      if (child->name == "Price Popup" && !child->isDestroyed() && child->activeInHierarchy())
        shown.push_back(child);
    return shown;
  }

  // A copy of the values, so it stays fixed if the pop-up changes later. A missing label gives
  // empty text in black and a missing animation gives a time of -1, which makes the comparison
  // fail instead of crashing.
  struct Look {
    std::string text;
    Color colour;
    Vec3 position;
    Vec3 scale;
    bool rising;
    float risen;
  };
  static Look LookOf(GameObject& popup) {
    const auto* label = popup.GetComponentInChildren<engine::TextMesh>(true);
    const auto* rise = popup.GetComponent<engine::Animation>();
    return {label ? label->text : "",          label ? label->color : Color::Black(),
            popup.transform().localPosition(), popup.transform().localScale(),
            rise && rise->isPlaying(),         rise ? rise->time() : -1};
  }
  static void ExpectSameLook(const Look& a, const Look& b, const std::string& what) {
    EXPECT_EQ(a.text, b.text) << what;
    EXPECT_EQ(a.colour, b.colour) << what;
    EXPECT_EQ(a.position, b.position) << what;
    EXPECT_EQ(a.scale, b.scale) << what;
    EXPECT_EQ(a.rising, b.rising) << what;
    EXPECT_FLOAT_EQ(a.risen, b.risen) << what;
  }

  // Reused and fresh pop-ups both come from this one template, so a difference between them can
  // only come from the reuse.
  const ObjectTemplate make_ = PricePopupTemplate();
};

// Whatever was done to a pop-up while it rose, the next change shows it as a new one would be,
// and no new object is made for it.
TEST_F(PricePopupsTest, AReusedPopupShowsOnlyTheNewChange) {
  struct Case {
    const char* what;
    std::function<void(GameObject&)> meddle;
  } cases[] = {
      {"left as it was", [](GameObject&) {}},
      {"risen to its end", [this](GameObject&) { Step(60); }},
      {"moved and scaled",
       [](GameObject& p) {
         p.transform().SetLocalPosition({3, -2, 1});
         p.transform().SetLocalScale({0.1f, 4, 1});
       }},
      {"text and colour changed",
       [](GameObject& p) {
         auto* label = p.GetComponent<engine::TextMesh>();
         label->text = "+$999999999";
         label->color = Color::White();
       }},
      {"animation stopped", [](GameObject& p) { p.GetComponent<engine::Animation>()->Stop(); }},
      {"switched off", [](GameObject& p) { p.SetActive(false); }},
  };
  for (const Case& c : cases) {
    // Each case gets its own tag and its own PricePopups, so no pop-up from an earlier case can be
    // handed out here.
    GameObject& tag = Tag(std::string("Tag ") + c.what);
    PricePopups popups;
    GameObject& first = popups.Show(world(), make_, tag.transform(), "+$5", kGain, 0.8f);
    // One frame passes before the meddling, so the pop-up is changed while it is already rising.
    Step();
    c.meddle(first);
    // The time equals the end given to Show, so this also pins that a pop-up leaves at its end and
    // not just after it.
    popups.PutAwayExpired(0.8f);
    EXPECT_TRUE(OnShow(tag).empty()) << c.what;
    GameObject& again = popups.Show(world(), make_, tag.transform(), "-$7", kLoss, 2);
    EXPECT_EQ(&again, &first) << c.what;

    GameObject& freshTag = Tag(std::string("Fresh ") + c.what);
    PricePopups freshPopups;
    // The single Step below follows both Show calls, so the reused and the fresh animation have
    // run for the same one frame and their times can be compared.
    GameObject& fresh = freshPopups.Show(world(), make_, freshTag.transform(), "-$7", kLoss, 2);
    Step();
    ExpectSameLook(LookOf(again), LookOf(fresh), c.what);
    EXPECT_EQ(OnShow(tag), std::vector<GameObject*>{&again}) << c.what;
  }
}

// Pop-ups made ahead stay out of sight until a change shows them; they leave the tag when their
// time is over, and one destroyed while put away is never handed out again.
TEST_F(PricePopupsTest, PreparedPopupsWaitOutOfSightAndLeaveWhenTheirTimeIsOver) {
  GameObject& tag = Tag("Tag");
  PricePopups popups;
  popups.Prepare(world(), make_, tag.transform(), 2);
  Step();
  EXPECT_TRUE(OnShow(tag).empty());

  GameObject& a = popups.Show(world(), make_, tag.transform(), "+$1", kGain, 1);
  GameObject& b = popups.Show(world(), make_, tag.transform(), "+$2", kGain, 2);
  EXPECT_NE(&a, &b);
  EXPECT_EQ(OnShow(tag), (std::vector<GameObject*>{&a, &b}));
  // 1.5 lies between the two ends, so the pop-up ending at 1 goes and the one ending at 2 stays.
  popups.PutAwayExpired(1.5f);
  EXPECT_EQ(OnShow(tag), std::vector<GameObject*>{&b});
  popups.PutAwayExpired(2);
  EXPECT_TRUE(OnShow(tag).empty());

  // Both pop-ups are put away by now. With this one destroyed only b is left to reuse, so the next
  // Show must return b and the one after it needs another live object.
  world().Destroy(a);
  Step();
  GameObject& c = popups.Show(world(), make_, tag.transform(), "-$3", kLoss, 3);
  GameObject& d = popups.Show(world(), make_, tag.transform(), "-$4", kLoss, 3);
  EXPECT_EQ(&c, &b);
  EXPECT_FALSE(d.isDestroyed());
  EXPECT_NE(&d, &b);
  EXPECT_EQ(OnShow(tag), (std::vector<GameObject*>{&c, &d}));
}

}  // namespace
}  // namespace deckrunner::testing
