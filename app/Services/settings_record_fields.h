// A stored settings record read one field at a time, for a record whose text
// as a whole is not JSON: a damaged character costs only the field it is in.
// A lone surrogate escape in a text becomes U+FFFD; a value that still cannot
// be read (a number out of range, a raw control byte in a text) is left out,
// and so takes its default. In a list, only the entry that cannot be read goes.
#pragma once

#include <string_view>

#include <nlohmann/json.hpp>

namespace tavilune::app {

// The object's readable fields; a discarded value when the text is not an
// object's shape at all.
nlohmann::json readFieldByField(std::string_view text);

}  // namespace tavilune::app
