// The try-it lesson's bookkeeping: every copy is judged once, when it first shows up.
#include "kit/Environment/try_it_lesson.h"

#include <algorithm>

namespace tavilune::kit {

TryItLesson::TryItLesson(std::vector<std::string> lines, const std::vector<std::string>& existing)
    : lines(std::move(lines)), seen(existing.begin(), existing.end()) {}

void TryItLesson::look(const std::vector<Entry>& entries, uint64_t removedNow) {
  // A copy may be own a few times over (the person copies a line again), but not without end.
  const size_t mostOwn = 4 * lines.size();
  for (const Entry& entry : entries) {
    if (!seen.insert(entry.id).second) continue;
    const bool isLine =
        entry.text && std::find(lines.begin(), lines.end(), *entry.text) != lines.end();
    if (isLine && own.size() < mostOwn) own.push_back(entry.id);
  }
  std::set<std::string> present;
  for (const Entry& entry : entries) {
    present.insert(entry.id);
    if (entry.consumed && ownsNext(entry.id)) pastedIDs.insert(entry.id);
  }
  // Each copy removed after its paste since the last look accounts for one own copy gone.
  uint64_t removedPasted = removedNow > removedAfterPaste ? removedNow - removedAfterPaste : 0;
  removedAfterPaste = std::max(removedAfterPaste, removedNow);
  for (const std::string& id : own) {
    if (removedPasted == 0) break;
    if (present.contains(id) || pastedIDs.contains(id)) continue;
    pastedIDs.insert(id);
    --removedPasted;
  }
}

int64_t TryItLesson::copied() const {
  return static_cast<int64_t>(std::min(own.size(), lines.size()));
}

int64_t TryItLesson::pasted() const {
  return static_cast<int64_t>(std::min(pastedIDs.size(), lines.size()));
}

bool TryItLesson::isDone() const {
  return own.size() >= lines.size() && pastedIDs.size() >= lines.size();
}

bool TryItLesson::ownsNext(const std::optional<std::string>& id) const {
  return id && std::find(own.begin(), own.end(), *id) != own.end();
}

std::vector<std::string> TryItLesson::toRemove(const std::vector<Entry>& entries) const {
  std::vector<std::string> ids;
  for (const Entry& entry : entries) {
    if (ownsNext(entry.id)) ids.push_back(entry.id);
  }
  return ids;
}

}  // namespace tavilune::kit
