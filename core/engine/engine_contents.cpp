// The engine's views of single copies: their representations, the payload a
// paste would write, their search text and the text a sequential paste writes.
#include <utility>

#include "core/engine/incoming_conversions.h"
#include "core/engine/outgoing_conversions.h"
#include "core/engine/search_text.h"
#include "core/engine/tavilune_engine.h"
#include "core/item/text_decoding.h"

namespace tavilune::core {

// Reads from the paste session, not from the Flow. Without a stash the answer is an empty list.
std::vector<RepresentationData> TaviluneEngine::stash() {
  return locked([](Core& core) -> std::vector<RepresentationData> {
    const auto& stash = core.session.state().stash;
    if (!stash) return {};
    return to_ffi_reps(*stash);
  });
}

// The id goes through valid_text because observe_copy and capture_from clean ids the same way
// before a copy enters, so the lookup compares like with like. An unknown id and a sensitive copy
// both answer an empty list, and the caller can't tell which it was.
std::vector<RepresentationData> TaviluneEngine::entry_representations(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) -> std::vector<RepresentationData> {
    const ClipboardEntry* entry = core.flow.entry_for_payload(id);
    if (!entry || entry->is_sensitive()) return {};
    return to_ffi_reps(entry->representations);
  });
}

std::optional<FitText> TaviluneEngine::fit_text(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) -> std::optional<FitText> {
    const ClipboardEntry* entry = core.flow.entry_for_payload(id);
    if (!entry || entry->is_sensitive()) return std::nullopt;
    // The qualifier is needed: inside the class the bare name would find this method instead of
    // the free function.
    return core::fit_text(*entry);
  });
}

std::vector<RepresentationData> TaviluneEngine::entry_payload(std::string id) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) -> std::vector<RepresentationData> {
    const ClipboardEntry* entry = core.flow.entry_for_payload(id);
    if (!entry || entry->is_sensitive()) return {};
    // Unlike entry_representations, this applies the Flow's text options first; the held entry is
    // const here and stays as it was.
    return to_ffi_reps(core.flow.with_text_options(*entry).representations);
  });
}

std::vector<RepresentationData> TaviluneEngine::pending_entry_representations() {
  return locked([](Core& core) -> std::vector<RepresentationData> {
    // Null when no copy is up next, which becomes an empty list.
    const ClipboardEntry* next = core.flow.peek_next();
    if (!next) return {};
    return to_ffi_reps(next->representations);
  });
}

std::string TaviluneEngine::entry_search_text(std::string id, std::size_t max_bytes) {
  id = valid_text(std::move(id));
  return locked([&](Core& core) -> std::string {
    for (const PlacedCopy& placed : core.flow.sequence()) {
      const ClipboardEntry& entry = placed.copy;
      // Id and sensitivity are tested together, so a sensitive copy ends in the same empty string
      // as an unknown id.
      if (entry.id == id && !entry.is_sensitive()) return search_text_of(entry, max_bytes);
    }
    return {};
  });
}

AugmentedEntry TaviluneEngine::with_sequential_separator(FlowEntry entry, bool skip_separator) {
  // Only a copy of the id is cleaned: the entry must stay as it came, since it is handed back
  // unchanged, without modified_text, when the Flow finds no such copy.
  const std::string id = valid_text(entry.id);
  return locked([&](Core& core) -> AugmentedEntry {
    const ClipboardEntry* found = core.flow.entry_for_payload(id);
    if (!found) return AugmentedEntry{.entry = std::move(entry), .modified_text = std::nullopt};
    ClipboardEntry result = core.flow.with_sequential_separator(*found, skip_separator);
    // Shown as the one text the pasteboard receives.
    result.representations = valid_representations(std::move(result.representations));
    std::optional<std::string> text;
    if (const Representation* plain = result.find(kUtf8PlainText)) {
      // The bytes and the appended tail are held apart and joined here: data "one" with the tail
      // ", " gives "one, ". Without UTF-8 plain text, modified_text stays absent.
      text = lossy_utf8(plain->data()) + plain->appended;
    }
    return AugmentedEntry{.entry = to_ffi_entry(result), .modified_text = std::move(text)};
  });
}

std::optional<std::string> TaviluneEngine::sequential_separator(std::string id) {
  id = valid_text(id);
  return locked([&](Core& core) -> std::optional<std::string> {
    const ClipboardEntry* found = core.flow.entry_for_payload(id);
    if (!found) return std::nullopt;
    return core.flow.sequential_separator_for(*found);
  });
}

}  // namespace tavilune::core
