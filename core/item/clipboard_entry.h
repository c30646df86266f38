// One copy as the core keeps it: its representations, where it came from, its
// size, and the record of a table it may carry; with its kind and text.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/item/copy_kind.h"
#include "core/item/record_data.h"
#include "core/item/representation.h"
#include "core/item/source.h"

namespace tavilune::core {

// What a copy's text reads as, each defined by the module that reads it.
namespace several {
struct KnownReading;
}
struct KnownTextReading;

struct ClipboardEntry {
  std::string id;
  std::uint64_t created_at = 0;      // whole seconds since 1970, as the caller gives it
  std::uint64_t estimated_size = 0;  // sum of the representations' byte lengths
  std::vector<Representation> representations;
  std::optional<Source> source;
  std::optional<RecordData> record;
  // The primary kind worked out from the bytes when the copy entered the Flow,
  // so that a paste never reads them again; forgotten when the
  // representations change. Not part of what the copy is.
  std::optional<CopyKind> known_kind;
  // Whether its "public.utf8-plain-text" text is valid UTF-8, learnt with the
  // kind, so that a paste with a separator never reads the text to know.
  std::optional<bool> known_plain_text_valid;
  // The one-line preview the lists show, made once where the copy was
  // checked, so that reading the Flow's list builds none; forgotten with the kind.
  std::optional<std::string> known_preview;
  // What its text reads as, as several items or a table and as the values a
  // field may ask for, read where the copy was checked, off the main thread,
  // so that the proposal after a copy and Paste What Fits read none of its
  // bytes; forgotten with the kind.
  std::shared_ptr<const several::KnownReading> known_reading;
  std::shared_ptr<const KnownTextReading> known_text_reading;

  // A copy with a fresh random id.
  static ClipboardEntry make(std::uint64_t created_at, std::vector<Representation> representations);
  static ClipboardEntry with_id(std::string id, std::uint64_t created_at,
                                std::vector<Representation> representations);
  ClipboardEntry with_source(std::optional<Source> source) const;

  const Representation* find(std::string_view type_identifier) const;
  bool has(std::string_view type_identifier) const { return find(type_identifier) != nullptr; }
  CopyKind primary_kind() const;
  // Reads the bytes once for the kind; every later question is answered from it.
  void learn_kind() {
    known_plain_text_valid = plain_text_valid_from_bytes();
    known_kind = kind_from_bytes();
  }
  // True also when it has no such text.
  bool plain_text_valid() const {
    return known_plain_text_valid ? *known_plain_text_valid : plain_text_valid_from_bytes();
  }
  bool is_sensitive() const { return is_sensitive_kind(primary_kind()); }
  bool is_textual() const { return is_textual_kind(primary_kind()); }
  // Holds a "NSFilenamesPboardType" or "public.file-url" representation.
  bool has_file_representation() const;
  std::optional<std::string> plain_text_content() const;
  // Refers to the URL representation's bytes; valid while this copy lives.
  std::optional<std::string_view> url_representation_text() const;
  std::optional<std::string> text_content() const;

  // File copies lose their "com.apple.icns" icons.
  ClipboardEntry without_auxiliary_icons() const;
  // The application's own private types and the system's item markers go.
  ClipboardEntry without_internal_markers() const;
  // The form in which a captured copy joins the Flow; drops any record.
  ClipboardEntry with_canonical_representations() const;

  // Sets estimated_size from the representations, after a change of the list.
  void recompute_size() {
    estimated_size = representations_size(representations);
    known_kind.reset();
    known_plain_text_valid.reset();
    known_preview.reset();
    known_reading.reset();
    known_text_reading.reset();
  }

  friend bool operator==(const ClipboardEntry& a, const ClipboardEntry& b) {
    return a.id == b.id && a.created_at == b.created_at && a.estimated_size == b.estimated_size &&
           a.representations == b.representations && a.source == b.source && a.record == b.record;
  }

 private:
  CopyKind kind_from_bytes() const;
  bool plain_text_valid_from_bytes() const;
};

}  // namespace tavilune::core
