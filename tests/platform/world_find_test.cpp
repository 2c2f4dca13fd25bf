/*
 * Asks one World repeatedly for its components of a type while components and objects come and go,
 * so an answer remembered from an earlier question would be noticed. The same vector is passed
 * each time and must hold just the new answer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/world.h"

namespace {

using engine::Component;
using engine::GameObject;
using engine::World;

class Marker : public Component {};
// Derives from Marker so that a search for the base type has to find it too.
class SpecialMarker : public Marker {};
class Other : public Component {};

// The same question asked frame after frame sees every change in between: components added,
// destroyed, objects switched off and gone, in object and component order.
TEST(WorldFind, AnswersFollowComponentsComingAndGoingBetweenQuestions) {
  World world;
  GameObject& a = world.CreateObject("A");
  GameObject& b = world.CreateObject("B");
  Marker& first = a.AddComponent<Marker>();
  b.AddComponent<Other>();
  std::vector<Marker*> found;
  world.FindObjectsOfType(found);
  EXPECT_EQ(found, (std::vector<Marker*>{&first}));

  SpecialMarker& special = b.AddComponent<SpecialMarker>();
  Marker& second = a.AddComponent<Marker>();
  world.FindObjectsOfType(found);
  // Object order comes before the order of adding: second was added after special, but A was
  // created before B.
  EXPECT_EQ(found, (std::vector<Marker*>{&first, &second, &special}));
  EXPECT_EQ(world.FindObjectOfType<SpecialMarker>(), &special);

  a.SetActive(false);
  world.FindObjectsOfType(found);
  EXPECT_EQ(found, (std::vector<Marker*>{&special}));
  // The flag includes components on inactive objects: two on A and one on B.
  world.FindObjectsOfType(found, true);
  EXPECT_EQ(found.size(), 3u);
  a.SetActive(true);

  world.Destroy(second);
  world.Step(0.016f);
  world.FindObjectsOfType(found);
  EXPECT_EQ(found, (std::vector<Marker*>{&first, &special}));

  world.Destroy(b);
  world.Step(0.016f);
  world.FindObjectsOfType(found);
  EXPECT_EQ(found, (std::vector<Marker*>{&first}));
  EXPECT_EQ(world.FindObjectOfType<SpecialMarker>(), nullptr);
  GameObject& c = world.CreateObject("C");
  Marker& third = c.AddComponent<SpecialMarker>();
  world.FindObjectsOfType(found);
  EXPECT_EQ(found, (std::vector<Marker*>{&first, &third}));
}

}  // namespace
