// The rounded label on a field's top edge: the state's word, its reason
// while the pointer rests on the field, and the field's cap at its end.
#pragma once

#include <optional>
#include <string>

#include "kit/Destination/field_cap.h"

namespace tavilune::kit {

struct FormTag {
  std::string word;
  bool strong = false;
  std::optional<std::string> why;
  FieldCap::Face cap;
  FormMark::Legend legend;
  FormMetrics metrics;

  FormTag(std::string w, bool s, std::optional<std::string> y, FieldCap::Face c, FormMark::Legend l, FormMetrics m)
      : word(std::move(w)), strong(s), why(std::move(y)), cap(c), legend(l), metrics(std::move(m)) {}
  // As wide as its words need, `tagHeight` high.
  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const FormTag&, const FormTag&) = default;
};

}  // namespace tavilune::kit
