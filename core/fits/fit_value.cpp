// Shapes only ever drop what a field refuses (spaces, grouping, currency); a
// value that cannot be written safely is left as it was copied.
#include "core/fits/fit_value.h"

#include <algorithm>

#include "core/fits/fits_text.h"
#include "core/fits/name_words.h"
#include "core/fits/numeral.h"
#include "core/fits/value_kinds.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

using namespace fits_text;  // the module's own text helpers

namespace {

std::optional<std::string> digits_only(std::string_view t) {
  const std::vector<ValueKind> kinds = value_kinds(t);
  const auto may_be = [&](ValueKind kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
  };
  if (!may_be(ValueKind::Phone) && !may_be(ValueKind::Number) && !may_be(ValueKind::PostalCode)) {
    return std::nullopt;
  }
  // A postal code with letters ("SW1A 1AA") would lose part of itself: it is
  // better pasted as copied than cut down to "11".
  const auto is_ascii_letter = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  };
  if (std::any_of(t.begin(), t.end(), is_ascii_letter)) {
    return std::nullopt;
  }
  std::string digits;
  for (char c : t) {
    if (is_ascii_digit(c)) digits.push_back(c);
  }
  // The leading plus of an international number survives, also in "(+33)".
  const size_t first = t.find_first_not_of('(');
  if (kinds.front() == ValueKind::Phone && first != std::string_view::npos && t[first] == '+') {
    digits.insert(digits.begin(), '+');
  }
  return digits;
}

std::optional<std::string> plain_number(std::string_view t) {
  const std::optional<std::string_view> amount = amount_number(t);
  const std::optional<Numeral> n = numeral(amount ? *amount : t);
  // "1,234" may be a thousand or a decimal: better unchanged than wrong.
  if (!n || n->ambiguous) return std::nullopt;
  std::string out = n->negative ? "-" : "";
  out += n->whole;
  if (n->fraction) out += "." + *n->fraction;
  return out;
}

}  // namespace

std::optional<std::string> fit_value(std::string_view text, Shape shape) {
  const std::string_view t = trim_white_space(text);
  std::optional<std::string> written;
  switch (shape) {
    case Shape::AsCopied:
      return std::nullopt;
    case Shape::DigitsOnly:
      written = digits_only(t);
      break;
    case Shape::PlainNumber:
      written = plain_number(t);
      break;
  }
  if (!written || written->empty() || *written == text) return std::nullopt;
  return written;
}

std::optional<NameSplit> split_name(std::string_view text) {
  const auto words = name_words(trim_white_space(text));
  if (!words || words->size() != 2) return std::nullopt;
  return NameSplit{.first = std::string((*words)[0]), .last = std::string((*words)[1])};
}

std::string join_address(std::string_view street, std::string_view town) {
  std::string_view kept = trim_white_space(street);
  while (kept.ends_with(',')) kept.remove_suffix(1);
  std::string joined(kept);
  joined += ", ";
  joined += trim_white_space(town);
  return joined;
}

}  // namespace tavilune::core
