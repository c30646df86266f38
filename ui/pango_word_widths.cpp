/*
 * Finds a line's width by adding up words shaped one at a time, so that a word met again in
 * another line need not be shaped again. lineWidth cuts the text and looks each word up; a miss
 * goes to shape, which uses the font, features and segment properties setupFor keeps for the item.
 * The sum counts only if HarfBuzz reports every join as clean, otherwise there is no result and
 * the caller has to shape the whole line. Setups and words are keyed by the item's address, so an
 * item must stay alive and unchanged while it is used here. One HarfBuzz buffer serves all
 * shaping, without a lock.
 */
#include "ui/pango_word_widths.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#if !HB_VERSION_ATLEAST(4, 0, 0)
#error "Joining words needs HarfBuzz's unsafe-to-concat flags (4.0 or later)"
#endif

namespace tavilune::ui {

namespace {

// The features Pango shapes an item with: the font's own, then those its
// attributes ask for. False for what Pango would shape another way here
// (a feature over part of the text, more features than Pango takes).
bool itemFeatures(const PangoItem& item, std::vector<hb_feature_t>& out) {
  std::array<hb_feature_t, 32> features{};
  guint count = 0;
  pango_font_get_features(item.analysis.font, features.data(), features.size(), &count);
  for (GSList* l = item.analysis.extra_attrs; l; l = l->next) {
    const auto* attr = static_cast<const PangoAttribute*>(l->data);
    if (attr->klass->type != PANGO_ATTR_FONT_FEATURES) continue;
    // Only the open-ended range an attribute has when no indices were set is accepted; one ending
    // exactly at the text's length is refused too.
    if (attr->start_index != PANGO_ATTR_INDEX_FROM_TEXT_BEGINNING || attr->end_index != PANGO_ATTR_INDEX_TO_TEXT_END)
      return false;
    // "tnum=1,kern=0" is read as a piece of six bytes, then as a rest of length -1, which runs to
    // the terminating null.
    for (const char* feature = reinterpret_cast<const PangoAttrFontFeatures*>(attr)->features; feature;) {
      const char* comma = std::strchr(feature, ',');
      if (count == features.size()) return false;
      // A piece HarfBuzz cannot parse is passed over and takes no slot.
      if (hb_feature_from_string(feature, comma ? static_cast<int>(comma - feature) : -1, &features[count])) {
        features[count].start = HB_FEATURE_GLOBAL_START;
        features[count].end = HB_FEATURE_GLOBAL_END;
        ++count;
      }
      feature = comma ? comma + 1 : nullptr;
    }
  }
  out.assign(features.begin(), features.begin() + count);
  return true;
}

// HarfBuzz sets this flag only in a buffer that asks for it, as shape does.
bool unsafeToConcat(const hb_glyph_info_t& info) {
  return (hb_glyph_info_get_glyph_flags(&info) & HB_GLYPH_FLAG_UNSAFE_TO_CONCAT) != 0;
}

}  // namespace

// The item enters as an address, so the same word in two fonts makes two entries.
std::size_t PangoWordWidths::KeyHash::operator()(const Key& k) const {
  return std::hash<std::string>{}(k.text) ^ (std::hash<const void*>{}(k.item) * 0x9e3779b97f4a7c15ULL);
}

PangoWordWidths::PangoWordWidths(std::size_t capacity) : buffer_(hb_buffer_create()), words_(capacity) {}

PangoWordWidths::~PangoWordWidths() { hb_buffer_destroy(buffer_); }

// A refused item is remembered as well, its font left unset, which lineWidth takes as a refusal
// without checking the item again.
const PangoWordWidths::Setup& PangoWordWidths::setupFor(const PangoItem& item) {
  if (const auto known = setups_.find(&item); known != setups_.end()) return known->second;
  Setup setup;
  // An even bidi level runs left to right; an odd one is refused, since words are added in text
  // order.
  if (item.analysis.level % 2 == 0 && itemFeatures(item, setup.features)) {
    // The HarfBuzz font belongs to the Pango font and is not released here.
    setup.font = pango_font_get_hb_font(item.analysis.font);
    setup.properties.direction = HB_DIRECTION_LTR;
    setup.properties.script =
        static_cast<hb_script_t>(g_unicode_script_to_iso15924(static_cast<GUnicodeScript>(item.analysis.script)));
    setup.properties.language = hb_language_from_string(pango_language_to_string(item.analysis.language), -1);
  }
  return setups_.emplace(&item, std::move(setup)).first->second;
}

// `text` is a word with its trailing spaces and, unless it ends the line, the next word's first
// character; `length` covers the word alone.
PangoWordWidths::Word PangoWordWidths::shape(const std::string& text, std::size_t length, const Setup& setup) {
  // The buffer as Pango sets it up for an item, asking also where joins are safe.
  hb_buffer_clear_contents(buffer_);
  // Clearing the buffer drops these properties too, so they are set for each word.
  hb_buffer_set_segment_properties(buffer_, &setup.properties);
  // Characters keep separate clusters, numbered by byte offset, which lets the loop below compare
  // them with `length`.
  hb_buffer_set_cluster_level(buffer_, HB_BUFFER_CLUSTER_LEVEL_MONOTONE_CHARACTERS);
  hb_buffer_set_flags(buffer_, static_cast<hb_buffer_flags_t>(HB_BUFFER_FLAG_BOT | HB_BUFFER_FLAG_EOT |
                                                              HB_BUFFER_FLAG_PRODUCE_UNSAFE_TO_CONCAT));
  hb_buffer_set_invisible_glyph(buffer_, PANGO_GLYPH_EMPTY);
  const auto size = static_cast<int>(text.size());
  hb_buffer_add_utf8(buffer_, text.data(), size, 0, size);
  hb_shape(setup.font, buffer_, setup.features.data(), static_cast<unsigned>(setup.features.size()));

  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer_, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer_, nullptr);
  // A word that ends the line has nothing after it and starts out clear.
  Word word{0, count > 0 && !unsafeToConcat(infos[0]), length == text.size()};
  for (unsigned i = 0; i < count; ++i) {
    // The added character's advance is left out. If it joins the word in a ligature, no glyph has
    // cluster `length`, and clearAfter stays false.
    if (infos[i].cluster < length) {
      word.width += positions[i].x_advance;
    } else if (!word.clearAfter) {
      // The next word's first glyph: a cluster of its own, and nothing across it.
      word.clearAfter = infos[i].cluster == length && !unsafeToConcat(infos[i]);
      if (!word.clearAfter) break;
    }
  }
  return word;
}

// "Go  to 9" starts words at 0, 4 and 7 and is looked up as "Go  t", "to 9" and "9", with lengths
// 4, 3 and 1.
std::optional<int> PangoWordWidths::lineWidth(std::string_view text, const PangoItem& item) {
  // Words start after a space; each keeps its trailing spaces.
  std::vector<std::size_t> starts{0};
  for (std::size_t i = 1; i < text.size(); ++i)
    if (text[i - 1] == ' ' && text[i] != ' ') starts.push_back(i);
  // A single word, or an empty text, has no join to gain from.
  if (starts.size() == 1) return std::nullopt;
  starts.push_back(text.size());
  const Setup& setup = setupFor(item);
  if (!setup.font) return std::nullopt;

  int width = 0;
  for (std::size_t k = 0; k + 1 < starts.size(); ++k) {
    const std::size_t start = starts[k], end = starts[k + 1];
    const bool last = end == text.size();
    // One byte is one character here, as the measurer passes printable ASCII. The key needs no
    // length: only a word with another after it has a space followed by a non-space, so equal
    // texts have equal lengths.
    Key key{std::string(text.substr(start, end - start + (last ? 0 : 1))), &item};
    const Word* word = words_.find(key);
    if (!word) {
      const Word made = shape(key.text, end - start, setup);
      word = &words_.put(std::move(key), made);
    }
    // Both sides of a join must agree, as each was shaped without the other's full text. Words
    // shaped before giving up stay cached.
    if ((k > 0 && !word->clearBefore) || !word->clearAfter) return std::nullopt;
    width += word->width;
  }
  // In Pango units; the measurer divides by PANGO_SCALE.
  return width;
}

}  // namespace tavilune::ui
