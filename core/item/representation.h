// One pasteboard representation of a copy: a type identifier and its bytes.
// The bytes are a shared immutable buffer; copying a representation shares it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/item/shared_bytes.h"

namespace tavilune::core {

// The type of every text representation the core makes itself.
inline constexpr std::string_view kUtf8PlainText = "public.utf8-plain-text";
// The type of a file reference.
inline constexpr std::string_view kFileUrl = "public.file-url";

struct Representation {
  std::string type_identifier;
  SharedBytes bytes = empty_shared_bytes();
  // Written right after `bytes`, as one representation: the sequential
  // separator of a paste, kept apart so the copy's own buffer goes out shared
  // and is copied only into the pasteboard. A kept copy never has one.
  std::string appended;

  // Copies the bytes into a new shared buffer.
  static Representation make(std::string type_identifier, std::span<const std::uint8_t> bytes);
  // Takes the caller's buffer over: the cheap road for large incoming data.
  static Representation adopt(std::string type_identifier, std::vector<std::uint8_t>&& bytes);
  // A "public.utf8-plain-text" representation holding the text's UTF-8 bytes.
  static Representation plain_text(std::string_view text);

  // Both pieces.
  std::size_t size() const { return bytes->size() + appended.size(); }
  // The first piece only: `bytes`, without what is appended.
  std::span<const std::uint8_t> data() const { return {bytes->data(), bytes->size()}; }
  // Both pieces as one text: a copy, for reading a payload back.
  std::string whole_text() const;
  // The first piece seen as characters, without copying them.
  std::string_view text_view() const {
    return {reinterpret_cast<const char*>(bytes->data()), bytes->size()};
  }

  // Equal when the types match and the bytes hold the same content.
  friend bool operator==(const Representation& a, const Representation& b);
};

// Whether two contents, each a buffer and the text appended to it, hold the
// same bytes however they are cut.
bool same_content(std::span<const std::uint8_t> a, std::string_view a_appended,
                  std::span<const std::uint8_t> b, std::string_view b_appended);

// The sum of the byte lengths of the representations' data.
std::uint64_t representations_size(const std::vector<Representation>& representations);

}  // namespace tavilune::core
