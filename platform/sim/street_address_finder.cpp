#include "platform/sim/street_address_finder.h"

#include <array>
#include <string_view>

namespace tavilune::platform::sim {
namespace {

// In the order they are tried: a longer name before its abbreviation, and an
// abbreviation with its dot before the one without.
constexpr std::array<std::string_view, 29> streetKinds = {
    "Street", "St.",  "St",  "Avenue", "Ave.", "Ave", "Road",  "Rd.", "Rd",  "Boulevard",
    "Blvd.",  "Blvd", "Lane", "Ln.",   "Ln",   "Drive", "Dr.", "Dr",  "Way", "Court",
    "Ct.",    "Ct",   "Place", "Pl.",  "Pl",   "Loop", "Square", "Sq.", "Sq"};

constexpr std::size_t mostWords = 4;

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool isLetter(char c) { return isUpper(c) || (c >= 'a' && c <= 'z'); }
bool isLetterOrDigit(char c) { return isLetter(c) || isDigit(c); }
bool isWordChar(char c) { return isLetter(c) || c == '.' || c == '\'' || c == '-'; }
bool isTownChar(char c) { return isWordChar(c) || c == ' '; }

class Scanner {
 public:
  explicit Scanner(std::string_view text) : t_(text) {}

  std::optional<FoundAddress> first() const {
    for (std::size_t i = 0; i < t_.size(); ++i) {
      if (!isDigit(t_[i]) || (i > 0 && isLetterOrDigit(t_[i - 1]))) continue;
      const std::size_t digits = runOf(i, isDigit);
      if (digits - i <= 6) {
        if (auto end = fromNumberEnd(digits)) return FoundAddress{i, *end};
      }
      i = digits - 1;
    }
    return std::nullopt;
  }

 private:
  std::size_t runOf(std::size_t i, bool (*holds)(char)) const {
    while (i < t_.size() && holds(t_[i])) ++i;
    return i;
  }
  char at(std::size_t i) const { return i < t_.size() ? t_[i] : '\0'; }

  // After the house number: an optional letter, white space, the words and the kind.
  std::optional<std::size_t> fromNumberEnd(std::size_t i) const {
    if (isLetter(at(i)) && isSpace(at(i + 1))) ++i;
    const std::size_t first = runOf(i, isSpace);
    if (first == i) return std::nullopt;
    // Where each of the words, and the kind after them, may start.
    std::array<std::size_t, mostWords + 1> starts{};
    std::size_t count = 0;
    for (std::size_t at = first; count <= mostWords && isLetter(this->at(at));) {
      starts[count++] = at;
      const std::size_t wordEnd = runOf(at, isWordChar);
      const std::size_t next = runOf(wordEnd, isSpace);
      if (next == wordEnd) break;  // only the kind may end without white space
      at = next;
    }
    // As many words as can be, then fewer.
    for (std::size_t k = count; k-- > 0;) {
      for (std::string_view kind : streetKinds) {
        if (t_.substr(starts[k]).starts_with(kind)) {
          if (auto end = afterKind(starts[k] + kind.size())) return end;
        }
      }
    }
    return std::nullopt;
  }

  // A town where one follows, the first place after it that lets the rest end the address.
  std::optional<std::size_t> afterKind(std::size_t i) const {
    std::size_t town = i;
    if (at(town) == ',') ++town;
    const std::size_t spaced = runOf(town, isSpace);
    if (spaced > town && isUpper(at(spaced))) {
      for (std::size_t end = spaced + 1;; ++end) {
        if (auto rest = stateAndCode(end)) return rest;
        if (!isTownChar(at(end))) break;
      }
    }
    return stateAndCode(i);
  }

  // ", XX" and a postal code where they follow; then the address must end.
  std::optional<std::size_t> stateAndCode(std::size_t i) const {
    if (at(i) == ',') {
      const std::size_t letters = runOf(i + 1, isSpace);
      if (isUpper(at(letters)) && isUpper(at(letters + 1))) {
        if (auto end = codeThenEnd(letters + 2)) return end;
        if (ends(letters + 2)) return letters + 2;
      }
    }
    if (auto end = codeThenEnd(i)) return end;
    if (ends(i)) return i;
    return std::nullopt;
  }

  // White space, five digits and an optional four more after a "-".
  std::optional<std::size_t> codeThenEnd(std::size_t i) const {
    const std::size_t digits = runOf(i, isSpace);
    if (digits == i) return std::nullopt;
    for (std::size_t k = 0; k < 5; ++k) {
      if (!isDigit(at(digits + k))) return std::nullopt;
    }
    const std::size_t five = digits + 5;
    if (at(five) == '-' && isDigit(at(five + 1)) && isDigit(at(five + 2)) && isDigit(at(five + 3)) &&
        isDigit(at(five + 4)) && ends(five + 5)) {
      return five + 5;
    }
    if (ends(five)) return five;
    return std::nullopt;
  }

  bool ends(std::size_t i) const {
    const char c = at(i);
    return i >= t_.size() || isSpace(c) || c == ',' || c == '.' || c == ';';
  }

  std::string_view t_;
};

}  // namespace

std::optional<FoundAddress> firstStreetAddress(std::string_view text) { return Scanner(text).first(); }

}  // namespace tavilune::platform::sim
