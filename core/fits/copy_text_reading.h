// A copy's text as the fitting rules read it: the beginning of its plain text
// a value could come from, and what that reads as, read once with the copy.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include "core/fits/strength.h"
#include "core/item/clipboard_entry.h"

namespace tavilune::core {

// At most kLongestValueBytes of the copy's plain text, cut before a
// character: a longer text reads as text by its length alone, and a value
// rewritten from it would come from its beginning.
struct FitText {
  std::string text;
  TextReading reading;
};

// What fit_text reads of a copy, kept with it, and the text it was read from.
struct KnownTextReading {
  const char* text = nullptr;
  std::size_t size = 0;
  std::optional<TextReading> reading;  // none: its beginning is empty or not valid UTF-8
};

// None when the copy has no plain text, or its beginning is empty or not
// valid UTF-8. A copy that carries its reading (`known_text_reading`) is
// answered from it, reading only the beginning's bytes to hand them out.
std::optional<FitText> fit_text(const ClipboardEntry& copy);

// Reads the copy once for fit_text; pure, so safe on any thread.
std::shared_ptr<const KnownTextReading> know_text_reading(const ClipboardEntry& copy);

}  // namespace tavilune::core
