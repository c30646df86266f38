/*
 * Builds the sentences about remembered forms from names and counts, as plain functions without
 * state. Names are measured in graphemes and replaced by a general phrase when too long, never
 * cut. Parts that have nothing to say are left out, and the two functions returning an optional
 * give nullopt when no sentence remains.
 */
#include "kit/Destination/forms_words.h"

#include "ui/text.h"

namespace tavilune::kit::FormsWords {

namespace {

// Mind the different senses: 28 is the longest name still shown, while 25 and 19 are the first
// lengths refused, so fields pass up to 24 and 18 characters.
constexpr std::size_t kLongestShownName = 28;
constexpr std::size_t kShortestTooLongField = 25;
constexpr std::size_t kShortestTooLongShared = 19;

std::string count(int n, const char* singular, const char* plural) {
  return n == 1 ? std::string("1 ") + singular : std::to_string(n) + " " + plural;
}

}  // namespace

std::string shortForm(const std::string& name, std::string_view otherwise) {
  if (ui::graphemeCount(name) <= kLongestShownName) return name;
  return std::string(otherwise);
}

std::string recognized(const std::string& name) {
  return shortForm(name, "This form") + ", recognized by its fields.";
}

// The fill count is always said, even as "0 to fill", so the text is never empty.
std::string plan(int toFill, int stillToCopy, int forYou) {
  std::string out = std::to_string(toFill) + " to fill";
  if (stillToCopy > 0) out += ", " + std::to_string(stillToCopy) + " still to copy";
  if (forYou > 0) out += ", " + std::to_string(forYou) + " for you";
  return out;
}

// Up to two fields are named, in the order the copies will land; from three on the number stands
// in for the names.
std::optional<std::string> nextCopyGoes(const std::vector<std::string>& to) {
  const auto named = [](const std::string& name) {
    return ui::graphemeCount(name) >= kShortestTooLongField ? std::string("a field") : name;
  };
  if (to.empty()) return std::nullopt;
  if (to.size() == 1) return "Your next copy goes to " + named(to[0]) + ".";
  if (to.size() == 2) return "Your next copies go to " + named(to[0]) + ", then " + named(to[1]) + ".";
  return "Your next " + std::to_string(to.size()) + " copies go to the fields still to copy.";
}

std::string changed(int gone, int new_) {
  std::string out;
  // New fields come first although `gone` is the first parameter: `changed(3, 1)` gives "1 field
  // is new, 3 are missing".
  if (new_ > 0) out = count(new_, "field is new", "fields are new");
  if (gone > 0) {
    if (!out.empty()) out += ", ";
    out += count(gone, "is missing", "are missing");
  }
  return out;
}

std::optional<std::string> splitAndJoin(std::optional<int> split, const std::optional<Joined>& joined) {
  std::string out;
  if (split) out = "Item " + std::to_string(*split) + " is split over two fields.";
  if (joined) {
    if (!out.empty()) out += " ";
    // A missing name and one of 19 characters or more end alike, as "one field".
    const bool named = joined->field && ui::graphemeCount(*joined->field) < kShortestTooLongShared;
    out += "Items " + std::to_string(joined->first) + " and " + std::to_string(joined->second) + " share " +
           (named ? *joined->field : std::string("one field")) + ".";
  }
  if (out.empty()) return std::nullopt;
  return out;
}

}  // namespace tavilune::kit::FormsWords
