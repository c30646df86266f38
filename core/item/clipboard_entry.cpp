// The copy model: kind, text, and the clean-ups applied before a copy joins
// the Flow. Transforms share representation buffers; none copies bytes.
#include "core/item/clipboard_entry.h"

#include <algorithm>
#include <array>

#include "core/item/confidentiality_markers.h"
#include "core/item/link_detection.h"
#include "core/item/random_id.h"
#include "core/item/representation.h"
#include "core/item/text_decoding.h"
#include "core/item/unicode_text.h"

namespace tavilune::core {

namespace {

// Works out what a copy is and what text it holds, and derives cleaned versions of it. Type names
// settle most kinds; bytes are decoded only where a URL or a text must be looked at. Kind, text
// and canonical form share plain_text_of and url_text_of, so they agree on which representation
// speaks for the copy. The clean-ups leave the entry they are called on unchanged and return
// another. An entry rebuilt with a new list starts without the known kind, preview and readings,
// so learn_kind belongs after the last clean-up.
constexpr std::string_view kFilenames = "NSFilenamesPboardType";
constexpr std::string_view kNsUrl = "NSURLPboardType";
constexpr std::string_view kPublicUrl = "public.url";
constexpr std::string_view kIcns = "com.apple.icns";

constexpr std::array<std::string_view, 26> kImageTypes{
    "public.png",       "public.gif",       "public.bmp",  "public.ico",   "public.tiff",
    "public.jpeg",      "public.heic",      "public.heif", "public.webp",  "public.avif",
    "public.jpeg-2000", "public.svg-image", "public.icns", "public.image", "com.apple.icns",
    "com.apple.pict",   "image/png",        "image/jpeg",  "image/tiff",   "image/gif",
    "image/heic",       "image/heif",       "image/webp",  "image/avif",   "image/bmp",
    "image/svg+xml"};
constexpr std::array<std::string_view, 3> kRichTypes{"com.apple.flat-rtfd", "public.html",
                                                     "public.rtf"};
// The order is a priority: plain_text_of tries these types from first to last, whatever order the
// copy lists them in.
constexpr std::array<std::string_view, 7> kPlainTextTypes{"public.utf8-plain-text",
                                                          "public.utf16-plain-text",
                                                          "public.utf16-external-plain-text",
                                                          "public.plain-text",
                                                          "public.text",
                                                          "text/plain",
                                                          "NSStringPboardType"};

template <std::size_t N>
bool any_type_in(const std::vector<Representation>& reps,
                 const std::array<std::string_view, N>& types) {
  return std::any_of(reps.begin(), reps.end(), [&](const Representation& r) {
    return std::find(types.begin(), types.end(), r.type_identifier) != types.end();
  });
}

bool is_file_type(std::string_view type) {
  return type == kFilenames || type == kFileUrl;
}

bool has_file_type(const std::vector<Representation>& reps) {
  return std::any_of(reps.begin(), reps.end(),
                     [](const Representation& r) { return is_file_type(r.type_identifier); });
}

// A decoded text that refers to the representation's bytes when they are UTF-8
// already, so reading the kind of a large text copies nothing.
struct DecodedText {
  std::optional<std::string> owned;  // set only when the bytes had to be converted (UTF-16)
  std::string_view borrowed;
  // Worked out at each call rather than stored, because a view into a short owned string would
  // dangle once the struct is moved.
  std::string_view view() const { return owned ? std::string_view(*owned) : borrowed; }
};

// One plain-text representation read by the rules of its type; none when it does not decode.
std::optional<DecodedText> decode_plain_text(const Representation& rep) {
  const auto data = rep.data();
  // Fewer than two bytes cannot hold a UTF-16 unit, so such data is read as UTF-8 whatever its
  // type says.
  bool utf16 = rep.type_identifier.find("utf16") != std::string::npos && data.size() >= 2;
  std::optional<std::string> converted;
  if (utf16) {
    if (data[0] == 0xFE && data[1] == 0xFF) {
      converted = strict_utf16(data.subspan(2), true);
    } else if (data[0] == 0xFF && data[1] == 0xFE) {
      converted = strict_utf16(data.subspan(2), false);
    } else {
      // Without a byte-order mark, zeros at odd indices tell UTF-16 from UTF-8.
      bool odd_zero = false;
      // "Hi" in little-endian UTF-16 is 48 00 69 00, so the zero at index 1 settles it. The same
      // word in UTF-8 is 48 69, has no zero, and goes on to the UTF-8 reading below.
      for (std::size_t i = 1; i < data.size() && !odd_zero; i += 2) odd_zero = data[i] == 0;
      utf16 = odd_zero;
      if (odd_zero) converted = strict_utf16(data, false);
    }
  }
  if (utf16) {
    // Data taken for UTF-16 that fails to convert is not tried again as UTF-8; plain_text_of moves
    // on to the next type instead.
    if (!converted) return std::nullopt;
    converted->resize(without_trailing_nuls(*converted).size());
    return DecodedText{std::move(converted), {}};
  }
  const auto text = strict_utf8(data);
  if (!text) return std::nullopt;
  // The view points into the representation's bytes, so the result must not outlive them.
  return DecodedText{std::nullopt, without_trailing_nuls(*text)};
}

// `utf8_valid`, when known, says whether the first "public.utf8-plain-text"
// representation is valid UTF-8, so that a large copy is checked only once.
std::optional<DecodedText> plain_text_of(const std::vector<Representation>& reps,
                                         std::optional<bool> utf8_valid = std::nullopt) {
  // Only the first representation of each type is tried. With "public.text" listed before
  // "public.utf8-plain-text", the UTF-8 one is still read first, and "public.text" serves only if
  // that one does not decode.
  for (std::string_view type : kPlainTextTypes) {
    const auto it = std::find_if(reps.begin(), reps.end(), [&](const Representation& r) {
      return r.type_identifier == type;
    });
    if (it == reps.end()) continue;
    // The known answer concerns the first representation of this type, the same one find_if
    // returns, so it can replace the check. It is also true when there is no such text, but that
    // case has already been passed over above.
    if (type == kUtf8PlainText && utf8_valid) {
      if (*utf8_valid) return DecodedText{std::nullopt, without_trailing_nuls(it->text_view())};
      continue;
    }
    if (auto text = decode_plain_text(*it)) return text;
  }
  return std::nullopt;
}

std::optional<std::string_view> url_text_of(const std::vector<Representation>& reps) {
  // "public.url" goes before the older type, and a representation that is not valid UTF-8 gives
  // way to the next one.
  for (std::string_view type : {kPublicUrl, kNsUrl}) {
    for (const auto& rep : reps) {
      if (rep.type_identifier != type) continue;
      if (strict_utf8(rep.data())) return without_trailing_nuls(rep.text_view());
    }
  }
  return std::nullopt;
}

ClipboardEntry with_representations(const ClipboardEntry& entry, std::vector<Representation> reps) {
  ClipboardEntry out;
  out.id = entry.id;
  out.created_at = entry.created_at;
  out.representations = std::move(reps);
  out.source = entry.source;
  out.record = entry.record;
  out.recompute_size();
  return out;
}

template <typename Drop>
ClipboardEntry without(const ClipboardEntry& entry, Drop drop) {
  // With nothing to drop, the entry comes back whole, its known kind and readings included; only a
  // real removal loses them.
  if (std::none_of(entry.representations.begin(), entry.representations.end(), drop)) return entry;
  std::vector<Representation> kept;
  kept.reserve(entry.representations.size());
  for (const auto& rep : entry.representations) {
    if (!drop(rep)) kept.push_back(rep);
  }
  return with_representations(entry, std::move(kept));
}

}  // namespace

ClipboardEntry ClipboardEntry::make(std::uint64_t created_at,
                                    std::vector<Representation> representations) {
  return with_id(random_uuid_v4(), created_at, std::move(representations));
}

ClipboardEntry ClipboardEntry::with_id(std::string id, std::uint64_t created_at,
                                       std::vector<Representation> representations) {
  ClipboardEntry entry;
  entry.id = std::move(id);
  entry.created_at = created_at;
  entry.representations = std::move(representations);
  entry.recompute_size();
  return entry;
}

ClipboardEntry ClipboardEntry::with_source(std::optional<Source> new_source) const {
  ClipboardEntry out = *this;
  out.source = std::move(new_source);
  return out;
}

// The first match wins. The pointer refers into the representations, so changing that list can
// invalidate it.
const Representation* ClipboardEntry::find(std::string_view type_identifier) const {
  for (const auto& rep : representations) {
    if (rep.type_identifier == type_identifier) return &rep;
  }
  return nullptr;
}

bool ClipboardEntry::has_file_representation() const {
  return has_file_type(representations);
}

CopyKind ClipboardEntry::primary_kind() const {
  // A kind worked out here is not stored: until learn_kind is called, each question reads the
  // bytes again.
  return known_kind ? *known_kind : kind_from_bytes();
}

bool ClipboardEntry::plain_text_valid_from_bytes() const {
  const Representation* plain = find(kUtf8PlainText);
  return plain == nullptr || is_valid_utf8(plain->text_view());
}

// The order of the tests decides between kinds. A sensitive marker outranks everything; a file
// with a picture beside it is a File, and a picture with its web address is an Image. A text that
// is one link is a Link even with HTML beside it, because the link test comes before the rich
// types.
CopyKind ClipboardEntry::kind_from_bytes() const {
  for (const auto& rep : representations) {
    if (const auto kind = sensitive_kind(rep.type_identifier)) return *kind;
  }
  if (has_file_representation()) return CopyKind::File;
  if (any_type_in(representations, kImageTypes)) return CopyKind::Image;
  if (has(kNsUrl) || has(kPublicUrl)) {
    const auto url = url_representation_text();
    // A URL representation that does not decode still makes the copy a Link; only text that reads
    // as a file URL turns it into a File.
    if (url && is_file_url_text(trim_white_space(*url))) return CopyKind::File;
    return CopyKind::Link;
  }
  if (const auto text = plain_text_of(representations, known_plain_text_valid)) {
    const std::string_view trimmed = trim_white_space(text->view());
    if (!trimmed.empty() && is_single_link(trimmed)) {
      return CopyKind::Link;
    }
  }
  if (representations.empty()) return CopyKind::Other;
  if (any_type_in(representations, kRichTypes)) return CopyKind::RichText;
  // Decided by type name alone, so a text that failed to decode above still counts as plain text.
  if (any_type_in(representations, kPlainTextTypes)) return CopyKind::PlainText;
  return CopyKind::Other;
}

std::optional<std::string> ClipboardEntry::plain_text_content() const {
  auto text = plain_text_of(representations);
  if (!text) return std::nullopt;
  if (text->owned) return std::move(*text->owned);
  return std::string(text->borrowed);
}

std::optional<std::string_view> ClipboardEntry::url_representation_text() const {
  return url_text_of(representations);
}

std::optional<std::string> ClipboardEntry::text_content() const {
  if (auto text = plain_text_content()) return text;
  if (const auto url = url_representation_text()) return std::string(*url);
  return std::nullopt;
}

ClipboardEntry ClipboardEntry::without_auxiliary_icons() const {
  // Without a file, the icon may be the very picture that was copied, so it stays.
  if (!has_file_representation()) return *this;
  return without(*this, [](const Representation& r) { return r.type_identifier == kIcns; });
}

ClipboardEntry ClipboardEntry::without_internal_markers() const {
  return without(*this, [](const Representation& r) {
    const std::string_view type = r.type_identifier;
    return type.starts_with("com.tavilune.") || type == "com.apple.NSPasteboardItemOnlyMark" ||
           type == "com.apple.NSFilePromiseItemMetaType";
  });
}

ClipboardEntry ClipboardEntry::with_canonical_representations() const {
  std::vector<Representation> reps = representations;
  // Taken before a file URL may be added below, so the joining step still goes by what the copy
  // held at first.
  const bool had_file = has_file_representation();
  if (!had_file) {
    for (const auto& rep : representations) {
      if (rep.type_identifier != kNsUrl && rep.type_identifier != kPublicUrl) continue;
      const auto text = strict_utf8(rep.data());
      if (text && is_file_url_text(trim_white_space(*text))) {
        // The new representation shares the URL's buffer and goes at the end of the list. One is
        // enough, hence the break.
        reps.push_back(Representation{std::string(kFileUrl), rep.bytes, {}});
        break;
      }
    }
  }
  // Only the presence of the type counts: a UTF-8 text that is present but invalid is left as it
  // is, and none is added beside it.
  if (!has(kUtf8PlainText)) {
    if (const auto text = plain_text_of(representations)) {
      reps.push_back(Representation::plain_text(text->view()));
    } else if (const auto url = url_representation_text()) {
      reps.push_back(Representation::plain_text(*url));
    }
  }
  if (!had_file) {
    const auto is_text = [](const Representation& r) {
      return r.type_identifier == kUtf8PlainText;
    };
    // A single text is left untouched, byte for byte. Two or more become one in the place of the
    // first: "a", "b" and "c" give "a\nb\nc". Copies that came with a file keep their texts apart.
    if (std::count_if(reps.begin(), reps.end(), is_text) >= 2) {
      std::string joined;
      auto first = reps.end();
      for (auto it = reps.begin(); it != reps.end(); ++it) {
        if (!is_text(*it)) continue;
        if (first == reps.end()) {
          first = it;
        } else {
          joined += '\n';
        }
        // Lossy decoding lets one item with invalid bytes join the others instead of making the
        // whole text undecodable.
        joined += lossy_utf8(it->text_view());
      }
      *first = Representation::plain_text(joined);
      // Starts after the first text, which now holds the joined one; starting any earlier would
      // erase the result too.
      reps.erase(std::remove_if(std::next(first), reps.end(), is_text), reps.end());
    }
  }
  ClipboardEntry out;
  out.id = id;
  out.created_at = created_at;
  out.representations = std::move(reps);
  out.source = source;
  out.recompute_size();
  return out;
}

}  // namespace tavilune::core
