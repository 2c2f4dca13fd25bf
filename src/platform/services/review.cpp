/*
 * Queues an answer for each request or launch and delivers it from Tick. An id stays in issued_
 * until a launch succeeds with it, so a second launch gets UnknownRequest.
 */
#include "platform/services/review.h"

#include <algorithm>

namespace engine {

void LocalReview::RequestReviewFlow(RequestDone done) {
  if (requestsFail_) {
    answers_.push_back([done = std::move(done)] {
      if (done) done(ReviewError::RequestFailed, ReviewInfo{});
    });
    return;
  }
  ReviewInfo info{nextId_++};
  issued_.push_back(info.id);
  answers_.push_back([done = std::move(done), info] {
    if (done) done(ReviewError::None, info);
  });
}

void LocalReview::LaunchReviewFlow(const ReviewInfo& info, LaunchDone done) {
  auto it = std::find(issued_.begin(), issued_.end(), info.id);
  ReviewError result = ReviewError::None;
  if (it == issued_.end())
    result = ReviewError::UnknownRequest;
  else if (launchesFail_)
    result = ReviewError::LaunchFailed;
  // A launch set to fail keeps its id, so the caller may try again with it.
  if (result == ReviewError::None) issued_.erase(it);
  answers_.push_back([this, result, done = std::move(done)] {
    if (result == ReviewError::None) {
      ++timesShown_;
      reviewShown.Invoke();
    }
    if (done) done(result);
  });
}

void LocalReview::Tick(double) {
  // Moved out first, so a callback that makes a new request queues it for the next tick instead of
  // growing the list being walked.
  auto answers = std::move(answers_);
  answers_.clear();
  for (const auto& answer : answers) answer();
}

}  // namespace engine
