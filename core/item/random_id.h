// Fresh ids for the copies the core makes itself.
// A random version-4 UUID printed as hyphenated lower-case text.
#pragma once

#include <string>

namespace tavilune::core {

std::string random_uuid_v4();

}  // namespace tavilune::core
