// Payload rules: Plain Text, Join Lines and the sequential separator shape one
// paste; Paste All joins every chosen text or hands back the file copies.
#include "core/flow/paste_payload.h"

#include <algorithm>

#include "core/item/representation.h"
#include "core/item/text_decoding.h"

namespace tavilune::core {

namespace {

// Turns stored copies into what one paste writes, leaving the stored copies untouched. For a
// single paste, payload_entry() passes the copy through with_text_options() and then
// with_sequential_separator(); each hands back an equal copy when it has nothing to do and an
// altered duplicate otherwise. For several copies, plan_for() lets classify_support() choose
// between text, files and nothing, then joins the texts itself. Both ways replace invalid UTF-8
// before the text goes out. The types named here are dropped when a separator is added, since they
// would still carry the text without it.
bool is_rich_type(std::string_view type) {
  return type == "com.apple.flat-rtfd" || type == "public.html" || type == "public.rtf";
}

// The result is a view into `line`. Blank means spaces and tabs only, so a no-break space counts
// as text. For " a b\t" the first kept index is 1 and the last 3, giving the three characters "a
// b".
std::string_view trim_spaces_and_tabs(std::string_view line) {
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t") - first + 1);
}

// Joins into any byte container, so a payload's joined text is built once in
// the buffer the representation then takes over.
template <typename Out>
void append_joined_lines(std::string_view text, Out& out) {
  // `in_paragraph` says that a line of the current paragraph has been written; `paragraph_ended`
  // says that an empty line has followed written text. Separators are held back until the next
  // line with text, so empty lines at the start or end leave nothing behind.
  bool in_paragraph = false;
  bool paragraph_ended = false;
  std::size_t start = 0;
  // `start` may equal the size: empty text, or text ending in a break, yields one last empty line,
  // and the search then finds no further break and leaves the loop.
  while (start <= text.size()) {
    const std::size_t end = text.find_first_of("\r\n", start);
    const std::string_view line = trim_spaces_and_tabs(
        text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (line.empty()) {
      // The flag must survive a run of empty lines. In "a\n\n\nb" the first empty line sets it and
      // the second, no longer in a paragraph, keeps it, so the result is "a\n\nb".
      paragraph_ended = in_paragraph || paragraph_ended;
      in_paragraph = false;
    } else {
      if (in_paragraph) {
        out.push_back(' ');
      } else if (paragraph_ended) {
        out.push_back('\n');
        out.push_back('\n');
      }
      out.insert(out.end(), line.begin(), line.end());
      in_paragraph = true;
      paragraph_ended = false;
    }
    if (end == std::string_view::npos) break;
    // A CR LF pair is one line break.
    start = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
  }
}

// The copy's plain text as a payload may write it: its own buffer when it is
// valid (learnt when the copy entered), else decoded with U+FFFD.
SharedBytes writable_text(const ClipboardEntry& entry, const Representation& plain) {
  // `plain` must be this entry's own plain text, because the validity asked for here is the
  // entry's. The valid case shares the buffer, so callers must not write into it.
  if (entry.plain_text_valid()) return plain.bytes;
  const std::string decoded = lossy_utf8(plain.text_view());
  return make_shared_bytes(decoded);
}

}  // namespace

std::string join_lines(std::string_view text) {
  std::string out;
  append_joined_lines(text, out);
  return out;
}

bool is_textual(const ClipboardEntry& entry) {
  return entry.is_textual();
}

ClipboardEntry with_text_options(const ClipboardEntry& entry, bool plain_text, bool join) {
  if (!plain_text && !join) return entry;
  const Representation* plain = entry.find(kUtf8PlainText);
  // A file copy may carry plain text too, but it is not textual and keeps all its representations.
  if (plain == nullptr || !entry.is_textual()) return entry;
  SharedBytes text = writable_text(entry, *plain);
  if (join) {
    std::vector<std::uint8_t> joined;
    // Joining never makes text longer: a space stands for at least one break character, and the
    // two newlines for at least two. The size of the input is therefore enough, and the buffer
    // does not grow while it is filled.
    joined.reserve(text->size());
    append_joined_lines(std::string_view(reinterpret_cast<const char*>(text->data()), text->size()),
                        joined);
    text = adopt_shared_bytes(std::move(joined));
  }
  // Starting from a duplicate keeps the id and the other fields. The size has to be computed again
  // because the styled representations are gone.
  ClipboardEntry out = entry;
  out.representations = {Representation{std::string(kUtf8PlainText), std::move(text), {}}};
  out.recompute_size();
  return out;
}

std::optional<std::string> sequential_separator_for(const ClipboardEntry& entry,
                                                    const Settings& settings) {
  if (!settings.sequential_separator_on) return std::nullopt;
  // with_sequential_separator() dereferences the plain text without a check of its own and depends
  // on this line having ruled out a missing one.
  if (entry.find(kUtf8PlainText) == nullptr || !entry.is_textual()) return std::nullopt;
  std::string separator = settings.sequential_separator_text();
  // An empty separator counts as none, so the copy keeps its styles instead of losing them for
  // nothing.
  if (separator.empty()) return std::nullopt;
  return separator;
}

ClipboardEntry with_sequential_separator(const ClipboardEntry& entry, const Settings& settings,
                                         bool skip_separator) {
  if (skip_separator) return entry;
  std::optional<std::string> separator = sequential_separator_for(entry, settings);
  if (!separator) return entry;
  // The copy's bytes and the separator go out as two pieces: the pasteboard's
  // write is the only copy of the text, however long it is.
  Representation joined{std::string(kUtf8PlainText), writable_text(entry, *entry.find(kUtf8PlainText)),
                        std::move(*separator)};
  ClipboardEntry out = entry;
  out.representations.clear();
  bool replaced = false;
  // Order is kept, and only the first plain text gets the separator. `replaced` also keeps
  // `joined` from being used again after it was moved from; a second plain text passes through as
  // it is.
  for (const auto& rep : entry.representations) {
    if (is_rich_type(rep.type_identifier)) continue;
    if (!replaced && rep.type_identifier == kUtf8PlainText) {
      out.representations.push_back(std::move(joined));
      replaced = true;
    } else {
      out.representations.push_back(rep);
    }
  }
  out.recompute_size();
  return out;
}

ClipboardEntry payload_entry(const ClipboardEntry& entry, bool plain_text, bool join,
                             const Settings& settings, bool skip_separator) {
  // The separator comes after joining, which would otherwise trim a newline separator away as an
  // empty last line.
  return with_sequential_separator(with_text_options(entry, plain_text, join), settings,
                                   skip_separator);
}

PasteAllSupportKind classify_support(const std::vector<const ClipboardEntry*>& entries) {
  // Without this early answer an empty list would pass every check below and be classed as Text.
  if (entries.empty()) return PasteAllSupportKind::Empty;
  const bool any_untextual =
      std::any_of(entries.begin(), entries.end(), [](const auto* e) { return !e->is_textual(); });
  if (any_untextual) {
    // One copy that is not text makes a file URL necessary for all of them, so a file next to a
    // plain text is Unsupported.
    const bool all_files =
        std::all_of(entries.begin(), entries.end(), [](const auto* e) { return e->has(kFileUrl); });
    return all_files ? PasteAllSupportKind::Files : PasteAllSupportKind::Unsupported;
  }
  const bool all_text = std::all_of(entries.begin(), entries.end(),
                                    [](const auto* e) { return e->has(kUtf8PlainText); });
  if (!all_text) return PasteAllSupportKind::Unsupported;
  const bool any_rich = std::any_of(entries.begin(), entries.end(), [](const auto* e) {
    return e->primary_kind() == CopyKind::RichText;
  });
  return any_rich ? PasteAllSupportKind::MixedRich : PasteAllSupportKind::Text;
}

PasteAllPlan plan_for(const std::vector<const ClipboardEntry*>& entries, bool join,
                      const Settings& settings) {
  switch (classify_support(entries)) {
    case PasteAllSupportKind::Empty:
    case PasteAllSupportKind::Unsupported:
      return paste_all_plan::Nothing{};
    case PasteAllSupportKind::Files: {
      paste_all_plan::Files files;
      // The plan holds duplicates, so it does not depend on the pointers after the call.
      for (const auto* entry : entries) files.entries.push_back(*entry);
      return files;
    }
    case PasteAllSupportKind::Text:
    case PasteAllSupportKind::MixedRich:
      break;
  }
  const std::string separator = settings.separator_text();
  std::string joined;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const Representation* plain = entries[i]->find(kUtf8PlainText);
    if (plain == nullptr) return paste_all_plan::Nothing{};
    // The separator goes between copies, so the last one ends without it. Lines are joined within
    // each copy first: "a\nb" and "c" with a newline separator become "a b\nc", the separator
    // staying intact.
    if (i > 0) joined += separator;
    const std::string text = lossy_utf8(plain->text_view());
    joined += join ? join_lines(text) : text;
  }
  return paste_all_plan::Text{std::move(joined)};
}

}  // namespace tavilune::core
