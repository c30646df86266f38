// The folder of the application's own files, kept to its owner: made with
// the stores' mode, tightened when an earlier one is open to others, and
// cleared of what interrupted writes left in it.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

#include "kit/Diagnostics/journal.h"
#include "platform/files.h"

namespace tavilune::app {

struct PrivateFolder {
  static constexpr unsigned mode = 0700;

  // Makes `folder` with `mode`; one made earlier, by hand or by an older
  // build, loses what it grants others, unless it is a link, which is not
  // followed.
  static std::error_code make(platform::Files& files, const std::filesystem::path& folder);
  // Writes killed before their rename leave temporaries beside `file`, each a
  // whole earlier copy: they go, and a failure is journalled as `event`.
  static void removeLeftovers(platform::Files& files, const std::filesystem::path& file, kit::Journal* journal,
                              std::string_view event);
};

}  // namespace tavilune::app
