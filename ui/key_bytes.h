// Keys of kept pictures and layouts are made of the exact bytes of what they
// depend on, so two keys are equal only when every input is.
#pragma once

#include <string>

namespace tavilune::ui {

template <typename T>
void appendBytesOf(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

}  // namespace tavilune::ui
