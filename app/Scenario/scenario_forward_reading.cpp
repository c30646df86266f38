// Reading the steps of a spreadsheet and its cells, of a field that keeps the
// focus on Tab and of the event monitors refused.
#include "app/Scenario/scenario_line.h"

namespace tavilune::app::scenario {

namespace {

// "CELL" in APP, after the verb's words.
std::variant<SheetStep::ClickCell, std::string> readCell(Line& line) {
  // Clicking a cell and checking one share these words, so a ClickCell carries the cell and its
  // application for both callers.
  const auto cell = line.text();
  if (!cell) return line.expected("a cell's name in quotes, such as \"B2\"");
  if (!line.word("in")) return line.expected("in");
  const auto app = line.name();
  if (!app) return line.expected("an application's name");
  return SheetStep::ClickCell{*cell, *app};
}

}  // namespace

// Steps are told apart by looking ahead from the verb, and the line moves only after the whole
// opening has matched. From then on the step is this reader's own, and what is missing is reported
// as an error.
std::optional<Parsed> readForwardStep(Line& line, std::string_view verb) {
  const Tokens& t = line.t;
  // A fixed copy of the starting place: the lookups below count from it while line.at moves on.
  const std::size_t at = line.at;
  // launch APP as a spreadsheet of R rows and C columns
  if (verb == "launch" && t.size() > at + 3 && isWord(t, at + 1, "as") && isWord(t, at + 2, "a") &&
      isWord(t, at + 3, "spreadsheet")) {
    // The application's name stands before "as", so it is taken by index and then skipped along
    // with the three words after it. The size test above keeps t[at] within the tokens.
    const std::string app = t[at].text;
    line.at += 4;
    if (!line.word("of")) return line.expected("of");
    const auto rows = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
    // The limits are checked before line.at moves, so the error names the number refused, and
    // before the casts to int below.
    if (!rows || *rows < 1 || *rows > 1000) return line.expected("a number of rows from 1 to 1000");
    ++line.at;
    if (!line.word("rows") || !line.word("and")) return line.expected("rows and");
    const auto columns = line.done() ? std::nullopt : wholeNumber(line.t[line.at]);
    if (!columns || *columns < 1 || *columns > 100) return line.expected("a number of columns from 1 to 100");
    ++line.at;
    if (!line.word("columns")) return line.expected("columns");
    return finished(line, SheetStep{SheetStep::Launch{app, static_cast<int>(*rows), static_cast<int>(*columns)}});
  }
  // The words after the label decide: "Copy" in the pile is read here, while "Copy" on card 2 is
  // left for readClick.
  if (verb == "click" && t.size() > at + 3 && t[at].quoted && isWord(t, at + 1, "in") && isWord(t, at + 2, "the") &&
      isWord(t, at + 3, "pile")) {
    const std::string label = t[at].text;
    line.at += 4;
    return finished(line, SheetStep{SheetStep::ClickInPile{label}});
  }
  if (verb == "click" && isWord(t, at, "cell")) {
    ++line.at;
    auto cell = readCell(line);
    if (auto* error = std::get_if<std::string>(&cell)) return Parsed(*error);
    return finished(line, SheetStep{std::get<SheetStep::ClickCell>(cell)});
  }
  if (verb == "expect" && isWord(t, at, "cell")) {
    ++line.at;
    auto cell = readCell(line);
    if (auto* error = std::get_if<std::string>(&cell)) return Parsed(*error);
    if (!line.word("is")) return line.expected("is");
    const auto text = line.text();
    if (!text) return line.expected("the cell's text in quotes");
    // A reference into cell, which lives until the end of this branch.
    const auto& named = std::get<SheetStep::ClickCell>(cell);
    return finished(line, SheetStep{SheetStep::ExpectCell{named.cell, named.app, *text}});
  }
  if (verb == "show" && isWord(t, at, "cells") && isWord(t, at + 1, "of")) {
    line.at += 2;
    const auto app = line.name();
    if (!app) return line.expected("an application's name");
    return finished(line, SheetStep{SheetStep::ShowCells{*app}});
  }
  // in APP make Tab stay in "FIELD"
  if (verb == "in" && t.size() > at + 3 && !t[at].quoted && isWord(t, at + 1, "make") && isWord(t, at + 2, "Tab") &&
      isWord(t, at + 3, "stay")) {
    // Here the application must be a bare word, whereas launch above also accepts it in quotes.
    const std::string app = t[at].text;
    line.at += 4;
    if (!line.word("in")) return line.expected("in");
    const auto field = line.text();
    // The first "in" was the verb and the second one brings the field, so both an application and
    // a quoted field are needed.
    if (!field) return line.expected("a field's name in quotes");
    return finished(line, SheetStep{SheetStep::TabStays{app, *field}});
  }
  if (verb == "refuse" && isWord(t, at, "the") && isWord(t, at + 1, "event") && isWord(t, at + 2, "monitors")) {
    line.at += 3;
    return finished(line, SheetStep{SheetStep::RefuseMonitors{}});
  }
  // The branches that move the line all return by themselves, so it is still where the caller left
  // it.
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
