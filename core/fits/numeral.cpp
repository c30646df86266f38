// Numbers are read by their groups: the separators between digit groups decide
// which one is the decimal separator, the way people of many locales write them.
#include "core/fits/numeral.h"

#include <algorithm>
#include <array>
#include <vector>

#include "core/fits/fits_text.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

using namespace fits_text;  // the module's own text helpers

namespace {

// Reads a written number into whole and fraction digits, and cuts the number part out of an
// amount. numeral takes off one sign, collects digit groups and the separators between them, then
// picks a reading from how many separators there are and whether they are alike. amount_number
// only removes a currency sign or code and the surrounding blanks; it does not check what remains,
// so a caller that needs a number must pass the result on to numeral.
constexpr char32_t kMinusSign = 0x2212;

// The separator a character stands for, or 0 when it is none.
char separator_of(char32_t c) {
  // Each kind of blank becomes a plain space, so "1 234" counts the same with an ordinary or a
  // no-break space, and numeral sees a mix of them as one separator.
  if (is_blank(c)) return ' ';
  if (c == '\'' || c == ',' || c == '.') return static_cast<char>(c);
  return 0;
}

bool is_decimal_separator(char separator) {
  return separator == ',' || separator == '.';
}

std::string joined(const std::vector<std::string>& groups, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) out += groups[i];
  return out;
}

constexpr std::array<std::string_view, 8> kCurrencySigns{"€", "$", "£", "¥", "₣", "₦", "₹", "₩"};

constexpr std::array<std::string_view, 28> kCurrencyCodes{
    "EUR", "USD", "GBP", "XOF", "XAF", "CAD",  "CHF",   "JPY", "CNY", "AUD",
    "MAD", "DZD", "TND", "NGN", "GHS", "KES",  "ZAR",   "INR", "BRL", "MXN",
    "SEK", "NOK", "DKK", "PLN", "CFA", "FCFA", "F CFA", "US$"};

// A text that is only a sign, such as "€", has nothing left after trimming and so yields no number
// part.
std::optional<std::string_view> trimmed(std::string_view text) {
  const std::string_view inner = trim(text, is_blank);
  if (inner.empty()) return std::nullopt;
  return inner;
}

bool ends_with_ignoring_ascii_case(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() &&
         starts_with_ignoring_ascii_case(text.substr(text.size() - suffix.size()), suffix);
}

bool blank_or_digit(char32_t c) {
  return is_blank(c) || is_ascii_digit(c);
}

}  // namespace

std::optional<Numeral> numeral(std::string_view text) {
  Numeral result;
  size_t at = 0;
  if (!text.empty()) {
    const char32_t sign = next_code_point(text, at);
    if (sign == '-' || sign == kMinusSign) {
      result.negative = true;
    } else if (sign != '+') {
      // No sign was read, so go back and let the loop take this character as part of the number.
      at = 0;
    }
  }
  if (at >= text.size()) return std::nullopt;

  // There is always one more group than separators: separator i stands between groups i and i + 1.
  std::vector<std::string> groups(1);
  std::string separators;
  while (at < text.size()) {
    const char32_t c = next_code_point(text, at);
    if (is_ascii_digit(c)) {
      groups.back().push_back(static_cast<char>(c));
    } else if (const char separator = separator_of(c)) {
      // A leading separator or two in a row leave a group empty.
      if (groups.back().empty()) return std::nullopt;
      separators.push_back(separator);
      groups.emplace_back();
    } else {
      return std::nullopt;
    }
  }
  if (groups.back().empty()) return std::nullopt;  // the text ends in a separator

  const size_t k = separators.size();
  const std::string& first = groups.front();
  auto middle_groups_of_three = [&](size_t end) {
    // The first group is skipped because it may be shorter than three digits; the group at `end`
    // itself is not checked.
    return std::all_of(groups.begin() + 1, groups.begin() + static_cast<long>(end),
                       [](const std::string& group) { return group.size() == 3; });
  };
  const bool all_equal = std::all_of(separators.begin(), separators.end(),
                                     [&](char s) { return s == separators.front(); });
  if (k == 0) {
    result.whole = first;
  } else if (!all_equal) {
    // Thousands grouped by one separator, the decimal one last and different.
    const char last = separators.back();
    // For "1,234,567.89" the separators are ",,." and k is 3: the two commas agree, the groups 234
    // and 567 have three digits, and the result is whole 1234567 with fraction 89.
    const bool grouped_alike = std::all_of(separators.begin(), separators.end() - 1,
                                           [&](char s) { return s == separators.front(); });
    if (!is_decimal_separator(last) || !grouped_alike || first.size() > 3 ||
        !middle_groups_of_three(k)) {
      return std::nullopt;
    }
    result.whole = joined(groups, k);
    result.fraction = groups.back();
  } else if (k == 1 && is_decimal_separator(separators.front())) {
    result.whole = first;
    result.fraction = groups.back();
    // "1,234" may mean 1234 or a decimal. "0,123" and "1234,567" cannot be grouped thousands, so
    // they stay plain decimals.
    result.ambiguous = groups.back().size() == 3 && first.size() <= 3 && first != "0";
  } else {
    // Thousands only: 1 234 567, 1'234, 1.234.567.
    if (first.size() > 3 || first == "0" || !middle_groups_of_three(k + 1)) return std::nullopt;
    // The last group holds thousands here and not a fraction, so it is joined too: "1 234 567"
    // gives 1234567.
    result.whole = joined(groups, k + 1);
  }
  return result;
}

std::optional<std::string_view> amount_number(std::string_view text) {
  for (std::string_view sign : kCurrencySigns) {
    if (text.starts_with(sign)) return trimmed(text.substr(sign.size()));
    if (text.ends_with(sign)) return trimmed(text.substr(0, text.size() - sign.size()));
  }
  for (std::string_view code : kCurrencyCodes) {
    // A bare code has no number beside it. The strict length also leaves a character to read after
    // the code and before it.
    if (text.size() <= code.size()) continue;
    if (starts_with_ignoring_ascii_case(text, code)) {
      size_t at = code.size();
      // The neighbour must be a blank or a digit, so the "O" in "EURO 12" keeps EUR from matching.
      if (blank_or_digit(next_code_point(text, at))) return trimmed(text.substr(code.size()));
    }
    const size_t start = text.size() - code.size();
    if (ends_with_ignoring_ascii_case(text, code) &&
        blank_or_digit(code_point_before(text, start))) {
      return trimmed(text.substr(0, start));
    }
  }
  return std::nullopt;
}

}  // namespace tavilune::core
