// Every fixed word of Destination Mode: button titles, the reasons shown on
// field marks, and the sentences built from a fill's counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/formfill/fill_run.h"
#include "kit/Destination/form_say.h"

namespace tavilune::kit::FormWords {

inline constexpr std::string_view fill = "Fill";
inline constexpr std::string_view stop = "Stop";
inline constexpr std::string_view undo = "Undo";
inline constexpr std::string_view pickEveryField = "Pick Every Field";
inline constexpr std::string_view reportThisApp = "Report This App\u2026";
inline constexpr std::string_view undoFill = "Undo Fill";

// Reasons shown after a field's word on its mark: lower case, no final stop.
inline constexpr std::string_view notText = "not a text field";
inline constexpr std::string_view password = "Tavilune never fills a password";
inline constexpr std::string_view noCopy = "no copy left for it";
inline constexpr std::string_view notReadBack = "this app does not let it be read back";
inline constexpr std::string_view wroteItDifferently = "the field holds something else";
inline constexpr std::string_view noCursor = "the cursor could not be put here";
inline constexpr std::string_view cursorMoved = "the cursor moved before the paste";
inline constexpr std::string_view pasteNotSent = "the paste could not be sent";
inline constexpr std::string_view copyBeingRead = "your last copy was still being read";
inline constexpr std::string_view fieldGone = "this field left the window";
inline constexpr std::string_view copyGone = "its copy left the Flow";
inline constexpr std::string_view notPutBack = "could not be put back as it was";

// The reason phrase of each of the fill's reasons.
std::string_view reason(core::FillForYou why);
std::string_view reason(core::FillSentWhy why);
std::string_view reason(core::FillMissWhy why);

// "3 to fill", "3 to fill, 2 for you".
std::string plan(int toFill, int forYou);
// "4 filled", "2 filled, 1 not reached, 3 for you".
std::string result(const FormTally& tally);
// What is left to the person, naming the fields when every one is short.
std::string yours(const std::vector<std::string>& names, int count);

// A field's own name when it is short enough for a bar text (not empty,
// fewer than 19 characters counted as a reader sees them); else none.
std::optional<std::string> shortName(const std::optional<std::string>& name);

}  // namespace tavilune::kit::FormWords
