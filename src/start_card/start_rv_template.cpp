/*
 * Builds the card offer's object tree and wires it to a StartRv component. The root canvas holds a
 * modal panel, and the panel's card holds the caption, the picture in its frame, the name and the
 * buttons. The button handlers only forward to StartRv, which fills in the picture and name when
 * it draws a card.
 */
#include "start_card/start_rv_template.h"

#include "core/interface_pieces.h"
#include "platform/core/game_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "presentation/canvas_pieces.h"
#include "shop/meta_panel.h"
#include "start_card/start_rv.h"

namespace deckrunner {

engine::GameObject& SpawnStartRvScreen(engine::World& world) {
  using engine::Color;
  engine::World::SpawnScope scope(world);
  engine::GameObject& root =
      meta_panel::SpawnCanvas(world, "Start Rv Canvas", StartRv::kHiddenOrder);
  // The root goes inactive before StartRv joins it, so the references below are filled while the
  // screen is hidden.
  root.SetActive(false);
  auto& offer = root.AddComponent<StartRv>();
  engine::Ref<StartRv> self(offer);
  offer.canvas = *root.GetComponent<engine::Canvas>();
  meta_panel::Modal panel =
      meta_panel::SpawnModal(world, "Start Rv Panel", root.transform(), {900, 1320}, "Free Card!");
  // The offer draws in the screen's own order, above the runner's canvases while it shows.
  panel.root->GetComponent<engine::Canvas>()->overrideSorting = false;
  // The handlers hold a checked reference instead of a pointer, so a click does nothing once the
  // component is gone.
  panel.close->onClick.Add([self] {
    if (self) self->CloseButton();
  });
  engine::Transform& card = panel.card->transform();
  meta_panel::Label(world, "Start Rv Caption", card, {450, 1130}, {800, 60},
                    "Watch a video to add this card to your collection", 38);
  engine::GameObject& holder = PlaceElement(world, "New Card Parent", card, {450, 700}, {460, 640});
  AddImage(holder, Color::FromRgb(0xffe27a), canvas_pieces::Rounded({460, 640}, 40));
  // Placed at half the holder's size, 230 of 460 and 320 of 640; at 420 by 600 it leaves a 20-unit
  // frame on each side.
  engine::GameObject& picture =
      PlaceElement(world, "Start Rv Card Image", holder.transform(), {230, 320}, {420, 600});
  offer.cardImage = AddImage(picture, Color::White());
  offer.cardImage->raycastTarget = false;
  offer.cardNameText = meta_panel::Label(world, "Start Rv Card Name", card, {450, 330}, {800, 70},
                                         "", 56, meta_panel::kTitle);
  // A click here saves nothing yet: it asks for the video, and the card is added only on the
  // grant.
  engine::Button& claim =
      canvas_pieces::LippedButton(world, "Start Rv Claim Button", card, {450, 180}, {520, 150},
                                  meta_panel::kBlue, "\u25B6 Claim", 64);
  claim.onClick.Add([self] {
    if (self) self->ClaimButton();
  });
  engine::Button& skip = canvas_pieces::LippedButton(world, "Start Rv Skip Button", card, {450, 60},
                                                     {300, 80}, meta_panel::kGrey, "No thanks", 36);
  skip.onClick.Add([self] {
    if (self) self->CloseButton();
  });
  offer.newCardParent = holder;
  StartRv::RegisterDump(self);
  return root;
}

}  // namespace deckrunner
