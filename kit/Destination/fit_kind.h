// The kinds of value a field may ask for or a copy may be, as Paste What Fits
// and the remembered forms name them: the core's own value kinds, stored by
// the core's names, with their words for the bar.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "base/enum_names.h"
#include "core/fits/value_kind.h"

namespace tavilune::kit {

using FitKind = core::ValueKind;

inline constexpr std::array<FitKind, 10> kAllFitKinds = {
    FitKind::Text,   FitKind::Email, FitKind::Phone,      FitKind::Link,    FitKind::Number,
    FitKind::Amount, FitKind::Date,  FitKind::PostalCode, FitKind::Address, FitKind::PersonName};

// The stored name: exactly the core's `value_kind_name`.
std::string rawValue(FitKind kind);
// Exact, case-sensitive: "PostalCode" is no kind.
std::optional<FitKind> fitKindFromRaw(std::string_view raw);
// The kind standing alone: "E-mail", "Postal code".
std::string_view title(FitKind kind);
// The kind inside a sentence, with its article: "an e-mail address".
std::string_view word(FitKind kind);

// The writing a field asks for in place of the text as copied.
enum class FitShape { digitsOnly, plainNumber };

inline constexpr base::EnumNames<FitShape, 2> fitShapeNames{{{
    {FitShape::digitsOnly, "digitsOnly"},
    {FitShape::plainNumber, "plainNumber"},
}}};

// "digits only", "a plain number".
std::string_view inASentence(FitShape shape);

}  // namespace tavilune::kit
