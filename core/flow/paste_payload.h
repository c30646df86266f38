// What is written to the pasteboard for a paste, made from a stored copy and
// never stored back: Plain Text, Join Lines, the sequential separator, Paste All.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/item/clipboard_entry.h"
#include "core/settings/settings.h"

namespace tavilune::core {

enum class PasteAllSupportKind { Empty, Text, MixedRich, Files, Unsupported };

namespace paste_all_plan {
struct Text {
  std::string text;
  bool operator==(const Text&) const = default;
};
struct Files {
  std::vector<ClipboardEntry> entries;  // the caller takes their "public.file-url" data
  bool operator==(const Files&) const = default;
};
struct Nothing {
  bool operator==(const Nothing&) const = default;
};
}  // namespace paste_all_plan

using PasteAllPlan =
    std::variant<paste_all_plan::Text, paste_all_plan::Files, paste_all_plan::Nothing>;

// The lines of each paragraph joined with one space; paragraphs separated by one empty line.
std::string join_lines(std::string_view text);
bool is_textual(const ClipboardEntry& entry);
// Plain Text and Join Lines applied: a textual copy becomes one plain-text representation.
ClipboardEntry with_text_options(const ClipboardEntry& entry, bool plain_text, bool join_lines);
// The text the sequential separator appends to this copy: none when the
// separator is off, empty, or the copy is not text. Reads no byte of the copy.
std::optional<std::string> sequential_separator_for(const ClipboardEntry& entry,
                                                    const Settings& settings);
// The sequential separator appended to the copy's plain text, styles dropped.
ClipboardEntry with_sequential_separator(const ClipboardEntry& entry, const Settings& settings,
                                         bool skip_separator);
// The payload of one paste: text options, then the sequential separator.
ClipboardEntry payload_entry(const ClipboardEntry& entry, bool plain_text, bool join_lines,
                             const Settings& settings, bool skip_separator);
// Whether these copies can be pasted at once; independent of their order.
PasteAllSupportKind classify_support(const std::vector<const ClipboardEntry*>& entries);
// One text joined with the Paste-All separator, or the file copies, or nothing.
PasteAllPlan plan_for(const std::vector<const ClipboardEntry*>& entries, bool join_lines,
                      const Settings& settings);

}  // namespace tavilune::core
