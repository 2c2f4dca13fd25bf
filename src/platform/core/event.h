#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

// A notification with a list of listeners. Adding or removing a listener replaces the list as a
// whole, so a listener may add or remove listeners while the event is being raised: the raise in
// progress keeps the list it started with.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Id = int;

  Id Add(Listener fn) {
    auto next = std::make_shared<List>(list_ ? *list_ : List{});
    Id id = nextId_++;
    next->emplace_back(id, std::move(fn));
    list_ = std::move(next);
    return id;
  }
  void Remove(Id id) {
    if (!list_) return;
    auto next = std::make_shared<List>();
    for (const auto& entry : *list_)
      if (entry.first != id) next->push_back(entry);
    list_ = std::move(next);
  }
  void Clear() { list_.reset(); }
  void Invoke(Args... args) const {
    auto snapshot = list_;
    if (!snapshot) return;
    for (const auto& entry : *snapshot) entry.second(args...);
  }
  std::size_t Count() const { return list_ ? list_->size() : 0; }

 private:
  using List = std::vector<std::pair<Id, Listener>>;
  std::shared_ptr<const List> list_;
  Id nextId_ = 1;
};

}  // namespace engine
