// What the application hands the engine, turned into the core's own values.
// Every text is made valid UTF-8 here, so nothing the engine accepted can make
// a later snapshot unreadable.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/engine/flow_entry.h"
#include "core/engine/representation_data.h"
#include "core/engine/settings_data.h"
#include "core/item/clipboard_entry.h"
#include "core/settings/settings.h"

namespace tavilune::core {

// The text as it is when valid; otherwise each ill-formed sequence becomes U+FFFD.
std::string valid_text(std::string text);
std::vector<std::string> valid_texts(std::vector<std::string> texts);

// Shares the caller's buffers, both pieces of each, without copying the bytes.
std::vector<Representation> to_representations(std::vector<RepresentationData> representations);
// The core's own representations as the application read them, their type
// identifiers made valid and an appended piece joined to its bytes: the way
// in for a copy to keep, which converts nothing else.
std::vector<Representation> valid_representations(std::vector<Representation> representations);
std::optional<Source> to_source(std::optional<SourceData> source);
Settings to_settings(SettingsData settings);
// The copy a bare entry stands for: its id and time, nothing else.
ClipboardEntry to_metadata_copy(const FlowEntry& entry);

}  // namespace tavilune::core
