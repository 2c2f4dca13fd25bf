/*
 * Moves each ad slot through Empty, Loading and Ready, and keeps at most one full-screen ad in
 * current_. Tick counts loads down and CompleteLoad decides whether an ad arrives. Show uses up a
 * ready slot and sets current_; later ticks announce the ad, count it down and end it through
 * FinishCurrentAd. Refused shows are queued and reported from Tick, so the caller is not called
 * back from inside its own request.
 */
#include "platform/services/simulated_ad_network.h"

#include "platform/core/random.h"

namespace engine {

std::string_view AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner:
      return "banner";
    case AdFormat::Interstitial:
      return "interstitial";
    case AdFormat::Rewarded:
      return "rewarded";
    case AdFormat::AppOpen:
      return "app-open";
  }
  return "unknown";
}

SimulatedAdNetwork::SimulatedAdNetwork(SimulatedAdSettings settings) : settings_(settings) {
  // The banner and app-open slots stay Empty until the game asks for a load.
  for (Slot slot :
       {Slot::Interstitial, Slot::HighValueInterstitial, Slot::Rewarded, Slot::HighValueRewarded})
    StartLoad(slot);
}

std::optional<ShowingAd> SimulatedAdNetwork::CurrentAd() const {
  if (!current_ || !currentAnnounced_) return std::nullopt;
  return current_;
}

void SimulatedAdNetwork::StartLoad(Slot slot) {
  At(slot).state = SlotState::Loading;
  At(slot).remaining = settings_.loadLatencySeconds;
}

void SimulatedAdNetwork::LoadIfIdle(Slot slot) {
  // A request during a load does not restart its countdown, and a ready ad is kept.
  if (At(slot).state == SlotState::Empty) StartLoad(slot);
}

// A full fill or none needs no draw, so that the game's random sequence does not depend on ads.
bool SimulatedAdNetwork::Fills() const {
  if (settings_.fillRate >= 1) return true;
  if (settings_.fillRate <= 0) return false;
  return Random::Value() < settings_.fillRate;
}

void SimulatedAdNetwork::CompleteLoad(Slot slot) {
  if (Fills()) {
    // The state changes before the notice, so a listener already finds the ad ready.
    At(slot).state = SlotState::Ready;
    if (slot == Slot::Banner) bannerLoaded.Invoke();
    if (slot == Slot::AppOpen) appOpenLoaded.Invoke();
    return;
  }
  if (slot == Slot::AppOpen) {
    // Emptied before the notice, so a listener can call LoadAppOpen again at once.
    At(slot).state = SlotState::Empty;
    appOpenFailed.Invoke();
    return;
  }
  // The retry waits the full latency again. With a fill rate of 0 the slot keeps loading and does
  // not become ready.
  StartLoad(slot);
}

void SimulatedAdNetwork::LoadBanner() {
  LoadIfIdle(Slot::Banner);
}

bool SimulatedAdNetwork::IsBannerShowing() const {
  // Both conditions may come in either order: a banner wanted before its load ends appears when
  // the load completes. Hiding it keeps the loaded ad.
  return bannerWanted_ && Ready(Slot::Banner);
}

void SimulatedAdNetwork::LoadInterstitial(bool highValue) {
  LoadIfIdle(highValue ? Slot::HighValueInterstitial : Slot::Interstitial);
}

void SimulatedAdNetwork::LoadRewarded(bool highValue) {
  LoadIfIdle(highValue ? Slot::HighValueRewarded : Slot::Rewarded);
}

bool SimulatedAdNetwork::IsInterstitialReady(bool highValue) const {
  return Ready(highValue ? Slot::HighValueInterstitial : Slot::Interstitial);
}

bool SimulatedAdNetwork::IsRewardedReady(bool highValue) const {
  return Ready(highValue ? Slot::HighValueRewarded : Slot::Rewarded);
}

void SimulatedAdNetwork::Show(Slot slot, AdFormat format, bool highValue,
                              std::string_view placement) {
  // An ad that is accepted but not yet announced also blocks a second one.
  if (current_ || !Ready(slot)) {
    // The placement is copied because the view may not outlive this call.
    refusals_.push_back(
        [this, format, name = std::string(placement)] { adFailedToShow.Invoke(format, name); });
    return;
  }
  // The reload runs while the ad is on screen: with a latency of 1 and a duration of 5, the next
  // ad can be ready before this one closes.
  if (slot == Slot::AppOpen)
    At(slot).state = SlotState::Empty;
  else
    StartLoad(slot);
  // The duration is copied in, so later settings do not change an ad already accepted.
  current_ = ShowingAd{format, highValue, std::string(placement), settings_.adDurationSeconds,
                       settings_.adDurationSeconds};
  currentAnnounced_ = false;
}

void SimulatedAdNetwork::ShowInterstitial(std::string_view placement, bool highValue) {
  Show(highValue ? Slot::HighValueInterstitial : Slot::Interstitial, AdFormat::Interstitial,
       highValue, placement);
}

void SimulatedAdNetwork::ShowRewarded(std::string_view placement, bool highValue) {
  Show(highValue ? Slot::HighValueRewarded : Slot::Rewarded, AdFormat::Rewarded, highValue,
       placement);
}

void SimulatedAdNetwork::LoadAppOpen(std::string_view adUnit) {
  SlotInfo& info = At(Slot::AppOpen);
  // Asking for another unit replaces the current load or ready ad: after "a" is ready, loading "b"
  // drops it.
  if (info.state != SlotState::Empty && info.adUnit == adUnit) return;
  info.adUnit = std::string(adUnit);
  StartLoad(Slot::AppOpen);
}

bool SimulatedAdNetwork::IsAppOpenReady(std::string_view adUnit) const {
  return Ready(Slot::AppOpen) && At(Slot::AppOpen).adUnit == adUnit;
}

void SimulatedAdNetwork::ShowAppOpen(std::string_view adUnit) {
  // The unit is checked here because Show looks only at the slot's state. The unit then serves as
  // the placement.
  if (!IsAppOpenReady(adUnit)) {
    refusals_.push_back(
        [this, name = std::string(adUnit)] { adFailedToShow.Invoke(AdFormat::AppOpen, name); });
    return;
  }
  Show(Slot::AppOpen, AdFormat::AppOpen, false, adUnit);
}

void SimulatedAdNetwork::Announce() {
  // Set before the notice, so a listener that finishes the ad does not cause a second
  // announcement.
  currentAnnounced_ = true;
  // A copy, since a listener may end the ad and clear current_ while the event is still running.
  const ShowingAd ad = *current_;
  switch (ad.format) {
    case AdFormat::Interstitial:
      interstitialShown.Invoke(ad.placement);
      break;
    case AdFormat::Rewarded:
      rewardedShown.Invoke(ad.placement);
      break;
    case AdFormat::AppOpen:
      appOpenShown.Invoke();
      break;
    case AdFormat::Banner:
      break;
  }
}

void SimulatedAdNetwork::FinishCurrentAd(bool watchedToEnd) {
  if (!current_) return;
  // Makes the shown notice come before the closed one, even when the ad is ended ahead of its
  // first tick.
  if (!currentAnnounced_) Announce();
  if (!current_) return;  // a listener of the announcement already ended it
  // Cleared before the notices, so that a listener may show the next ad at once.
  const ShowingAd ad = std::move(*current_);
  current_.reset();
  switch (ad.format) {
    case AdFormat::Interstitial:
      interstitialClosed.Invoke(ad.placement);
      break;
    case AdFormat::Rewarded:
      // The reward is raised before the close, so a listener of the close finds it already
      // granted.
      if (watchedToEnd) rewardedEarned.Invoke(ad.placement);
      rewardedClosed.Invoke(ad.placement, watchedToEnd);
      break;
    case AdFormat::AppOpen:
      appOpenClosed.Invoke();
      break;
    case AdFormat::Banner:
      break;
  }
}

void SimulatedAdNetwork::Tick(double unscaledSeconds) {
  if (!initialized_) {
    initialized_ = true;
    initialized.Invoke();
  }
  for (std::size_t i = 0; i < kSlots; ++i) {
    SlotInfo& info = slots_[i];
    if (info.state != SlotState::Loading) continue;
    info.remaining -= unscaledSeconds;
    if (info.remaining <= 0) CompleteLoad(static_cast<Slot>(i));
  }
  // Moved out first, so a show refused during these notices is reported on the next tick.
  auto refusals = std::move(refusals_);
  refusals_.clear();
  for (const auto& refusal : refusals) refusal();

  if (!current_) return;
  if (!currentAnnounced_) {
    Announce();
    // Checked again because a listener may have ended the ad during the announcement.
    if (current_ && settings_.autoFinish) FinishCurrentAd(true);
    // The announcing tick takes no time off the ad: with 5 seconds and ticks of 1, it is announced
    // on the first tick and ends on the sixth.
    return;
  }
  current_->remainingSeconds -= unscaledSeconds;
  // Reading the setting here lets autoFinish, switched on while an ad is up, end it on the next
  // tick.
  if (settings_.autoFinish || current_->remainingSeconds <= 0) FinishCurrentAd(true);
}

}  // namespace engine
