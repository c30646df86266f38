// Reading the steps of the remembered-forms file, and the answer to the
// alert that asks before a form is forgotten.
#include <algorithm>

#include "app/Scenario/scenario_line.h"

namespace tavilune::app::scenario {

// The opening words of a step are compared in full before line.at moves, so a line that belongs to
// another reader comes back as none and unmoved. After those words a mismatch is an error.
std::optional<Parsed> readFormsStep(Line& line, std::string_view verb) {
  const Tokens& t = line.t;
  const std::size_t at = line.at;
  if (verb == "show" && isWord(t, at, "remembered") && isWord(t, at + 1, "forms")) {
    line.at += 2;
    return finished(line, ShowRememberedForms{});
  }
  if (verb == "damage" && isWord(t, at, "the") && isWord(t, at + 1, "remembered-forms") &&
      isWord(t, at + 2, "file")) {
    line.at += 3;
    return finished(line, DamageFormsFile{});
  }
  // "expect no bar line" differs at the second word and passes through untouched.
  if (verb == "expect" && isWord(t, at, "no") && isWord(t, at + 1, "remembered-forms") && isWord(t, at + 2, "file")) {
    line.at += 3;
    return finished(line, ExpectNoFormsFile{});
  }
  if (verb == "expect" && isWord(t, at, "remembered-forms") && isWord(t, at + 1, "file")) {
    line.at += 2;
    if (!line.word("mode") || !line.word("is")) return line.expected("mode is");
    // Four octal digits, as a file listing writes them.
    const auto mode = line.name();
    unsigned bits = 0;
    // The test of mode itself comes first because it is empty at the end of the line. Four digits
    // from 0 to 7 keep the result at 4095 or less.
    const bool octal = mode && mode->size() == 4 && std::all_of(mode->begin(), mode->end(), [](char c) {
                         return c >= '0' && c <= '7';
                       });
    if (!octal) return line.expected("a mode of four octal digits, such as 0600");
    // Builds the number digit by digit in base 8: 0600 goes 0, 6, 48, 384.
    for (const char c : *mode) bits = bits * 8 + static_cast<unsigned>(c - '0');
    return finished(line, ExpectFormsFileMode{bits});
  }
  if (verb == "answer" && isWord(t, at, "the") && isWord(t, at + 1, "alert") && isWord(t, at + 2, "with")) {
    line.at += 3;
    const auto button = line.text();
    if (!button) return line.expected("the button's title in quotes");
    return finished(line, AnswerAlert{*button});
  }
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
