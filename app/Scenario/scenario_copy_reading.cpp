// Reading a copy: its kind, its text, files or picture size, and how slowly
// its data comes.
#include "app/Scenario/scenario_line.h"

#include <array>
#include <utility>

namespace tavilune::app::scenario {

Parsed readCopy(Line& line, const std::string& app) {
  Copy copy{.app = app, .text = {}};
  using Kind = Copy::Kind;
  constexpr std::array<std::pair<std::string_view, Kind>, 4> marked = {{
      {"concealed", Kind::concealed},
      {"transient", Kind::transient},
      {"rich", Kind::rich},
      {"link", Kind::link},
  }};
  // At most one of these words is taken. After it the kind is no longer plain, so files and image
  // are not tried, and "concealed files" ends in the error for a missing text.
  for (const auto& [word, kind] : marked) {
    if (line.word(word)) {
      copy.kind = kind;
      break;
    }
  }
  if (copy.kind == Kind::plain && line.word("files")) {
    // The paths are joined with line breaks into the one text field, "/a" and "/b" giving
    // "/a\n/b"; copiedPaths splits them again.
    copy.kind = Kind::files;
    while (auto path = line.text()) copy.text += (copy.text.empty() ? "" : "\n") + *path;
    if (copy.text.empty()) return line.expected("the files' paths in quotes");
  } else if (copy.kind == Kind::plain && line.word("image")) {
    copy.kind = Kind::image;
    const auto size = line.name();
    // The sign × takes two bytes in UTF-8 and the letter x one, so the height's start depends on
    // which was found. "640×480" gives x = 3 and after = 5, "640x480" gives x = 3 and after = 4.
    const std::size_t by = size ? size->find("×") : std::string::npos;
    const std::size_t x = size && by == std::string::npos ? size->find('x') : by;
    // With neither sign, x is npos and x + 1 wraps to 0; the check below returns before that value
    // is used.
    const std::size_t after = by != std::string::npos ? by + std::string_view("×").size() : x + 1;
    if (!size || x == std::string::npos) {
      // Steps back so that the error names the size itself, not the word after it. Nothing was
      // taken when there is no size, hence the condition.
      if (size) --line.at;
      return line.expected("a size such as 640×480");
    }
    const auto width = wholeNumber(Token{size->substr(0, x)});
    const auto height = wholeNumber(Token{size->substr(after)});
    // Sides run from 1 to 10000, which also makes the casts to int32_t below lossless.
    if (!width || !height || *width == 0 || *height == 0 || *width > 10000 || *height > 10000) {
      --line.at;
      return line.expected("a size such as 640×480");
    }
    copy.width = static_cast<int32_t>(*width);
    copy.height = static_cast<int32_t>(*height);
  } else {
    const auto text = line.text();
    if (!text) {
      return line.expected(copy.kind == Kind::plain
                               ? "a text in quotes, or concealed, transient, rich, link, files "
                                 "or image"
                               : "a text in quotes");
    }
    copy.text = *text;
    if (copy.kind == Kind::link && line.word("titled")) {
      copy.title = line.text();
      if (!copy.title) return line.expected("a title in quotes");
    }
  }
  // A copy is either slow or never answers; one line cannot ask for both.
  if (line.word("slowly")) {
    auto duration = readDuration(line);
    if (auto* error = std::get_if<std::string>(&duration)) return *error;
    copy.slowly = std::get<std::chrono::milliseconds>(duration);
  } else if (line.word("never")) {
    if (!line.word("answering")) return line.expected("answering");
    copy.neverAnswering = true;
  }
  return finished(line, copy);
}

}  // namespace tavilune::app::scenario
