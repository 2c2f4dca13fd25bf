#pragma once

#include <chrono>
#include <deque>
#include <memory>
#include <unordered_set>

#include "cards/card_data.h"
#include "platform/render/texture.h"

namespace deckrunner {

// Paints, a little in each frame, the card art of the pages the album may show next (the pages
// beside the one on show, or the page it opens on), so that turning to them finds their pictures
// ready instead of painting them all in the frame of the turn. Each picture is painted ahead at
// most once: after the renderer has taken its copy and dropped the pixels, it is left alone.
class AlbumArtAhead {
 public:
  using Clock = std::chrono::steady_clock;

  // Queues the pictures of a level's card look, after those already queued.
  void Queue(const CardLevelData& level);
  // Notes the pictures of a level on show: drawing paints them, so they are never painted ahead.
  void Shown(const CardLevelData& level);
  // Forgets what is queued (the pages it was for are no longer next).
  void Clear() { queue_.clear(); }
  bool idle() const { return queue_.empty(); }

  // Paints queued pictures until the budget is spent; a picture once begun is finished.
  void Paint(Clock::duration budget);

 private:
  template <class Visit>
  static void ForEachTexture(const CardLevelData& level, Visit visit);

  std::deque<std::weak_ptr<engine::Texture>> queue_;
  // Pictures painted ahead or shown once. Only compared by address: a new picture at a freed
  // one's address is at worst painted when it is shown, as without this class.
  std::unordered_set<const engine::Texture*> seen_;
};

}  // namespace deckrunner
