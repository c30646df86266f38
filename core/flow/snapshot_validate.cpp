// The checks a snapshot passes before it replaces the Flow: the version, the
// Flow's invariants, ids, records, then sensitive copies, first failure deciding.
#include <string_view>
#include <unordered_set>

#include "core/flow/snapshot_format.h"
#include "core/item/confidentiality_markers.h"

namespace tavilune::core {
namespace {

// A record whose fields or counters no operation could have made would break
// the arithmetic of field pastes and of "Row n of m" later on.
bool record_is_sound(const RecordData& record) {
  return !record.fields.empty() && record.next <= record.fields.size() && record.row >= 1 &&
         record.row <= record.of;
}

bool has_marker(const ClipboardEntry& entry) {
  for (const Representation& representation : entry.representations) {
    if (sensitive_kind(representation.type_identifier)) return true;
  }
  return false;
}

}  // namespace

std::optional<SnapshotErrorKind> FlowSnapshot::validate() const {
  if (version != kSnapshotVersion) return SnapshotErrorKind::UnsupportedVersion;
  if (consumed.size() != items.size() || skipped.size() != items.size() || cursor > items.size()) {
    return SnapshotErrorKind::Malformed;
  }
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (skipped[i] && !consumed[i]) return SnapshotErrorKind::Malformed;
  }
  std::unordered_set<std::string_view> ids;
  ids.reserve(items.size());
  for (const ClipboardEntry& entry : items) {
    if (entry.id.empty() || !ids.insert(entry.id).second) return SnapshotErrorKind::Malformed;
    if (entry.record && !record_is_sound(*entry.record)) return SnapshotErrorKind::Malformed;
  }
  for (const ClipboardEntry& entry : items) {
    if (has_marker(entry)) return SnapshotErrorKind::SensitiveEntry;
  }
  return std::nullopt;
}

}  // namespace tavilune::core
