// The phrases of Paste What Fits that name a field and its proposal's button.
#pragma once

#include <optional>
#include <string>

#include "kit/Destination/fit_kind.h"

namespace tavilune::kit::FitWords {

// The field's own name, unchanged, when it is not empty and shorter than 25
// characters (counted as a reader sees them).
std::optional<std::string> name(const std::optional<std::string>& field);
// "This field is “Total”.", else what it asks for, else that it has no name.
std::string thisField(const std::optional<std::string>& field, std::optional<FitKind> asks);
// "Paste Total" for a name of at most 14 characters, else "Paste".
std::string paste(const std::optional<std::string>& field);

}  // namespace tavilune::kit::FitWords
