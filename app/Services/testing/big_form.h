// A large form for the form reader's tests and benchmarks: a window with a
// toolbar holding a search field and a web area of rows, each row a linked
// label and a text field in cells, padded with groups to a given size.
#pragma once

#include <string>

#include "platform/sim/text_apps.h"

namespace tavilune::app::testing {

// `fields` fields (the search field among them) in about `elements`
// elements; field i is named "Field i" and labelled "Label i".
platform::sim::TextApps::Form bigForm(const std::string& name, int fields, int elements);

}  // namespace tavilune::app::testing
