// A still drawing of the question macOS asks the first time Tavilune reads
// what another application copied: the alert with "Allow Paste" ringed,
// floating over a sample mail message. One element to a screen reader.
#pragma once

#include <string>

#include "ui/node.h"

namespace tavilune::paper {

struct PasteboardQuestionPicture {
  static std::string spoken();
  ui::Node body(const ui::Environment& env) const;
  bool operator==(const PasteboardQuestionPicture&) const { return true; }
};

}  // namespace tavilune::paper
