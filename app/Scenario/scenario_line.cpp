// The words of a line: names, texts, numbers, durations and the line's end.
#include "app/Scenario/scenario_line.h"

#include <charconv>

namespace tavilune::app::scenario {

bool isWord(const Tokens& tokens, std::size_t i, std::string_view word) {
  return i < tokens.size() && !tokens[i].quoted && tokens[i].text == word;
}

std::optional<int64_t> wholeNumber(const Token& token) {
  int64_t n = 0;
  const std::string& s = token.text;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), n);
  if (token.quoted || s.empty() || error != std::errc() || end != s.data() + s.size() || n < 0 ||
      n > 100'000'000) {
    return std::nullopt;
  }
  return n;
}

std::variant<std::chrono::milliseconds, std::string> readDuration(Line& line) {
  if (line.done()) return line.expected("a duration such as 300 ms or 2 s");
  const auto amount = wholeNumber(line.t[line.at]);
  if (!amount) return line.expected("a number of milliseconds or seconds");
  ++line.at;
  if (line.word("ms")) return std::chrono::milliseconds(*amount);
  if (line.word("s")) return std::chrono::milliseconds(*amount * 1000);
  return line.expected("ms or s");
}

Parsed finished(Line& line, Action action) {
  if (!line.done()) return line.expected("the end of the line");
  return action;
}

// An expectation's words after "expect" (or "wait until"), leaving what follows.
}  // namespace tavilune::app::scenario
