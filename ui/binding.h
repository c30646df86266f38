// A two-way binding: how a control reads a value it does not own and writes
// it back.
#pragma once

#include <functional>

namespace tavilune::ui {

template <class T>
struct Binding {
  std::function<T()> get;
  std::function<void(T)> set;
};

}  // namespace tavilune::ui
