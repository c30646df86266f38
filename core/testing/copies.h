// Makers of copies and representations for the core's tests and benchmarks,
// so a test states only what matters to its case: the core's own copies, and
// the representations the application hands the engine.
#pragma once

#include <cstdint>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/engine/representation_data.h"
#include "core/item/clipboard_entry.h"

namespace tavilune::core {
// Readable failure messages for representations.
void PrintTo(const Representation& representation, std::ostream* out);
}  // namespace tavilune::core

namespace tavilune::core::testing {

inline constexpr std::string_view kPlainText = "public.utf8-plain-text";
inline constexpr std::string_view kFileUrlType = "public.file-url";

Representation rep(std::string_view type, std::string_view bytes);
ClipboardEntry copy_of(std::string id, std::vector<Representation> representations,
                       std::uint64_t created_at = 1);
ClipboardEntry text_copy(std::string id, std::string_view text, std::uint64_t created_at = 1);
ClipboardEntry file_copy(std::string id, std::string_view path = "file:///tmp/a.txt");
ClipboardEntry image_copy(std::string id);

// As the application hands them over.
RepresentationData rep_data(std::string_view type, std::string_view bytes);
std::vector<RepresentationData> text_reps(std::string_view text);
std::vector<RepresentationData> file_reps(std::string_view url);
// The bytes read as text, as they are.
std::string text_of(std::span<const std::uint8_t> bytes);

}  // namespace tavilune::core::testing
