// The sentence after Copy All as One Row.
#include "kit/Interface/shape_words.h"

#include "kit/Interface/proposal_words.h"

namespace tavilune::kit::ShapeWords {

// Only a count of 1 takes the singular sentence; every other count is written in digits, as in
// "Your 3 copies still wait."
std::string copiedReason(int64_t waiting, bool once) {
  std::string reason = once ? "⌘V pastes it once. " : "⌘V pastes it. ";
  if (waiting == 1) return reason + "Your copy still waits.";
  return reason + "Your " + std::to_string(waiting) + " copies still wait.";
}

// Two items read "Paste both"; any other count is put in digits, such as "Paste all 5", before the
// shape's ending is added.
std::string title(PasteShape shape, int64_t items) {
  std::string text = items == 2 ? "Paste both" : "Paste all " + std::to_string(items);
  switch (shape) {
    case PasteShape::lines:
      return text + " as lines";
    case PasteShape::oneRow:
      return text + " as one row";
    case PasteShape::withCommas:
      return text + " with commas";
    case PasteShape::nameValue:
      return text + " as Name=Value";
  }
  return text;
}

// Each list runs from longest to shortest because the bar takes the first text that fits and falls
// back on the last.
std::vector<std::string> words(const ShapeChoice& choice) {
  switch (choice.shape) {
    case PasteShape::lines:
      return {"Each item on a line of its own."};
    case PasteShape::oneRow:
      // The shorter texts give up the sentence about pasting first and the count last, so the
      // final one no longer depends on `items`.
      return {"A tab between items: one paste fills " + ProposalWords::number(choice.items) +
                  " cells.",
              "A tab between items: " + std::to_string(choice.items) + " cells.",
              "A tab between items."};
    case PasteShape::withCommas:
      return {"On one line, a comma and a space between items.",
              "A comma and a space between items."};
    case PasteShape::nameValue:
      // An odd name out changes both lengths, so the missing value is still mentioned when only
      // the short text fits.
      if (choice.unpaired) {
        return {"One pair per line. The last name has no value.", "The last name has no value."};
      }
      return {"A name, =, its value: one pair per line.", "One pair per line."};
  }
  return {};
}

}  // namespace tavilune::kit::ShapeWords
