/*
 * Gives kinds and shapes their texts. Stored names go through the core's lookup in both
 * directions, so nothing here repeats that spelling; the words shown on the bar are written out in
 * the three switches. These have no default case, so a compiler that warns about unhandled
 * enumerators can point at a kind added without words.
 */
#include "kit/Destination/fit_kind.h"

namespace tavilune::kit {

std::string rawValue(FitKind kind) { return core::value_kind_name(kind); }

std::optional<FitKind> fitKindFromRaw(std::string_view raw) { return core::value_kind_named(raw); }

std::string_view title(FitKind kind) {
  switch (kind) {
    case FitKind::Text: return "Text";
    case FitKind::Email: return "E-mail";
    case FitKind::Phone: return "Phone";
    case FitKind::Link: return "Link";
    case FitKind::Number: return "Number";
    case FitKind::Amount: return "Amount";
    case FitKind::Date: return "Date";
    case FitKind::PostalCode: return "Postal code";
    case FitKind::Address: return "Address";
    case FitKind::PersonName: return "Name";
  }
  // Reached just by a value outside the cases above, for example one made by a cast; it reads as
  // plain text.
  return "Text";
}

std::string_view word(FitKind kind) {
  switch (kind) {
    case FitKind::Text: return "text";
    case FitKind::Email: return "an e-mail address";
    case FitKind::Phone: return "a phone number";
    case FitKind::Link: return "a link";
    case FitKind::Number: return "a number";
    case FitKind::Amount: return "an amount";
    case FitKind::Date: return "a date";
    case FitKind::PostalCode: return "a postal code";
    case FitKind::Address: return "an address";
    case FitKind::PersonName: return "a name";
  }
  return "text";
}

std::string_view inASentence(FitShape shape) {
  switch (shape) {
    case FitShape::digitsOnly: return "digits only";
    case FitShape::plainNumber: return "a plain number";
  }
  return "digits only";
}

}  // namespace tavilune::kit
