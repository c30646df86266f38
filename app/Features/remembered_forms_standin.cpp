// The stand-in's list changes as the real store's would.
#include "app/Features/remembered_forms_standin.h"

#include <algorithm>

#include "core/item/unicode_text.h"

namespace tavilune::app {

void RememberedFormsStandIn::rename(const std::string& id, const std::string& name) {
  calls.add("rename", id, name);
  std::vector<RememberedFormRecord> next = forms_.value();
  auto found = std::find_if(next.begin(), next.end(), [&](const auto& f) { return f.id == id; });
  if (found == next.end()) return;
  found->name = std::string(core::trim_white_space(name));
  forms_ = std::move(next);
}

void RememberedFormsStandIn::forget(const std::string& id) {
  calls.add("forget", id);
  std::vector<RememberedFormRecord> next = forms_.value();
  if (std::erase_if(next, [&](const auto& f) { return f.id == id; }) == 0) return;
  forms_ = std::move(next);
}

void RememberedFormsStandIn::forgetAll() {
  calls.add("forgetAll");
  if (!forms_.value().empty()) forms_ = std::vector<RememberedFormRecord>{};
}

}  // namespace tavilune::app
