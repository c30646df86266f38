// Every waiting copy written in one shape for one paste: lines, one
// spreadsheet row, a list with commas, or name=value pairs.
#include "core/several/paste_shape.h"

#include <algorithm>

#include "core/flow/paste_payload.h"
#include "core/item/text_decoding.h"
#include "core/records/delimited.h"

namespace tavilune::core::several {
namespace {

// How much of a copy the chooser's summary decodes.
constexpr std::size_t kSummaryBytes = 1024;

// A record gives the fields it has not pasted yet; any other copy must be
// plain text, rich text or a link with a UTF-8 text, else nothing.
template <class Visit>
bool for_each_waiting(const FlowEngine& flow, Visit visit) {
  // The walk stops at the first unsuitable copy, after earlier ones were already visited. Callers
  // must therefore discard what they gathered when this returns false.
  for (const ClipboardEntry* copy : flow.pending_refs()) {
    if (copy->record) {
      const auto& fields = copy->record->fields;
      // The limit keeps the start within the fields. With three fields, next 1 gives the last two
      // and next 3 gives none, though the record is still visited.
      const std::size_t from = std::min<std::size_t>(copy->record->next, fields.size());
      std::vector<std::string_view> values(fields.begin() + static_cast<std::ptrdiff_t>(from),
                                           fields.end());
      // The null text tells the visitor to use the fields. These views point into the Flow's copy,
      // so a visitor that keeps them must copy them.
      visit(*copy, values, nullptr);
      continue;
    }
    const Representation* text = copy->find(kUtf8PlainText);
    if (!is_textual_kind(copy->primary_kind()) || text == nullptr) return false;
    visit(*copy, std::vector<std::string_view>{}, text);
  }
  return true;
}

// Decoding is lossy, so bytes that are not valid UTF-8, such as a character cut in half by the
// summary, still give a text.
std::string text_of(std::string_view bytes, bool join) {
  std::string text = lossy_utf8(bytes);
  return join ? join_lines(text) : text;
}

}  // namespace

std::string one_line(std::string_view text) {
  std::string out = join_lines(text);
  // Tabs and line feeds left after joining become spaces, so a value cannot break the line or pair
  // it is written into.
  std::ranges::replace_if(
      out, [](char c) { return c == '\t' || c == '\n'; }, ' ');
  return out;
}

std::string shaped_text(const std::vector<std::string>& values, PasteShapeKind shape) {
  std::string out;
  switch (shape) {
    case PasteShapeKind::Lines:
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out.push_back('\n');
        out.append(values[i]);
      }
      break;
    case PasteShapeKind::OneRow:
      out = records::row_text(values);
      break;
    case PasteShapeKind::WithCommas:
      for (std::size_t i = 0; i < values.size(); ++i) {
        if (i > 0) out.append(", ");
        out.append(one_line(values[i]));
      }
      break;
    case PasteShapeKind::NameValue:
      // Values are taken two at a time: a, b, c gives "a=b" and then "c=" on its own line, the odd
      // last name having no value.
      for (std::size_t i = 0; i < values.size(); i += 2) {
        if (i > 0) out.push_back('\n');
        out.append(one_line(values[i])).push_back('=');
        if (i + 1 < values.size()) out.append(one_line(values[i + 1]));
      }
      break;
  }
  return out;
}

std::optional<Shaped> shaped(const FlowEngine& flow, PasteShapeKind shape) {
  if (flow.pending_count() == 0) return std::nullopt;
  const bool join = flow.state().list.join_lines;
  Shaped out;
  const bool text_only = for_each_waiting(
      flow, [&](const ClipboardEntry& copy, const std::vector<std::string_view>& fields,
                const Representation* text) {
        // A record with no fields left adds its id but no values, so ids and values need not match
        // in number.
        out.ids.push_back(copy.id);
        if (text == nullptr) {
          out.values.insert(out.values.end(), fields.begin(), fields.end());
        } else {
          out.values.push_back(text_of(text->text_view(), join));
        }
      });
  if (!text_only) return std::nullopt;
  out.text = shaped_text(out.values, shape);
  out.unpaired = shape == PasteShapeKind::NameValue && out.values.size() % 2 == 1;
  return out;
}

std::optional<ShapeSummary> shape_summary(const FlowEngine& flow, PasteShapeKind shape,
                                          std::size_t most) {
  if (flow.pending_count() == 0) return std::nullopt;
  const bool join = flow.state().list.join_lines;
  ShapeSummary out;
  const bool text_only =
      for_each_waiting(flow, [&](const ClipboardEntry&, const std::vector<std::string_view>& fields,
                                 const Representation* text) {
        if (text == nullptr) {
          // The count covers every value, while the shown list stops at most; five values with a
          // limit of three give count 5 and three texts.
          out.count += fields.size();
          for (const std::string_view field : fields) {
            if (out.shown.size() < most) out.shown.emplace_back(field);
          }
          return;
        }
        ++out.count;
        if (out.shown.size() < most) {
          // The bytes are cut before decoding, so a very long copy costs no more than its first
          // 1024 bytes.
          out.shown.push_back(text_of(text->text_view().substr(0, kSummaryBytes), join));
        }
      });
  if (!text_only) return std::nullopt;
  // Pairing is judged on the full count, not on the shortened list that is shown.
  out.unpaired = shape == PasteShapeKind::NameValue && out.count % 2 == 1;
  return out;
}

}  // namespace tavilune::core::several
