// The view of one piece of the open pile, chosen by its slot's role: place
// rows, the opened and splitting cards, the more card, the lid, the find
// field, pills and the plain strips. Each card draws its buttons on the
// targets the layout computed, so what is drawn and what a press hits agree.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "kit/Interface/glyph.h"
#include "kit/Interface/middle_truncation.h"
#include "kit/Interface/pile_face.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pile_slot.h"
#include "kit/Interface/tokens.h"
#include "ui/image.h"
#include "ui/node.h"
#include "platform/data_detector.h"
#include "ui/text.h"

namespace tavilune::kit {

struct CardView {
  PileSlot slot;
  PileFace face;
  std::optional<ui::Image> picture;
  PileMetrics metrics;
  // Cuts the place rows' texts; it outlives the card.
  const ui::TextMeasurer* measurer;
  // Names the kinds of a split copy's pieces (a link, a phone number, an
  // address); none: plain text kinds only. It outlives the card.
  const platform::DataDetector* detector = nullptr;

  CardView(PileSlot s, PileFace f, std::optional<ui::Image> p, PileMetrics m, const ui::TextMeasurer& text,
           const platform::DataDetector* names = nullptr)
      : slot(std::move(s)),
        face(std::move(f)),
        picture(std::move(p)),
        metrics(std::move(m)),
        measurer(&text),
        detector(names) {}

  ui::Node body(const ui::Environment& env) const;
  friend bool operator==(const CardView&, const CardView&) = default;

  // The text shortened until it fits `room` points in the value font of
  // `size`: a candidate's width is its advance rounded up.
  std::string cut(const std::string& text, MiddleTruncation::Mode mode, double room, double size) const;
  bool fits(const std::string& candidate, double room, double size) const;
  // A long text shortened to the part a cut could keep; the cut is the same.
  std::string withinReach(const std::string& text, MiddleTruncation::Mode mode, double room, double size) const;

  // The x from which the pile's columns are measured on this card: a
  // carried card stands as if centred on the bar.
  double origin() const;
  // A target's rectangle on the card.
  ui::Rect onCard(const ui::Rect& rect) const;

  // Place rows.
  ui::Node placeRow(const PileRow& row, const Tokens& tokens) const;
  // The width kept at the row's trailing end, and what is drawn there.
  double trailingWidth(const PileRow& row) const;
  std::optional<ui::Node> trailingContent(const PileRow& row, const Tokens& tokens) const;
  // The row's text: a deck's count and place, a copy's title cut to `room`
  // with the find match in bold.
  ui::AttributedText valueText(const PileRow& row, double room, const ui::TextRun& style) const;
  // The text with the first match of the face's query in bold.
  ui::AttributedText found(const std::string& text, const ui::TextRun& style) const;
  // A run of `text` in semibold and the palette's label colour.
  static ui::TextRun strong(std::string text, double size, const Tokens& tokens);

  // The one look of a card action on its target.
  ui::Node actionLabel(const std::string& title, const ui::Rect& rect, bool on, ui::FontWeight weight,
                       bool disabled, const Tokens& tokens) const;
  // A round glyph button on its target; the stroke is size × line / 16.
  ui::Node sign(const Glyph& glyph, const ui::Rect& rect, bool on, double size, double line,
                const Tokens& tokens) const;

  ui::Node opened(const PileItem& item, const Tokens& tokens) const;
  ui::Node openedText(const PileItem& item, double width, const Tokens& tokens) const;
  ui::Node splitting(const PileItem& item, const Tokens& tokens) const;
  ui::Node splitRow(const PileItem& item, size_t index, const std::vector<std::string>& pieces,
                    double valueX, const Tokens& tokens) const;

  ui::Node more(int64_t count, const std::string& words, const Tokens& tokens) const;
  ui::Node lidRow(std::optional<LidCommand> explained, const Tokens& tokens) const;
  ui::Node lidCard(LidCommand command, const Tokens& tokens) const;
  ui::Node findField(const ui::Environment& env, const Tokens& tokens) const;
  ui::Node pill(std::vector<ui::Node> content, const Tokens& tokens) const;
  // "1 found", else the count and " found".
  static std::string foundWords(int64_t found);

 private:
  ui::Node content(const ui::Environment& env) const;
  ui::Node surface(int64_t level) const;
  ui::Node covered() const;
  ui::Node rim() const;
  ui::Node empty(const std::optional<PileItem>& preview, const Tokens& tokens) const;
  ui::Node between(int64_t first, int64_t last, const Tokens& tokens) const;
  ui::Node deckName(const PileDeck& deck, const Tokens& tokens) const;
  // The mask that shows a covered card's or a rim's strip along one edge.
  ui::Node strip(bool top) const;
};

}  // namespace tavilune::kit
