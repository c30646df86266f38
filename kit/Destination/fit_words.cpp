/*
 * Chooses the bar's phrases for a field by the length of its name: up to 24 characters it is named
 * in sentences, up to 14 also on the button, and a missing, empty or longer name gives way to the
 * asked kind or a fixed phrase.
 */
#include "kit/Destination/fit_words.h"

#include "ui/text.h"

namespace tavilune::kit::FitWords {

namespace {

constexpr std::size_t kLongestNamed = 24;
constexpr std::size_t kLongestOnButton = 14;

bool isNameOfAtMost(const std::optional<std::string>& field, std::size_t longest) {
  // The check for a value comes first, since the dereferences after it need one.
  return field && !field->empty() && ui::graphemeCount(*field) <= longest;
}

}  // namespace

std::optional<std::string> name(const std::optional<std::string>& field) {
  if (!isNameOfAtMost(field, kLongestNamed)) return std::nullopt;
  return field;
}

std::string thisField(const std::optional<std::string>& field, std::optional<FitKind> asks) {
  if (const auto named = name(field)) return "This field is \u201C" + *named + "\u201D.";
  if (!asks) return "This field has no name.";
  return "This field asks for " + std::string(word(*asks)) + ".";
}

std::string paste(const std::optional<std::string>& field) {
  if (!isNameOfAtMost(field, kLongestOnButton)) return "Paste";
  return "Paste " + *field;
}

}  // namespace tavilune::kit::FitWords
