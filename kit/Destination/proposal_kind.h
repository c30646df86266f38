// The ids of the work proposals the bar shows, shared by the remembered forms
// and Paste What Fits so that the proposal rules and the record of first
// proposals know them by one name each.
#pragma once

#include <string_view>

namespace tavilune::kit::FormMemory::ProposalKind {

// A form recognised as one remembered before.
inline constexpr std::string_view recognized = "form";
// A remembered form whose fields changed.
inline constexpr std::string_view changed = "formChanged";
// Whether to remember a form just filled.
inline constexpr std::string_view remember = "rememberForm";
// A rewritten value Paste What Fits proposes.
inline constexpr std::string_view fit = "fit";

}  // namespace tavilune::kit::FormMemory::ProposalKind
