// Editing the Flow between pastes (remove, move, make next, reverse, clear,
// start over, split) and the one-level undo every such change shares.
#include <algorithm>

#include "core/flow/flow_engine.h"
#include "core/item/text_decoding.h"
#include "core/item/unicode_text.h"
#include "base/saturating.h"

namespace tavilune::core {

namespace {

std::string normalise_line_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

bool only_white_space(std::string_view text) {
  return trim_white_space(text).empty();
}

}  // namespace

void FlowEngine::take_undo_snapshot() {
  state_.undo = UndoSnapshot{state_.list, false};
}

bool FlowEngine::undo() {
  if (!state_.undo) return false;
  UndoSnapshot snapshot = std::move(*state_.undo);
  state_.undo.reset();
  state_.list = std::move(snapshot.list);
  if (snapshot.forget_previous) forget_previous();
  return true;
}

bool FlowEngine::remove(std::string_view id) {
  const auto p = position_of(id);
  if (!p) return false;
  take_undo_snapshot();
  remove_at(*p);
  return true;
}

void FlowEngine::clear() {
  if (state_.list.entries.empty() && state_.list.pasted_gone == 0) return;
  take_undo_snapshot();
  state_.list = FlowList{};
}

bool FlowEngine::reorder(std::string_view id, std::uint64_t to) {
  const auto p = position_of(id);
  if (!p || to == *p || to >= state_.list.entries.size()) return false;
  take_undo_snapshot();
  auto& list = state_.list;
  ClipboardEntry entry = std::move(list.entries[*p]);
  const bool consumed = list.consumed[*p];
  const bool skipped = list.skipped[*p];
  const std::uint64_t cursor = list.cursor;
  remove_at(*p);
  insert_at(static_cast<std::size_t>(to), std::move(entry), consumed, skipped);
  list.cursor = cursor;
  return true;
}

MakeNextKind FlowEngine::make_next(std::string_view id) {
  const auto& list = state_.list;
  const auto p = position_of(id);
  if (!p || list.consumed[*p] || list.skipped[*p]) return MakeNextKind::NotWaiting;
  std::size_t first = 0;
  while (list.consumed[first] || list.skipped[first]) ++first;
  if (first == *p) return MakeNextKind::AlreadyNext;
  return reorder(id, first) ? MakeNextKind::Moved : MakeNextKind::NotWaiting;
}

bool FlowEngine::reverse_pending() {
  std::vector<std::size_t> waiting;
  for (std::size_t i = 0; i < state_.list.entries.size(); ++i) {
    if (is_waiting(i)) waiting.push_back(i);
  }
  if (waiting.size() < 2) return false;
  take_undo_snapshot();
  auto& entries = state_.list.entries;
  for (std::size_t a = 0, b = waiting.size() - 1; a < b; ++a, --b) {
    std::swap(entries[waiting[a]], entries[waiting[b]]);
  }
  return true;
}

bool FlowEngine::start_over() {
  auto& list = state_.list;
  if (consumed_count() == 0 && list.pasted_gone == 0) return false;
  take_undo_snapshot();
  for (auto it = list.paste_records.rbegin(); it != list.paste_records.rend(); ++it) {
    if (!it->entry) continue;
    const auto p = std::min<std::size_t>(it->position, list.entries.size());
    insert_at(p, std::move(*it->entry), false, false);
  }
  std::fill(list.consumed.begin(), list.consumed.end(), false);
  std::fill(list.skipped.begin(), list.skipped.end(), false);
  list.paste_records.clear();
  list.cursor = 0;
  list.pasted_gone = 0;
  return true;
}

std::optional<SplitParts> FlowEngine::split_parts(std::string_view id,
                                                  std::string_view separator) const {
  if (separator.empty()) return std::nullopt;
  const auto p = position_of(id);
  if (!p || !is_waiting(*p)) return std::nullopt;
  const ClipboardEntry& entry = state_.list.entries[*p];
  if (!is_textual_kind(entry.primary_kind())) return std::nullopt;
  const Representation* plain = entry.find(kUtf8PlainText);
  if (plain == nullptr) return std::nullopt;
  std::string text = lossy_utf8(plain->text_view());
  if (separator == "\n") text = normalise_line_breaks(text);

  std::vector<std::string> pieces;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    pieces.emplace_back(
        text.substr(start, at == std::string::npos ? std::string::npos : at - start));
    if (at == std::string::npos) break;
    start = at + separator.size();
  }
  if (pieces.size() < 2) return std::nullopt;
  if (separator == ",") {
    for (auto& piece : pieces) {
      if (!only_white_space(piece)) piece = std::string(trim_white_space(piece));
    }
  }
  std::erase_if(pieces, [](const std::string& piece) { return piece.empty(); });
  if (pieces.empty()) return std::nullopt;
  return SplitParts{*p, std::move(pieces)};
}

std::vector<std::string> FlowEngine::split_preview(std::string_view id,
                                                   std::string_view separator) const {
  auto parts = split_parts(id, separator);
  return parts ? std::move(parts->pieces) : std::vector<std::string>{};
}

bool FlowEngine::split_entry(std::string_view id, std::string_view separator) {
  if (state_.locked) return false;
  auto parts = split_parts(id, separator);
  if (!parts) return false;
  const std::uint64_t n = parts->pieces.size();
  const Settings& settings = state_.settings;
  if (base::saturating_sub(base::saturating_add(n, pending_count()), 1) > settings.max_items) return false;
  const std::size_t p = parts->position;
  auto& list = state_.list;
  std::uint64_t pieces_size = 0;
  for (const auto& piece : parts->pieces) pieces_size = base::saturating_add(pieces_size, piece.size());
  const std::uint64_t before = used();
  const std::uint64_t after =
      base::saturating_add(base::saturating_sub(before, list.entries[p].estimated_size), pieces_size);
  // A split that does not grow the Flow is allowed even above the bound.
  if (after > settings.max_memory_bytes && after > before) return false;

  take_undo_snapshot();
  const ClipboardEntry split = std::move(list.entries[p]);
  const std::uint64_t cursor = list.cursor;
  remove_at(p);
  for (std::size_t k = 0; k < parts->pieces.size(); ++k) {
    ClipboardEntry piece =
        ClipboardEntry::make(split.created_at, {Representation::plain_text(parts->pieces[k])});
    piece.source = split.source;
    insert_at(p + k, std::move(piece), false, false);
  }
  list.cursor = cursor > p ? cursor + n - 1 : cursor;
  return true;
}

}  // namespace tavilune::core
