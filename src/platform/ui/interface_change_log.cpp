#include "platform/ui/interface_change_log.h"

#include "platform/ui/rect_transform.h"

namespace engine {

void InterfaceChangeLog::Note(const RectTransform& rect, std::uint64_t version) {
  entries_[next_] = {version, Ref<const RectTransform>(rect)};
  next_ = (next_ + 1) % kKept;
}

bool InterfaceChangeLog::OnlyRectanglesSince(std::uint64_t since, std::uint64_t now,
                                             std::vector<const GameObject*>& changed) const {
  changed.clear();
  if (now < since || now - since > kKept) return false;
  // Each rectangle change adds one to the version: the changes since then are the newest
  // entries, one for each step, and the version of the oldest of them follows `since` directly.
  const std::size_t count = static_cast<std::size_t>(now - since);
  for (std::size_t k = 0; k < count; ++k) {
    const Entry& e = entries_[(next_ + kKept - 1 - k) % kKept];
    const RectTransform* rect = e.rect.get();
    if (e.version != now - k || !rect) return false;
    changed.push_back(&rect->gameObject());
  }
  return true;
}

}  // namespace engine
