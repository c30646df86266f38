// Every node of a laid-out tree by identity, with its parent's identity, in
// one sorted list whose names point into the tree: looked up while a host
// compares one tree with the next, without copying a name.
#pragma once

#include <algorithm>
#include <string_view>
#include <vector>

#include "ui/layout.h"

namespace tavilune::ui {

class LaidOutIndex {
 public:
  struct Entry {
    std::string_view identity;
    const LaidOut* node = nullptr;
    std::string_view parent;  // empty for the root
  };

  // The tree must outlive the index. Where two nodes share an identity, the
  // later one depth-first is kept.
  explicit LaidOutIndex(const LaidOut& root) {
    entries_.reserve(count(root));
    collect(root, {}, entries_);
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.identity < b.identity; });
    // Of a run of one identity keep the last, as a later node of that name
    // replaces an earlier one.
    auto kept = entries_.begin();
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      const auto next = std::next(it);
      if (next != entries_.end() && next->identity == it->identity) continue;
      *kept++ = *it;
    }
    entries_.erase(kept, entries_.end());
  }

  // Sorted by identity.
  const std::vector<Entry>& entries() const { return entries_; }
  const LaidOut* find(std::string_view identity) const {
    const Entry* e = entry(identity);
    return e ? e->node : nullptr;
  }
  bool contains(std::string_view identity) const { return find(identity) != nullptr; }
  // Empty when the identity is the root's or is not in the tree.
  std::string_view parentOf(std::string_view identity) const {
    const Entry* e = entry(identity);
    return e ? e->parent : std::string_view{};
  }

 private:
  static size_t count(const LaidOut& n) {
    size_t total = 1;
    for (const auto& c : n.children) total += count(c);
    return total;
  }
  static void collect(const LaidOut& n, std::string_view parent, std::vector<Entry>& out) {
    out.push_back({n.identity, &n, parent});
    for (const auto& c : n.children) collect(c, n.identity, out);
  }
  const Entry* entry(std::string_view identity) const {
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), identity,
                                     [](const Entry& e, std::string_view id) { return e.identity < id; });
    return it != entries_.end() && it->identity == identity ? &*it : nullptr;
  }

  std::vector<Entry> entries_;
};

}  // namespace tavilune::ui
