// One choice of a switcher or a pop-up: the value it sets and its title.
#pragma once

#include <string>
#include <vector>

#include "ui/binding.h"

namespace tavilune::paper {

template <class Value>
struct PaperOption {
  Value value;
  std::string title;
};

template <class Value>
std::vector<std::string> titlesOf(const std::vector<PaperOption<Value>>& options) {
  std::vector<std::string> out;
  for (const auto& o : options) out.push_back(o.title);
  return out;
}

// The selection as the index of the first option holding it (−1: none), and
// an index picked written back as that option's value.
template <class Value>
ui::Binding<int> indexBinding(std::vector<PaperOption<Value>> options, ui::Binding<Value> selection) {
  auto get = [options, selection] {
    const Value now = selection.get();
    for (std::size_t i = 0; i < options.size(); ++i)
      if (options[i].value == now) return static_cast<int>(i);
    return -1;
  };
  auto set = [options, selection](int index) {
    if (index >= 0 && static_cast<std::size_t>(index) < options.size()) selection.set(options[static_cast<std::size_t>(index)].value);
  };
  return {get, set};
}

}  // namespace tavilune::paper
