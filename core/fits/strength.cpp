// A name's strength depends on the part asked: one word fits a first- or
// last-name field best, several words a whole-name field.
#include "core/fits/strength.h"

#include <algorithm>

#include "core/fits/fits_text.h"
#include "core/fits/name_words.h"
#include "core/fits/value_kinds.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

using namespace fits_text;  // the module's own text helpers

TextReading long_text_reading() { return {.kinds = {ValueKind::Text}, .name_word_count = 0}; }

TextReading read_text(std::string_view text) {
  if (trim_white_space(text).size() > kLongestValueBytes) return long_text_reading();
  const auto words = name_words(trim_white_space(text));
  return {.kinds = value_kinds(text), .name_word_count = words ? words->size() : 0};
}

uint8_t strength(const TextReading& reading, std::optional<NamePart> part,
                 std::optional<ValueKind> kind) {
  if (!kind) return 0;
  if (*kind == ValueKind::PersonName) {
    const bool one_part = part == NamePart::First || part == NamePart::Last;
    if (reading.name_word_count == 0) return 0;
    if (reading.name_word_count == 1) return one_part ? 2 : 1;
    return one_part ? 0 : 2;
  }
  const ValueKind likeliest = reading.kinds.front();
  if (likeliest == *kind) return 2;
  // An amount answers a number field weakly, and a number an amount field.
  if ((likeliest == ValueKind::Amount && *kind == ValueKind::Number) ||
      (likeliest == ValueKind::Number && *kind == ValueKind::Amount)) {
    return 1;
  }
  const bool may_be =
      std::find(reading.kinds.begin(), reading.kinds.end(), *kind) != reading.kinds.end();
  return may_be ? 1 : 0;
}

uint8_t strength(std::string_view text, std::optional<NamePart> part,
                 std::optional<ValueKind> kind) {
  return strength(read_text(text), part, kind);
}

}  // namespace tavilune::core
