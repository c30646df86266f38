// The classifier's rules run in order and the first that decides answers, so
// a mail address is never also read as a link, nor a date as a phone number.
#include "core/fits/value_kinds.h"

#include <algorithm>
#include <array>
#include <string>

#include "core/fits/calendar_words.h"
#include "core/fits/fits_text.h"
#include "core/fits/name_words.h"
#include "core/fits/numeral.h"
#include "core/fits/street_address.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

using namespace fits_text;  // the module's own text helpers

namespace {

// Sorts a text into the kinds of value it may be, likeliest first. value_kinds trims the text and
// hands the same slice to one rule after another; mail, link, date and amount each answer alone.
// Phone, postal code and number overlap, so they are all computed before any of them is chosen,
// and a Verdict of Possible lets a plain number lead with the other reading behind it. The result
// is never empty, which value_kind relies on when it takes the front.
enum class Verdict { None, Possible, Sure };

bool contains(std::string_view text, char c) {
  return text.find(c) != std::string_view::npos;
}

bool is_email(std::string_view t) {
  constexpr std::string_view kMailto = "mailto:";
  std::string_view s = t;
  // The byte after "mailto:" must not be a UTF-8 continuation byte (top bits 10), so the prefix is
  // cut only at a character boundary.
  if (starts_with_ignoring_ascii_case(t, kMailto) &&
      (t.size() == kMailto.size() ||
       (static_cast<unsigned char>(t[kMailto.size()]) & 0xC0) != 0x80)) {
    s.remove_prefix(kMailto.size());
  }
  const size_t at = s.find('@');
  if (at == std::string_view::npos || at == 0 || s.find('@', at + 1) != std::string_view::npos) {
    return false;
  }
  const std::string_view domain = s.substr(at + 1);
  // Three bytes are the least a domain can have with a dot inside it, as in "a.b".
  if (domain.size() < 3 || !contains(domain, '.') || domain.front() == '.' ||
      domain.back() == '.') {
    return false;
  }
  return !contains_white_space(s) && s.find_first_of(",/:;") == std::string_view::npos;
}

bool is_link(std::string_view t) {
  if (contains_white_space(t)) return false;
  const std::string l = lower_case(t, IllFormedBytes::Replace);
  for (std::string_view scheme : {"https://", "http://", "ftp://"}) {
    if (!l.starts_with(scheme)) continue;
    size_t at = scheme.size();
    return at < l.size() && is_letter_or_digit(next_code_point(l, at));
  }
  if (!l.starts_with("www.")) return false;
  const std::string_view rest = std::string_view(l).substr(4);
  return contains(rest, '.') && rest.front() != '.' && !l.ends_with('.');
}

// Unlike split_pieces this keeps empty parts, so "1//2" gives three parts and "1/2/" does too.
// is_digit_date needs that exact count.
std::vector<std::string_view> split_at(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  for (size_t at = text.find(separator); at != std::string_view::npos;
       at = text.find(separator, start)) {
    parts.push_back(text.substr(start, at - start));
    start = at + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

bool two_digits(std::string_view text) {
  return text.size() == 2 && is_ascii_digit(text[0]) && is_ascii_digit(text[1]);
}

bool is_digit_date(std::string_view t) {
  for (char separator : {'/', '-', '.'}) {
    const std::vector<std::string_view> parts = split_at(t, separator);
    // The same separator must occur exactly twice, so a mixed "31/12-2024" never yields three
    // parts.
    if (parts.size() != 3) continue;
    const std::string_view a = parts[0], b = parts[1], c = parts[2];
    if (is_year(a) && small(b, 12) && small(c, 31)) return true;
    // With the year last, both day-first and month-first order are accepted: "31/12/24" and
    // "12/31/24" are dates, but "31/31/24" has no month.
    if ((is_year(c) || two_digits(c)) &&
        ((small(a, 31) && small(b, 12)) || (small(a, 12) && small(b, 31)))) {
      return true;
    }
  }
  return false;
}

// "1er" gives "1", "5th" gives "5".
std::string_view without_trailing_letters(std::string_view word) {
  return trim_end(word, is_alphabetic);
}

bool is_month_name_date(std::string_view t) {
  const auto pieces = split_pieces(t, [](char32_t c) { return is_blank(c) || c == ','; });
  if (pieces.size() != 3 || !is_year(pieces[2])) return false;
  // Day first, as in "31 DÉCEMBRE 2024"; the line after it takes month first, as in "January 31,
  // 2024", where the comma only separates pieces.
  if (small(without_trailing_letters(pieces[0]), 31) && is_month(pieces[1])) return true;
  return is_month(pieces[0]) && small(without_trailing_letters(pieces[1]), 31);
}

bool is_phone_character(char32_t c) {
  return is_ascii_digit(c) || c == '\t' || c == ' ' || c == '(' || c == ')' || c == '+' ||
         c == '-' || c == '.' || c == '/' || c == 0x00A0 || c == 0x202F;
}

bool is_phone_separator(char32_t c) {
  return c == '\t' || c == ' ' || c == '-' || c == '.' || c == '/' || c == 0x00A0 || c == 0x202F;
}

Verdict phone_verdict(std::string_view t) {
  const std::u32string points = code_points(t);
  const auto count = [&](auto predicate) {
    return std::count_if(points.begin(), points.end(), predicate);
  };
  const auto plus_count = count([](char32_t c) { return c == '+'; });
  const auto digit_count = count(is_ascii_digit);
  const bool phone_characters_only = std::all_of(points.begin(), points.end(), is_phone_character);
  const auto separator_count = count(is_phone_separator);

  if (plus_count > 1) return Verdict::None;
  const size_t plus = t.find('+');
  if (plus != std::string_view::npos && plus != 0) {
    // An international number may stand in parentheses: "(+33) 6 12 34 56 78".
    if (!(t.size() > 1 && phone_characters_only && t.starts_with("(+"))) return Verdict::None;
  }
  if (!phone_characters_only) return Verdict::None;
  // The lower bound also guarantees that points is not empty, which back() below needs.
  if (digit_count < 7 || digit_count > 15) return Verdict::None;
  if (!is_ascii_digit(points.back())) return Verdict::None;

  const std::optional<Numeral> n = numeral(t);
  if (t.starts_with('+') || contains(t, '(')) return Verdict::Sure;
  if (!t.starts_with('0')) {
    // "555 123 4567" has two separators and is no numeral, because its last group has four digits,
    // so it is surely a phone number. "1 234 567" reads as grouped thousands and "1234567" has no
    // separators, so both are only possible.
    return separator_count >= 2 && !n ? Verdict::Sure : Verdict::Possible;
  }
  // A leading zero points to a phone number: "0123456789" is Sure. "0.1234567" has a decimal
  // fraction and is only Possible.
  return n && n->fraction ? Verdict::Possible : Verdict::Sure;
}

// Shapes as postal_verdict builds them: A for an upper-case ASCII letter, 9 for a digit, blanks
// left out. "AB1C 2DE" becomes "AA9A9AA".
constexpr std::array<std::string_view, 9> kSurePostal{
    "A99AA", "A9A9A9", "9999AA", "A999AA", "AA99AA", "A9A9AA", "AA999AA", "AA9A9AA", "99999-9999"};
// Bare digit runs are just as well numbers, so value_kinds lists the postal code after the number.
constexpr std::array<std::string_view, 3> kPossiblePostal{"9999", "99999", "999999"};

Verdict postal_verdict(std::string_view t) {
  std::string pattern;
  size_t blanks = 0;
  for (size_t at = 0; at < t.size();) {
    const char32_t c = next_code_point(t, at);
    if (is_blank(c)) {
      // One blank may stand anywhere, as t is already trimmed; it adds nothing to the pattern, so
      // "1234 AB" and "1234AB" look the same.
      if (++blanks > 1) return Verdict::None;
    } else if (is_ascii_digit(c)) {
      pattern.push_back('9');
    } else if (c >= 'A' && c <= 'Z') {
      pattern.push_back('A');
    } else if (c == '-' || (c >= 'a' && c <= 'z')) {
      pattern.push_back(static_cast<char>(c));  // lower-case letters never match
    } else {
      return Verdict::None;
    }
  }
  const auto is_one_of = [&](const auto& patterns) {
    return std::find(patterns.begin(), patterns.end(), pattern) != patterns.end();
  };
  if (is_one_of(kSurePostal)) return Verdict::Sure;
  if (is_one_of(kPossiblePostal)) return Verdict::Possible;
  return Verdict::None;
}

bool is_number(std::string_view t) {
  std::string_view x = t;
  if (x.ends_with('%')) {
    x.remove_suffix(1);
    // A blank may stand before the percent sign, as in "12 %"; left in place it would make numeral
    // refuse the text for ending in a separator.
    x = trim_end(x, is_blank);
  }
  return numeral(x).has_value();
}

}  // namespace

std::vector<ValueKind> value_kinds(std::string_view text) {
  const std::string_view t = trim_white_space(text);
  if (t.empty()) return {ValueKind::Text};
  // Only an address may span lines, so the rules below never see a newline.
  if (contains(t, '\n')) return {is_address(t) ? ValueKind::Address : ValueKind::Text};
  if (is_email(t)) return {ValueKind::Email};
  if (is_link(t)) return {ValueKind::Link};
  if (is_digit_date(t) || is_month_name_date(t)) return {ValueKind::Date};
  // Both parts are needed: "1 234 F CFA" leaves "1 234 F", which numeral refuses, so the text goes
  // on to the later rules.
  if (const auto part = amount_number(t); part && numeral(*part)) return {ValueKind::Amount};

  const bool number = is_number(t);
  const Verdict phone = phone_verdict(t);
  const Verdict postal = postal_verdict(t);
  if (phone == Verdict::Sure) {
    if (number) return {ValueKind::Phone, ValueKind::Number};
    return {ValueKind::Phone};
  }
  if (postal == Verdict::Sure) return {ValueKind::PostalCode};
  // "12345" gives Number, then PostalCode. At most one of the two additions applies, since a
  // possible postal code has four to six digits and a phone number at least seven.
  if (number) {
    std::vector<ValueKind> kinds{ValueKind::Number};
    if (phone == Verdict::Possible) kinds.push_back(ValueKind::Phone);
    if (postal == Verdict::Possible) kinds.push_back(ValueKind::PostalCode);
    return kinds;
  }
  // Reached by texts such as "1234-567": phone characters and enough digits, but a single
  // separator and no readable number.
  if (phone == Verdict::Possible) return {ValueKind::Phone};
  if (is_address(t)) return {ValueKind::Address};
  if (name_words(t)) return {ValueKind::PersonName};
  return {ValueKind::Text};
}

ValueKind value_kind(std::string_view text) {
  return value_kinds(text).front();
}

std::vector<ValueKind> value_kinds_of(std::string_view text) {
  return value_kinds(text);
}

}  // namespace tavilune::core
