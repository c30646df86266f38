// Reading one copy as the core's capture plan says: our own write is not
// read at all, a copy its source marked confidential is handed on as its
// marker types with empty bytes, and the source application and page are
// noted. Bytes are shared with the pasteboard, never copied.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/engine/representation_data.h"
#include "core/ingest/capture_plan.h"
#include "core/item/representation.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Paste/carbon_pasteboard.h"
#include "platform/pasteboard.h"
#include "platform/workspace.h"

namespace tavilune::app::ClipboardReading {

using Representations = std::vector<core::Representation>;
inline constexpr std::string_view ownWriteMarkerType = core::kOwnWriteMarker;

struct Front {
  std::string bundleID;
  std::string name;
  bool operator==(const Front&) const = default;
};

core::ingest::CapturePlan plan(std::vector<std::vector<std::string>> items, bool evenIfOwnWrite);
Representations captureRepresentations(platform::Pasteboard& pasteboard, bool evenIfOwnWrite);
// A copy's planned representations, read already, with the file addresses of
// the older list of paths when none of them is a file address.
Representations withLegacyFileAddresses(platform::Pasteboard& pasteboard, Representations read);
bool carriesOwnWriteMarker(platform::Pasteboard& pasteboard);

struct Provided {
  Representations reps;
  bool complete = false;
};
// Reads a plan through a Pasteboard Manager reference (under its gate).
Provided provide(const std::vector<core::ingest::TypeRead>& reads,
                 kit::CarbonPasteboard::Reference* reference);

// The front application, never this one.
std::optional<Front> frontmostApplication(const platform::Workspace& workspace);
bool isFromExcludedApplication(const platform::Workspace& workspace,
                               const std::vector<std::string>& excluded);
// The browser page a copy was made on, when it carries one.
std::optional<std::string> page(const Representations& reps);
std::optional<core::SourceData> source(const std::optional<Front>& front, const Representations& reps);

void journalOwnWrite(kit::Journal& journal, int64_t change, bool onMainThread);

}  // namespace tavilune::app::ClipboardReading
