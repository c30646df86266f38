// Whether a text reads as a street address: a house number near a street word
// ("12 rue de la Gare", "7 Market Street", "Via Roma 10").
#pragma once

#include <string_view>

namespace tavilune::core {

// A street word of the languages read here; trailing dots and case ignored,
// and any long word ending in "strasse" or "straße" ("Hauptstraße").
bool is_street_word(std::string_view word);

bool is_address(std::string_view text);

}  // namespace tavilune::core
