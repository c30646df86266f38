// Display texts of the snapshot refusals.
#include "core/flow/snapshot_error.h"

namespace tavilune::core {

std::string_view snapshot_error_text(SnapshotErrorKind kind) {
  switch (kind) {
    case SnapshotErrorKind::UnsupportedVersion:
      return "Unsupported snapshot version";
    case SnapshotErrorKind::Malformed:
      return "Malformed snapshot";
    case SnapshotErrorKind::SensitiveEntry:
      return "Sensitive entry in snapshot";
  }
  return "Malformed snapshot";
}

}  // namespace tavilune::core
