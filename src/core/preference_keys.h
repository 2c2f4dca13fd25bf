#pragma once

namespace deckrunner::PrefKeys {

// Keys of the small values kept in the preferences store instead of the save file. Integers
// unless noted; the default is what a reader gets while the key is absent.

// 1 when the device is in a GDPR-protected region; written once. Default 0.
inline constexpr const char* kUseGdpr = "Use_GDPR";
// Current level number, for the forced-internet popup. Default 1.
inline constexpr const char* kCurrentLevel = "CurrentLevel";
// Tournament round. Default 0.
inline constexpr const char* kPlayerRound = "playerRound";
// Forced-internet popup bookkeeping. Default 0.
inline constexpr const char* kForceInternetHasShownAtLeastOnce =
    "ForceInternet_HasShownAtLeastOnce";
inline constexpr const char* kForceInternetTryAgainCount = "ForceInternet_TryAgainCount";
inline constexpr const char* kForceInternetPreviousShownLevel = "ForceInternet_PreviousShownLevel";
// Ad counters for analytics. Default 0.
inline constexpr const char* kTotalNumberOfISWatched = "TotalNumberOfISWatched";
inline constexpr const char* kTotalNumberOfRvsWatched = "TotalNumberOfRvsWatched";
// Retention day. Default 0.
inline constexpr const char* kRetentionDay = "RetentionDay";
// String: last launch time in ticks. No default.
inline constexpr const char* kLastDateTime = "LastDateTime";
// Followed by an attribution event's name: 1 once that event was sent. Default 0.
inline constexpr const char* kAttributionEventPrefix = "AttributionEvent_";

// Gate movement counters, read and written through PlayerPrefsWrapper. Default -1.
inline constexpr const char* kNewCardGateChousedCounterNumber = "NewCardGateChousedCounterNumber";
inline constexpr const char* kNewCardGateMovingCounter = "NewCardGateMovingCounter";
inline constexpr const char* kSkinGateChousedCounterNumber = "SkinGateChousedCounterNumber";
inline constexpr const char* kSkinGateMovingCounter = "SkinGateMovingCounter";

}  // namespace deckrunner::PrefKeys
