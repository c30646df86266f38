// A strict pull reader of one JSON text (RFC 8259), shaped for reading the
// snapshot: it never recurses, and a counter caps how deep values may nest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tavilune::core {

class SnapshotJsonReader {
 public:
  // Deeper nesting is refused: the text is read at every launch and may be damaged.
  static constexpr int kMaxDepth = 64;

  explicit SnapshotJsonReader(std::string_view text) : text_(text) {}

  enum class Next { Item, End, Fail };

  // enter_* consumes an opening bracket. next_member then reads the next key
  // and its colon (or the closing brace), next_element moves to the next
  // element (or past the closing bracket); both take care of the commas.
  bool enter_object();
  bool enter_array();
  Next next_member(std::string& key);
  Next next_element();

  // Each reads one value of its type and fails on anything else.
  bool read_string(std::string& out);
  // A JSON integer from 0 up: a sign, a fraction or an exponent fails, as does
  // a value above 18446744073709551615.
  bool read_u64(std::uint64_t& out);
  bool read_bool(bool& out);
  // Consumes a null and says so; anything else is left unread.
  bool take_null();
  // Checks and passes over one value of any type.
  bool skip_value();

  // The first significant character ahead ('\0' at the end of the text).
  char peek();
  // The characters of the string value ahead up to its first quotation mark,
  // unchecked, for callers that check them faster themselves; skip_raw_string
  // then moves past them once they were accepted (they hold no backslash).
  std::optional<std::string_view> raw_string_ahead();
  void skip_raw_string(std::string_view raw);

  // Only whitespace is left.
  bool finish();

 private:
  void skip_whitespace();
  bool close_container();
  Next after_item(char closing);
  bool skip_number();
  bool skip_literal(std::string_view word);
  bool read_escape(std::string& out);
  bool read_hex4(std::uint32_t& value);

  std::string_view text_;
  std::size_t pos_ = 0;
  int depth_ = 0;
  // False right after an opening bracket: the first item takes no comma.
  bool had_item_ = false;
};

}  // namespace tavilune::core
