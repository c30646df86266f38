/*
 * Stores an environment's keyed values in a list sorted by key, with lookup, insertion and
 * comparison built on that order. put() never alters a list in place: it fills a new one and then
 * swaps values_ over, so copies of an environment can go on sharing the old list.
 */
#include "ui/environment.h"

namespace tavilune::ui {

namespace {

template <class Values>
auto lowerBound(Values& values, std::type_index key) {
  return std::lower_bound(values.begin(), values.end(), key,
                          [](const auto& entry, std::type_index k) { return entry.first < k; });
}

}  // namespace

const Environment::Entry* Environment::find(std::type_index key) const {
  if (!values_) return nullptr;
  // The search gives the first entry not less than the key, which may be a larger key or the end,
  // hence both checks.
  const auto it = lowerBound(*values_, key);
  return it != values_->end() && it->first == key ? it->second.get() : nullptr;
}

void Environment::put(std::type_index key, std::shared_ptr<const Entry> entry) {
  // The list may be shared with the environments this one was copied from.
  auto next = values_ ? std::make_shared<Values>(*values_) : std::make_shared<Values>();
  const auto it = lowerBound(*next, key);
  if (it != next->end() && it->first == key)
    it->second = std::move(entry);
  else
    next->emplace(it, key, std::move(entry));
  values_ = std::move(next);
}

bool operator==(const Environment& a, const Environment& b) {
  if (a.colorScheme != b.colorScheme || a.reduceMotion != b.reduceMotion ||
      a.reduceTransparency != b.reduceTransparency || a.isEnabled != b.isEnabled ||
      a.foreground != b.foreground)
    return false;
  // Copies that still share a list are equal without looking at an entry.
  if (a.values_ == b.values_) return true;
  static const Environment::Values none;
  const auto& va = a.values_ ? *a.values_ : none;
  const auto& vb = b.values_ ? *b.values_ : none;
  if (va.size() != vb.size()) return false;
  for (auto ia = va.begin(), ib = vb.begin(); ia != va.end(); ++ia, ++ib) {
    // Keys must match before equals() runs, since it casts the other entry to its own type
    // unchecked.
    if (ia->first != ib->first) return false;
    if (ia->second != ib->second && !ia->second->equals(*ib->second)) return false;
  }
  return true;
}

}  // namespace tavilune::ui
