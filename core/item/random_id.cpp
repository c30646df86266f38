// Random version-4 UUIDs from libuuid.
// uuid_generate_random draws from the system's random source.
#include "core/item/random_id.h"

#include <uuid/uuid.h>

namespace tavilune::core {

std::string random_uuid_v4() {
  uuid_t uuid;
  uuid_generate_random(uuid);
  char text[37];
  uuid_unparse_lower(uuid, text);
  return std::string(text, 36);
}

}  // namespace tavilune::core
