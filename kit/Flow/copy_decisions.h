// What becomes of the engine's answer to a copy (or to something dropped or
// captured): the journal event, what the person is told, the announcement on
// the bar, the proposal and the session save, as effects in the order they
// are to happen. Pure: the Flow controller gathers the facts and carries the
// effects out.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/engine/copy_report.h"
#include "core/ingest/capture_plan.h"
#include "kit/Interface/not_kept.h"

namespace tavilune::kit::FlowCopy {

struct Facts {
  // "copy" for the person's copies; otherwise the origin of a drop or capture.
  std::string origin = "copy";
  core::CopyReport report{};
  bool excluded = false;
  std::optional<std::string> sourceName{};
  // Every copy of the Flow was behind before this one joined.
  bool finishedBefore = false;
  // The newest copy of the Flow after the answer.
  std::optional<std::string> newestID{};
  // The pasteboard change count of the reading.
  std::optional<int64_t> readAt{};
  // The confidentiality marks among the reading's types.
  std::optional<core::ConfidentialKind> marks{};
  int64_t pending = 0;
  int64_t maxItems = 0;
  // The collection lock as last mirrored, and as the engine holds it now.
  bool mirroredLock = false;
  bool engineLock = false;
  // The locked notice was said on the bar already.
  bool lockedNoticeSaid = false;
};

namespace effects {
struct Journal {
  std::string kind;
  std::string event;
  int64_t pending = 0;
  std::optional<std::string> id;  // "copy.result" only: the first 8 characters
  bool operator==(const Journal&) const = default;
};
// The notice of the command slot goes: a change worked.
struct EmptyCommandSlot {
  bool operator==(const EmptyCommandSlot&) const = default;
};
// The locked notice stays in the command slot, without the bar.
struct KeepLockedInSlot {
  bool operator==(const KeepLockedInSlot&) const = default;
};
struct MirrorLock {
  bool locked = false;
  bool operator==(const MirrorLock&) const = default;
};
struct Announce {
  std::string id;
  bool operator==(const Announce&) const = default;
};
// The newest copy read from the pasteboard, at that change count.
struct KeepLastCopy {
  std::string id;
  int64_t change = 0;
  bool operator==(const KeepLastCopy&) const = default;
};
struct SaveSoon {
  bool operator==(const SaveSoon&) const = default;
};
struct UpdateBar {
  bool operator==(const UpdateBar&) const = default;
};
struct AnnounceNewFlow {
  bool operator==(const AnnounceNewFlow&) const = default;
};
// Offer to keep the copy as items or records.
struct Propose {
  std::string id;
  bool operator==(const Propose&) const = default;
};
struct Tell {
  enum What { copyTooLarge, flowFull, oldestDropped };
  What what = copyTooLarge;
  int64_t pending = 0;  // flowFull: the waiting copies and the allowed number
  int64_t limit = 0;
  bool operator==(const Tell&) const = default;
};
struct CopyNotKept {
  kit::NotKept why;
  bool operator==(const CopyNotKept&) const = default;
};
// Said on the bar once per run: the Flow keeps no new copies.
struct SayLocked {
  bool operator==(const SayLocked&) const = default;
};
}  // namespace effects

using Effect = std::variant<effects::Journal, effects::EmptyCommandSlot, effects::KeepLockedInSlot,
                            effects::MirrorLock, effects::Announce, effects::KeepLastCopy,
                            effects::SaveSoon, effects::UpdateBar, effects::AnnounceNewFlow,
                            effects::Propose, effects::Tell, effects::CopyNotKept,
                            effects::SayLocked>;

struct Outcome {
  std::vector<Effect> effects;
  bool joined = false;  // the copy or item is in the Flow
};

// The name an engine event is journalled under: its case, without its payload.
std::string_view journalCaseName(const core::FlowEventKind& event);

// A copy the person made, read from the pasteboard.
Outcome copied(const Facts& facts);
// Something dropped or captured: no pasteboard reading, no not-kept card.
Outcome added(const Facts& facts);

}  // namespace tavilune::kit::FlowCopy
