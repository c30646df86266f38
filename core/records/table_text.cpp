// The text of a copy that may be read as a table or as several items.
#include "core/records/table_text.h"

#include "core/item/text_decoding.h"
#include "core/records/delimited.h"

namespace tavilune::core::records {

std::optional<std::string_view> table_bytes(const ClipboardEntry& copy) {
  if (copy.record) return std::nullopt;
  const CopyKind kind = copy.primary_kind();
  if (kind == CopyKind::File || is_sensitive_kind(kind)) return std::nullopt;
  const Representation* text = copy.find(kUtf8PlainText);
  if (text == nullptr) return std::nullopt;
  return text->text_view();
}

std::optional<std::string_view> table_text(std::string_view bytes, std::string& storage) {
  if (bytes.size() > kMaxTableBytes) return std::nullopt;
  if (is_valid_utf8(bytes)) return bytes;
  storage = lossy_utf8(bytes);
  return storage;
}

}  // namespace tavilune::core::records
