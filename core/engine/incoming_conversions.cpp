// What the application hands the engine, turned into the core's own values.
// Every text is made valid UTF-8 here.
#include "core/engine/incoming_conversions.h"

#include <utility>

#include "core/item/text_decoding.h"

namespace tavilune::core {

std::string valid_text(std::string text) {
  if (is_valid_utf8(text)) return text;
  return lossy_utf8(std::string_view(text));
}

std::vector<std::string> valid_texts(std::vector<std::string> texts) {
  for (auto& text : texts) text = valid_text(std::move(text));
  return texts;
}

std::vector<Representation> to_representations(std::vector<RepresentationData> representations) {
  std::vector<Representation> out;
  out.reserve(representations.size());
  for (auto& rep : representations) {
    // The bytes and the appended piece stay two pieces here; joining them would mean copying a
    // buffer the caller shares.
    out.push_back(Representation{valid_text(std::move(rep.type_identifier)), rep.data.shared(),
                                 std::move(rep.appended)});
  }
  return out;
}

std::vector<Representation> valid_representations(std::vector<Representation> representations) {
  for (auto& rep : representations) {
    rep.type_identifier = valid_text(std::move(rep.type_identifier));
    // A kept copy is one buffer a representation.
    if (!rep.appended.empty()) {
      // The buffer behind bytes may have other holders, so the pieces are joined in a new one
      // instead of growing it: 3 bytes and an appended 2 give a new buffer of 5. The appended
      // piece is then cleared, or it would be counted twice.
      std::vector<std::uint8_t> whole(rep.bytes->begin(), rep.bytes->end());
      whole.insert(whole.end(), rep.appended.begin(), rep.appended.end());
      rep.bytes = adopt_shared_bytes(std::move(whole));
      rep.appended.clear();
    }
  }
  return representations;
}

std::optional<Source> to_source(std::optional<SourceData> source) {
  if (!source) return std::nullopt;
  source->app = valid_text(std::move(source->app));
  source->name = valid_text(std::move(source->name));
  // A missing page stays missing rather than becoming an empty text.
  if (source->page) source->page = valid_text(std::move(*source->page));
  return source;
}

Settings to_settings(SettingsData settings) {
  // The two custom separators are the only fields changed here; the other settings pass as given.
  settings.custom_separator = valid_text(std::move(settings.custom_separator));
  settings.sequential_custom_separator =
      valid_text(std::move(settings.sequential_custom_separator));
  return settings;
}

ClipboardEntry to_metadata_copy(const FlowEntry& entry) {
  // The empty list leaves the copy without representations; the entry's size, kind and preview are
  // dropped.
  return ClipboardEntry::with_id(valid_text(entry.id), entry.created_at, {});
}

}  // namespace tavilune::core
