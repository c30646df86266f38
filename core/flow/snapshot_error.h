// Why a snapshot was refused: the one error the engine throws, with the text
// each case displays inside the engine.
#pragma once

#include <string_view>

namespace tavilune::core {

enum class SnapshotErrorKind {
  UnsupportedVersion,
  Malformed,
  SensitiveEntry,
};

std::string_view snapshot_error_text(SnapshotErrorKind kind);

}  // namespace tavilune::core
