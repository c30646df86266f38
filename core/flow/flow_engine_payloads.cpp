// The Flow's side of payloads and Paste All: which copies are chosen, with the
// Flow's switches and separators applied. Nothing here changes the Flow.
#include <algorithm>

#include "core/flow/flow_engine.h"

namespace tavilune::core {

ClipboardEntry FlowEngine::with_text_options(const ClipboardEntry& entry) const {
  return core::with_text_options(entry, state_.list.plain_text, state_.list.join_lines);
}

ClipboardEntry FlowEngine::with_sequential_separator(const ClipboardEntry& entry,
                                                     bool skip_separator) const {
  return core::with_sequential_separator(entry, state_.settings, skip_separator);
}

std::optional<std::string> FlowEngine::sequential_separator_for(const ClipboardEntry& entry) const {
  return core::sequential_separator_for(entry, state_.settings);
}

ClipboardEntry FlowEngine::payload_entry(const ClipboardEntry& entry, bool skip_separator) const {
  return core::payload_entry(entry, state_.list.plain_text, state_.list.join_lines, state_.settings,
                             skip_separator);
}

std::vector<const ClipboardEntry*> FlowEngine::selected_refs(
    const std::vector<std::string>& ids) const {
  // Flow order, whatever the order of the ids; an id given twice counts twice.
  std::vector<std::size_t> positions;
  for (const auto& id : ids) {
    if (const auto p = position_of(id)) positions.push_back(*p);
  }
  std::sort(positions.begin(), positions.end());
  std::vector<const ClipboardEntry*> refs;
  refs.reserve(positions.size());
  for (const std::size_t p : positions) refs.push_back(&sequence()[p].copy);
  return refs;
}

PasteAllSupportKind FlowEngine::paste_all_supported() const {
  return classify_support(pending_refs());
}

PasteAllSupportKind FlowEngine::paste_selected_supported(
    const std::vector<std::string>& ids) const {
  return classify_support(selected_refs(ids));
}

PasteAllPlan FlowEngine::paste_all_plan() const {
  return plan_for(pending_refs(), state_.list.join_lines, state_.settings);
}

PasteAllPlan FlowEngine::paste_selected_plan(const std::vector<std::string>& ids) const {
  return plan_for(selected_refs(ids), state_.list.join_lines, state_.settings);
}

std::uint64_t FlowEngine::waiting_text_count() const {
  const auto refs = pending_refs();
  return static_cast<std::uint64_t>(
      std::count_if(refs.begin(), refs.end(), [](const auto* e) { return e->is_textual(); }));
}

const ClipboardEntry* FlowEngine::first_waiting_file() const {
  for (const auto* entry : pending_refs()) {
    if (entry->primary_kind() == CopyKind::File) return entry;
  }
  return nullptr;
}

const ClipboardEntry* FlowEngine::entry_for_payload(std::string_view id) const {
  if (const auto* entry = entry_by_id(id)) return entry;
  const auto& records = state_.list.paste_records;
  for (auto it = records.rbegin(); it != records.rend(); ++it) {
    if (it->entry && it->entry->id == id) return &*it->entry;
  }
  return nullptr;
}

}  // namespace tavilune::core
