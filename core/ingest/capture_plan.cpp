// The capture plan. The system's item and promise markers and our private
// types are never read: they are not part of what the person copied.
#include "core/ingest/capture_plan.h"

#include <algorithm>
#include <array>

#include "core/item/confidentiality_markers.h"
#include "core/item/representation.h"

namespace tavilune::core {

namespace {

// Sorts a new pasteboard content by the type names its items declare; no bytes are passed in.
// plan_capture looks for our own write marker in all the items first, then for sensitive markers,
// and only then chooses what to read. The first case that applies ends the plan, so our own write
// stays one even when it also carries a confidential marker. confidential_kind puts the same
// sensitive_kind test to one flat list of types and reduces it to a single kind.
constexpr std::array<std::string_view, 6> kNeverRead{"NeXT smart paste",
                                                     "NSFilenamesPboardType",
                                                     "dyn.ah62d4rv4gk81g25xgqzukt2a",
                                                     "com.apple.NSPasteboardItemOnlyMark",
                                                     "com.apple.NSFilePromiseItemMetaType",
                                                     "com.apple.pasteboard.promised-file-url"};

bool never_read(std::string_view type) {
  return type.starts_with("Apple ") || type.starts_with("com.tavilune.") ||
         std::find(kNeverRead.begin(), kNeverRead.end(), type) != kNeverRead.end();
}

bool declares(const std::vector<std::string>& item, std::string_view type) {
  return std::find(item.begin(), item.end(), type) != item.end();
}

}  // namespace

std::optional<ConfidentialKind> confidential_kind(const std::vector<std::string>& types) {
  bool temporary = false;
  for (const auto& type : types) {
    const auto kind = sensitive_kind(type);
    // A concealed marker ends the search at once, while a temporary one is only remembered,
    // because a concealed marker later in the list must still win.
    if (kind == CopyKind::Concealed) return ConfidentialKind::Concealed;
    temporary = temporary || kind.has_value();
  }
  if (temporary) return ConfidentialKind::Temporary;
  return std::nullopt;
}

namespace ingest {

CapturePlan plan_capture(const std::vector<std::vector<std::string>>& items) {
  for (const auto& item : items) {
    if (declares(item, kOwnWriteMarker)) return capture_plan::OwnWrite{};
  }
  capture_plan::Confidential confidential;
  for (const auto& item : items) {
    for (const auto& type : item) {
      if (sensitive_kind(type) && !declares(confidential.markers, type)) {
        confidential.markers.push_back(type);
      }
    }
  }
  if (!confidential.markers.empty()) return confidential;

  capture_plan::Read plan;
  const std::size_t n = items.size();
  // No items give 0 and one item gives 1. With several, only the first is read unless a rule below
  // widens the choice: an image followed by a text, with no file, reads item 0 alone.
  std::size_t chosen = n <= 1 ? n : 1;
  if (n >= 2) {
    const bool any_file = std::any_of(items.begin(), items.end(),
                                      [](const auto& item) { return declares(item, kFileUrl); });
    const bool all_text = std::all_of(items.begin(), items.end(),
                                      [](const auto& item) {
                                        return declares(item, kUtf8PlainText);
                                      });
    if (any_file) {
      chosen = n;
    } else if (all_text) {
      // Several texts: one per item, joined into one text when the copy is canonicalised.
      for (std::size_t i = 0; i < n; ++i) plan.reads.push_back({i, std::string(kUtf8PlainText)});
      // Returning here skips the general loop, so the other types these items declare, such as
      // rich text, are not read.
      return plan;
    }
  }
  for (std::size_t i = 0; i < chosen; ++i) {
    for (const auto& type : items[i]) {
      if (!never_read(type)) plan.reads.push_back({i, type});
    }
  }
  return plan;
}

}  // namespace ingest
}  // namespace tavilune::core
