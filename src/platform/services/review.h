#pragma once

#include <functional>
#include <vector>

#include "platform/core/event.h"
#include "platform/services/service.h"

namespace engine {

enum class ReviewError { None, RequestFailed, LaunchFailed, UnknownRequest };

// What a review request hands to the launch.
struct ReviewInfo {
  int id = 0;
};

// The in-app review prompt: request a review flow, then launch it with the information the
// request returned. Each step answers on a later tick with an error code (None on success);
// a caller that may be gone by then must guard its callback (an engine::Ref, for instance).
class ReviewService : public Service {
 public:
  using RequestDone = std::function<void(ReviewError, ReviewInfo)>;
  using LaunchDone = std::function<void(ReviewError)>;

  virtual void RequestReviewFlow(RequestDone done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) = 0;

  // Raised when the review dialog opens.
  Event<> reviewShown;
};

// Counts the dialogs it opens and raises reviewShown for the game's own screen; either step can
// be set to fail (the developer console uses that to try the failure paths).
class LocalReview : public ReviewService {
 public:
  void RequestReviewFlow(RequestDone done) override;
  void LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) override;
  void Tick(double unscaledSeconds) override;

  void SetRequestsFail(bool value) { requestsFail_ = value; }
  void SetLaunchesFail(bool value) { launchesFail_ = value; }
  int timesShown() const { return timesShown_; }

 private:
  std::vector<std::function<void()>> answers_;
  std::vector<int> issued_;
  int nextId_ = 1;
  int timesShown_ = 0;
  bool requestsFail_ = false;
  bool launchesFail_ = false;
};

}  // namespace engine
