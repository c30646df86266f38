/*
 * Measures and draws the tag in two separate steps: width() computes the room from the words and
 * the state, body() builds the text and the glyph. Both must agree on which states carry a glyph,
 * hasGlyph() in the one and two checks in the other.
 */
#include "kit/Interface/record_tail.h"

#include "kit/Interface/glyphs.h"
#include "kit/Interface/kind_cap_view.h"
#include "kit/Interface/whole_width.h"
#include "kit/Interface/tokens.h"

namespace tavilune::kit {

using namespace ui;

namespace {

constexpr double kGlyphSize = 13;
constexpr double kGlyphLine = 1.3;
// Together with kGlyphSize this makes up kGlyphRoom, 5 + 13 = 18, so a change to either has to
// reach that constant too.
constexpr double kSpacing = 5;
// The glyph and the spacing before it.
constexpr double kGlyphRoom = 18;
// Air around the words.
constexpr double kWordsAir = 10;

bool hasGlyph(std::optional<RecordState> state) {
  return state == RecordState::done || state == RecordState::toRedo;
}

}  // namespace

double RecordTail::width(const TextMeasurer& measurer, const std::string& words,
                         std::optional<RecordState> state, const PileMetrics& metrics) {
  // Measured as Medium for every state, though body() sets only toRedo in Medium, so the room does
  // not depend on the weight drawn.
  const double text = wholeWidth(measurer, words, metrics.type.action, FontWeight::Medium, 0);
  return text + kWordsAir + (hasGlyph(state) ? kGlyphRoom : 0);
}

Node RecordTail::body(const Environment& env) const {
  const Tokens& t = env.colorScheme == ColorScheme::Dark ? Tokens::dark() : Tokens::light();
  const RGBA color = state == RecordState::toRedo ? t.label
                     : state == RecordState::done ? t.done
                                                  : t.label2;
  const auto weight = state == RecordState::toRedo ? FontWeight::Medium : FontWeight::Regular;
  std::vector<Node> parts{Text(TextRun(words, metrics.type.action, weight)).fixedSize()};
  if (state == RecordState::done) parts.push_back(view(GlyphView(Glyphs::check(), kGlyphSize, kGlyphLine)));
  if (state == RecordState::toRedo) parts.push_back(view(GlyphView(Glyphs::redo(), kGlyphSize, kGlyphLine)));
  // The colour is set on the stack, so that words and glyph share it.
  return HStack(std::move(parts), kSpacing).foregroundColor(color);
}

}  // namespace tavilune::kit
