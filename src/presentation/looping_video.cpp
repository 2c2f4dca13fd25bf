/*
 * Restarts a clip from its player's loop-point event. Enabling adds the listener and disabling
 * removes it, so repeated switching does not pile up restarts.
 */
#include "presentation/looping_video.h"

#include "platform/core/game_object.h"
#include "platform/render/video_player.h"

namespace deckrunner {

void LoopingVideo::Awake() {
  if (!videoPlayer) videoPlayer = gameObject().GetComponent<engine::VideoPlayer>();
}

void LoopingVideo::OnEnable() {
  engine::VideoPlayer* player = videoPlayer.get();
  if (!player) return;
  // Remembers the player listened to, so that OnDisable removes the listener from that one even if
  // videoPlayer has been changed since.
  _listening = videoPlayer;
  _endListener = player->loopPointReached.Add(
      [self = engine::Ref<LoopingVideo>(*this)](engine::VideoPlayer& ended) {
        if (LoopingVideo* video = self.get()) video->Restart(ended);
      });
}

void LoopingVideo::OnDisable() {
  if (engine::VideoPlayer* player = _listening.get()) player->loopPointReached.Remove(_endListener);
  _listening.reset();
  _endListener = 0;
}

void LoopingVideo::Restart(engine::VideoPlayer& player) {
  player.SetTime(0);
  player.Play();
}

}  // namespace deckrunner
