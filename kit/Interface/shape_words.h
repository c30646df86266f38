// The texts of Paste All As and Copy All as One Row: their outcomes and refusals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <optional>

#include "kit/Interface/notif_content.h"
#include "kit/Interface/paste_shape.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/shape_choice.h"
#include "ui/text.h"

namespace tavilune::kit::ShapeWords {

inline constexpr std::string_view chooser = "Paste All As";
inline constexpr std::string_view paste = "Paste";
inline constexpr std::string_view notPasted = "Nothing was pasted";
inline constexpr std::string_view notText =
    "A shape is made of text, and a file or a picture waits. Paste All pastes each as it is.";
inline constexpr std::string_view notTextShorter =
    "A shape is made of text, and a file or a picture waits.";
inline constexpr std::string_view nothingWaits = "No copy waits in the Flow.";
inline constexpr std::string_view oneWaits = "A shape takes two copies or more, and one waits.";
inline constexpr std::string_view rowNotText =
    "A row is made of text, and a file or a picture waits.";
inline constexpr std::string_view stillBeingRead =
    "The last copy is still being read. Choose it again.";
inline constexpr std::string_view clipboardChanged =
    "The clipboard changed meanwhile. Choose it again.";
inline constexpr std::string_view copied = "Copied as one row";
inline constexpr std::string_view notCopied = "Not copied";

// "Paste all 5 as one row", "Paste both as lines".
std::string title(PasteShape shape, int64_t items);
// The chooser's explanation in one to three lengths, the longest first.
std::vector<std::string> words(const ShapeChoice& choice);
// The bar while the chooser is open: the title, the longest explanation
// whose bar fits the armed bar's width (else the shortest), and the Paste
// button answered by `key` and the Yes key.
NotifContent content(const ShapeChoice& choice, std::optional<std::string> key,
                     const PileMetrics& metrics, const ui::TextMeasurer& measurer);
// What ⌘V does with the row just copied, and how many copies still wait.
std::string copiedReason(int64_t waiting, bool once);

}  // namespace tavilune::kit::ShapeWords
