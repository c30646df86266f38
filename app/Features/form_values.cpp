/*
 * Turns the waiting copies into form values and keeps the kinds found in each text, so a later
 * call works them out again only for a new or changed copy.
 */
#include "app/Features/form_values.h"

#include <unordered_set>

#include "app/Features/fits_bridge.h"

namespace tavilune::app {

std::vector<kit::FormValue> FormValues::of(const std::vector<kit::FormCopy>& copies) {
  std::unordered_set<std::string> given;
  for (const kit::FormCopy& copy : copies) given.insert(copy.id);
  // Dropped before the loop, so a copy that left and comes back under the same id is read again.
  std::erase_if(kept_, [&](const auto& entry) { return !given.contains(entry.first); });

  std::vector<kit::FormValue> values;
  values.reserve(copies.size());
  for (const kit::FormCopy& copy : copies) {
    kit::FormValue value{.id = copy.id, .isText = copy.isText()};
    if (value.isText) {
      auto found = kept_.find(copy.id);
      // The buffer and the text must both match for a kept reading to stand; a change in either
      // replaces it and counts as one more text read.
      if (found == kept_.end() || found->second.utf8.shared() != copy.utf8.shared() ||
          found->second.text != copy.text) {
        Kept kept{.utf8 = copy.utf8, .text = copy.text, .kinds = FitsBridge::kinds(copy.whole())};
        ++textsRead_;
        found = kept_.insert_or_assign(copy.id, std::move(kept)).first;
      }
      value.kinds = found->second.kinds;
    }
    values.push_back(std::move(value));
  }
  return values;
}

}  // namespace tavilune::app
