// Makers of copies and representations for tests and benchmarks.
#include "core/testing/copies.h"

namespace tavilune::core {
// Stands in the namespace of Representation, not in testing, because GoogleTest finds PrintTo by
// the namespace of its argument.
void PrintTo(const Representation& representation, std::ostream* out) {
  *out << representation.type_identifier << ": \"" << representation.text_view() << "\"";
}
}  // namespace tavilune::core

namespace tavilune::core::testing {

// The type and the bytes are not checked against each other, so a test can pair any type with any
// content, even none.
Representation rep(std::string_view type, std::string_view bytes) {
  return Representation{std::string(type), make_shared_bytes(bytes), {}};
}

ClipboardEntry copy_of(std::string id, std::vector<Representation> representations,
                       std::uint64_t created_at) {
  return ClipboardEntry::with_id(std::move(id), created_at, std::move(representations));
}

ClipboardEntry text_copy(std::string id, std::string_view text, std::uint64_t created_at) {
  return copy_of(std::move(id), {Representation::plain_text(text)}, created_at);
}

ClipboardEntry file_copy(std::string id, std::string_view path) {
  return copy_of(std::move(id), {rep(kFileUrlType, path)});
}

ClipboardEntry image_copy(std::string id) {
  // The escape ends before P, which is not a hex digit, so this is four bytes: a typed picture
  // with no image that could be decoded.
  return copy_of(std::move(id), {rep("public.png", "\x89PNG")});
}

RepresentationData rep_data(std::string_view type, std::string_view bytes) {
  // The bytes are copied, so the caller's text need not outlive the call.
  return RepresentationData{.type_identifier = std::string(type),
                            .data = Bytes(bytes.begin(), bytes.end()),
                            .appended = {}};
}

std::vector<RepresentationData> text_reps(std::string_view text) {
  return {rep_data(kPlainText, text)};
}

std::vector<RepresentationData> file_reps(std::string_view url) {
  return {rep_data(kFileUrlType, url)};
}

std::string text_of(std::span<const std::uint8_t> bytes) {
  // Takes the length from the span, so zero bytes and invalid UTF-8 come through unchanged.
  return std::string(bytes.begin(), bytes.end());
}

}  // namespace tavilune::core::testing
