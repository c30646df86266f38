// The waiting copies as the remembered forms weigh them: each copy's kinds,
// read once while it waits, so that planning again over many copies reads
// no text again.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "core/engine/bytes.h"
#include "kit/Destination/form_copy.h"
#include "kit/Destination/form_memory.h"

namespace tavilune::app {

class FormValues {
 public:
  // One value per copy, in the same order. Readings of copies not given
  // are let go.
  std::vector<kit::FormValue> of(const std::vector<kit::FormCopy>& copies);
  // How many texts were read so far.
  int64_t textsRead() const { return textsRead_; }

 private:
  struct Kept {
    // The store's own buffer: a copy edited in place gets another.
    core::Bytes utf8{};
    std::string text{};
    std::vector<kit::FitKind> kinds{};
  };

  std::unordered_map<std::string, Kept> kept_;
  int64_t textsRead_ = 0;
};

}  // namespace tavilune::app
