// What a record is called and how it reads on one line: its title, the name
// of a field, and a summary of whole values within a length.
#include "core/records/record_text.h"

#include <vector>

#include "core/item/unicode_text.h"
#include "core/records/cell_text.h"

namespace tavilune::core::records {
namespace {

constexpr std::string_view kSeparator = " \u00B7 ";
constexpr std::size_t kSeparatorCharacters = 3;

// Every run of white space becomes one space; none is left at either end.
std::string collapsed(std::string_view text) {
  std::string out;
  bool pending_space = false;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t end = i + 1;
    while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
    const std::string_view character = text.substr(i, end - i);
    i = end;
    if (is_blank(character)) {
      pending_space = !out.empty();
      continue;
    }
    if (pending_space) out.push_back(' ');
    pending_space = false;
    out.append(character);
  }
  return out;
}

}  // namespace

std::string title(const RecordData& record) {
  for (const std::string& field : record.fields) {
    if (!is_blank(field)) return field;
  }
  return {};
}

std::optional<std::string> name_of(const RecordData& record, std::size_t index) {
  if (index >= record.names.size() || record.names[index].empty()) return std::nullopt;
  return record.names[index];
}

std::string summary(const RecordData& record, std::size_t max_characters) {
  std::vector<std::string> values;
  for (const std::string& field : record.fields) {
    std::string value = collapsed(field);
    if (!value.empty()) values.push_back(std::move(value));
  }
  if (values.empty()) return {};
  std::string text = values.front();
  std::size_t total = count_characters(values.front());
  std::size_t taken = 1;
  for (; taken < values.size(); ++taken) {
    const std::size_t cost = count_characters(values[taken]) + kSeparatorCharacters;
    if (total + cost > max_characters) break;
    total += cost;
    text.append(kSeparator).append(values[taken]);
  }
  if (taken < values.size()) {
    text.append(kSeparator).append("+").append(std::to_string(values.size() - taken));
  }
  return text;
}

}  // namespace tavilune::core::records
