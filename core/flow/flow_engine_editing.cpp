// Editing the Flow between pastes (remove, move, make next, reverse, clear,
// start over, split) and the one-level undo every such change shares.
#include <algorithm>

#include "base/check.h"
#include "base/saturating.h"
#include "core/flow/flow_engine.h"
#include "core/item/text_decoding.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

namespace {

// Turns each CR LF pair and each lone CR into one line feed, so "a\r\nb\rc\n" becomes "a\nb\nc\n".
// The result is no longer than the input, so the reserve covers it.
std::string normalise_line_breaks(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r') {
      out += text[i];
      continue;
    }
    out += '\n';
    // The line feed of a pair is stepped over because its break is already written; otherwise one
    // CR LF would count as two breaks.
    if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
  }
  return out;
}

bool only_white_space(std::string_view text) {
  return trim_white_space(text).empty();
}

}  // namespace

// Replaces any earlier snapshot, so each edit calls this only after its last refusal. The false
// makes undo() leave the previous Flow alone.
void FlowEngine::take_undo_snapshot() {
  // Only the list is copied. Plain text and join lines are part of it and come back with an undo;
  // the enabled and locked switches and the settings do not.
  state_.undo = UndoSnapshot{state_.list, false};
}

bool FlowEngine::undo() {
  if (!state_.undo) return false;
  UndoSnapshot snapshot = std::move(*state_.undo);
  // Emptied here so that a second undo finds nothing; the state being undone is not kept either.
  state_.undo.reset();
  state_.list = std::move(snapshot.list);
  if (snapshot.forget_previous) forget_previous();
  return true;
}

bool FlowEngine::remove(std::string_view id) {
  const auto p = position_of(id);
  if (!p) return false;
  take_undo_snapshot();
  state_.list.sequence.erase(*p);
  return true;
}

void FlowEngine::clear() {
  // An empty list can still carry a count of copies removed after paste, and then there is
  // something to clear and to undo.
  if (sequence().empty() && state_.list.pasted_gone == 0) return;
  take_undo_snapshot();
  state_.list = FlowList{};
}

bool FlowEngine::reorder(std::string_view id, std::uint64_t to) {
  const auto p = position_of(id);
  // `to` is the index where the copy ends up, so in a list of three the largest accepted value is
  // 2.
  if (!p || to == *p || to >= sequence().size()) return false;
  take_undo_snapshot();
  state_.list.sequence.move(*p, static_cast<std::size_t>(to));
  return true;
}

MakeNextKind FlowEngine::make_next(std::string_view id) {
  const auto p = position_of(id);
  if (!p || !is_waiting(*p)) return MakeNextKind::NotWaiting;
  const std::size_t first = *next_position();
  if (first == *p) return MakeNextKind::AlreadyNext;
  // reorder() takes the undo snapshot, so none is taken here. With d made next, [a behind, b, c,
  // d] becomes a, d, b, c.
  return reorder(id, first) ? MakeNextKind::Moved : MakeNextKind::NotWaiting;
}

bool FlowEngine::reverse_pending() {
  std::vector<std::size_t> waiting;
  for (std::size_t i = 0; i < sequence().size(); ++i) {
    if (is_waiting(i)) waiting.push_back(i);
  }
  // Fewer than two waiting copies would stay in the same order, so the earlier snapshot is kept.
  if (waiting.size() < 2) return false;
  take_undo_snapshot();
  state_.list.sequence.reverse_copies(waiting);
  return true;
}

bool FlowEngine::start_over() {
  auto& list = state_.list;
  if (consumed_count() == 0 && list.pasted_gone == 0) return false;
  // Must come before the loop, which moves the kept copies out of the paste records that an undo
  // needs.
  take_undo_snapshot();
  // Newest record first, as each position fits the list as it stood at that paste. If a was
  // removed at 0 and then b at 0, b goes in first and a before it, giving a, b.
  for (auto it = list.paste_records.rbegin(); it != list.paste_records.rend(); ++it) {
    if (!it->entry) continue;
    // Edits since the paste may have shortened the list, so a position past the end becomes the
    // end: 3 in a list of one copy becomes 1.
    const auto p = std::min<std::size_t>(it->position, list.sequence.size());
    list.sequence.insert(p, std::move(*it->entry), Place::Waiting);
  }
  list.sequence.set_all_waiting();
  list.sequence.set_cursor(0);
  list.paste_records.clear();
  list.pasted_gone = 0;
  return true;
}

std::optional<SplitParts> FlowEngine::split_parts(std::string_view id,
                                                  std::string_view separator) const {
  if (separator.empty()) return std::nullopt;
  const auto p = position_of(id);
  if (!p || !is_waiting(*p)) return std::nullopt;
  const ClipboardEntry& entry = sequence()[*p].copy;
  // Checked before the plain text is looked up, so a file copy that also carries text is refused.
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
  // Counted before empty pieces are dropped, so this asks whether the separator occurs at all:
  // "abc," passes and ends as one piece, "abc" is refused.
  if (pieces.size() < 2) return std::nullopt;
  if (separator == ",") {
    for (auto& piece : pieces) {
      // A blank piece keeps its white space; trimmed, it would be empty and the erase below would
      // drop it.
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
  // The lock is tested here and not in split_parts(), so a preview still works while the Flow is
  // locked.
  if (state_.locked) return false;
  auto parts = split_parts(id, separator);
  if (!parts) return false;
  std::vector<Replacement> pieces;
  pieces.reserve(parts->pieces.size());
  for (std::string& piece : parts->pieces) pieces.push_back(Replacement{std::move(piece)});
  return std::holds_alternative<replaced::Done>(replace_waiting(parts->position, std::move(pieces)));
}

ReplaceAnswer FlowEngine::replace_waiting(std::size_t position,
                                          std::vector<Replacement> replacements) {
  TAVILUNE_CHECK(is_waiting(position) && !replacements.empty());
  const std::uint64_t n = replacements.size();
  const Settings& settings = state_.settings;
  // The replaced copy's own place is free for one of them.
  const std::uint64_t room =
      base::saturating_sub(settings.max_items, base::saturating_sub(pending_count(), 1));
  // With a maximum of 4 and 3 waiting, room is 4 - (3 - 1) = 2. When more already wait than
  // allowed, the subtraction stops at 0 and every replacement is refused.
  if (n > room) return replaced::NoRoom{n, room};
  const ClipboardEntry& old = sequence()[position].copy;
  std::uint64_t size = 0;
  for (const Replacement& r : replacements) size = base::saturating_add(size, r.text.size());
  const std::uint64_t before = used();
  const std::uint64_t after =
      base::saturating_add(base::saturating_sub(before, old.estimated_size), size);
  // A replacement that does not grow the Flow is allowed even above the bound.
  if (after > settings.max_memory_bytes && after > before) return replaced::TooLarge{};

  // Copies the list without moving it, so `old` still refers to the copy being replaced until
  // replace() below.
  take_undo_snapshot();
  std::vector<ClipboardEntry> copies;
  copies.reserve(replacements.size());
  for (Replacement& r : replacements) {
    ClipboardEntry copy = ClipboardEntry::make(old.created_at, {Representation::plain_text(r.text)});
    copy.source = old.source;
    copy.record = std::move(r.record);
    copy.learn_kind();
    copies.push_back(std::move(copy));
  }
  state_.list.sequence.replace(position, std::move(copies));
  return replaced::Done{};
}

}  // namespace tavilune::core
