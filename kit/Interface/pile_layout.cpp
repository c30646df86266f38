// The layout engine: the open pile's pieces stacked outward from the bar —
// the pill, the covered cards, the places, the more card or find field, the
// lid and the carried card — or one of the two choosers in their place.
#include "kit/Interface/pile_layout.h"

#include <algorithm>
#include <limits>

#include "kit/Interface/flow_grouping.h"
#include "kit/Interface/forward_layout.h"
#include "kit/Interface/whole_width.h"
#include "kit/Interface/records_pile.h"

namespace tavilune::kit {
namespace {

using Role = PileSlot::Role;

// Stamps one direction on the whole list, so it has to run after the last slot is added; a slot
// pushed later would keep its default farSideUp.
void finish(std::vector<PileSlot>& slots, bool up) {
  for (auto& slot : slots) slot.farSideUp = up;
}

// Orders the slots back to front. The sort is stable, so pieces with equal z keep the order in
// which they were pushed.
void sortByZ(std::vector<PileSlot>& slots) {
  std::stable_sort(slots.begin(), slots.end(),
                   [](const PileSlot& a, const PileSlot& b) { return a.z < b.z; });
}

// One place to fill: a row, or the empty place where a carry would land.
struct Entry {
  // Borrowed, and null for the empty place. It points into storage that outlives entries(), such
  // as foundRows_ or the scene's nextRow.
  const PileRow* row = nullptr;
  bool isEmpty = false;
};

// Lays the column out outward from the bar along one running edge.
class Column {
 public:
  // Keeps references to the scene, metrics and services, so they must outlive the Column. y grows
  // downward and the bar spans 0 to notif.height, so an upward pile starts at 0 and a downward one
  // at the bar's lower edge. edge_ is initialised from up_, so up_ must stay declared before it.
  Column(const PileScene& scene, const PileMetrics& metrics, const PileLayout::Services& services)
      : scene_(scene),
        metrics_(metrics),
        places_(metrics.places),
        services_(services),
        up_(scene.side == NotifPlacement::Side::up),
        carrying_(scene.carry.has_value()),
        finding_(scene.find.has_value()),
        edge_(up_ ? 0 : metrics.notif.height) {}

  PileLayout make();

 private:
  // Claims the next stretch beyond the edge and returns the piece's top in both directions. With
  // gap 4 and height 20, an upward pile at 0 returns -24 and leaves the edge there; a downward one
  // starting at 30 returns 34 and leaves the edge at 54. Calls therefore have to come in order
  // from the bar outward.
  double place(double gap, double height) {
    if (up_) {
      edge_ -= gap + height;
      return edge_;
    }
    const double y = edge_ + gap;
    edge_ = y + height;
    return y;
  }
  // Advances the edge without placing a piece, for what sticks out beyond a frame or needs room
  // before the next one.
  void moveOut(double d) { edge_ += up_ ? -d : d; }

  // The inset and height of a place, from 1 nearest the bar.
  std::pair<double, double> spec(int64_t place) const;
  double covering(int64_t k) const;
  void deckRims(const std::string& of, const ui::Rect& piece, int64_t count, int64_t level,
                double z, const PileHit& hit);
  int64_t numberOnceItIsNext(const PileRow& row) const;
  std::vector<Entry> entries();
  void pill();
  void entry(std::size_t i, const Entry& entry);
  void placeCard(std::size_t i, const PileRow& row, double inset, double h, double g);
  void moreCard(const std::vector<Entry>& entries);
  void findField();
  void lid();
  void carriedCard();
  double width(std::string_view words) const {
    return wholeWidth(services_.measurer, std::string(words), metrics_.type.pill,
                      ui::FontWeight::Medium, 0);
  }

  const PileScene& scene_;
  const PileMetrics& metrics_;
  const PileMetrics::Places& places_;
  const PileLayout::Services& services_;
  const bool up_;
  const bool carrying_;
  const bool finding_;
  // The far side of what has been laid so far; place() and moveOut() move it, and make() turns its
  // final value into the reach.
  double edge_;
  PileLayout layout_;
  // Owns the rows built from the find matches, because the entries hold pointers to them that are
  // still used after entries() returns.
  std::vector<PileRow> foundRows_;
  // Index of the first row that is not scrolled past, from 0 to the row count.
  int64_t lower_ = 0;
  // Copies, not rows, in front of lower_: a deck counts with everything it holds. Stays 0 while
  // finding or carrying, which also keeps the pill and the covered cards away.
  int64_t scrolledPast_ = 0;
  int64_t coveredCount_ = 0;
  bool pillShown_ = false;
  // The number the next place would take while a card is carried. It runs on from entry to entry,
  // so the loop over the entries must go outward from the bar.
  int64_t top_ = 0;
  // Set in make() after entries() has run but before the places are laid, since placeCard() reads
  // it for the numbers.
  bool landsOnBar_ = false;
  bool nextInFront_ = false;
  // Inset of the outermost place laid so far; the more card, the find field and the lid are set in
  // from it.
  double lastInset_ = 0;
  bool anyEntry_ = false;
  // The opened deck whose name pill was laid last, so that neighbouring rows from one deck share a
  // single pill.
  std::optional<std::string> namedDeck_;
  bool moreMade_ = false;
};

// While carrying, places are all alike: one size, centred in the width. Otherwise the place is
// clamped to what both tables hold and to the place count, so with 3 places and 5 table entries,
// place 4 gets the third entry's values.
std::pair<double, double> Column::spec(int64_t place) const {
  if (carrying_) {
    return {(metrics_.notif.widthNext - places_.carryingWidth) / 2, places_.carryingHeight};
  }
  const auto known = static_cast<int64_t>(std::min(places_.insets.size(), places_.heights.size()));
  // Without this return the clamp below would have an upper bound under its lower one, and the
  // index would run past an empty table.
  if (known == 0) return {0, 0};
  const int64_t p =
      std::clamp<int64_t>(place, 1, std::min<int64_t>(std::max(places_.count, 1), known));
  return {places_.insets[static_cast<std::size_t>(p - 1)],
          places_.heights[static_cast<std::size_t>(p - 1)]};
}

// How far the first k covered cards show, nearest first.
double Column::covering(int64_t k) const {
  // A k beyond the table adds nothing more, so the sum stops growing at the table's end.
  double sum = 0;
  const auto& showing = places_.coveredShowing;
  for (int64_t i = 0; i < k && i < static_cast<int64_t>(showing.size()); ++i) {
    sum += showing[static_cast<std::size_t>(i)];
  }
  return sum;
}

// Lays the strips that peek out past a piece, outermost first. Rim k reaches rimShowing * k beyond
// the piece's far edge and is narrower by rimInset * k on both sides: with rimShowing 3, the
// second rim reaches 6. The steps of 0.1 in z keep the rims behind their piece. The running edge
// is left alone, so a caller that needs room for them must call moveOut() itself.
void Column::deckRims(const std::string& of, const ui::Rect& piece, int64_t count, int64_t level,
                      double z, const PileHit& hit) {
  for (int64_t k = count; k >= 1; --k) {
    const double kk = static_cast<double>(k);
    const double y = up_ ? piece.y - places_.rimShowing * kk
                         : piece.y + piece.height - places_.rimHeight + places_.rimShowing * kk;
    layout_.slots.push_back({
        .id = of + "#rim" + std::to_string(k),
        .role = {Role::Rim{}},
        .frame = {piece.x + places_.rimInset * kk, y, piece.width - 2 * places_.rimInset * kk,
                  places_.rimHeight},
        .z = z - 0.1 * kk,
        .level = level,
        .place = 0,
        .elevation = PileElevation::rim,
        .radius = places_.rimRadius,
        .hit = hit,
        .showing = places_.rimShowing,
    });
  }
}

// The row's number if the carried card became next. Rows ahead of the carried one move back by its
// count, and those after it keep their number: with a carried row at 5 holding 2, a row at 3
// becomes 5 and a row at 7 stays. A carried card without a row counts as one copy from beyond the
// end, so it pushes the rows back by 1. Requires a carry.
int64_t Column::numberOnceItIsNext(const PileRow& row) const {
  const auto& carried = scene_.carry->row;
  const int64_t cf = carried ? carried->first() : std::numeric_limits<int64_t>::max();
  const int64_t cc = carried ? carried->count() : 1;
  return row.first() < cf ? row.first() + cc : row.first();
}

std::vector<Entry> Column::entries() {
  std::vector<Entry> made;
  // A negative place count becomes 0 here; cast directly it would turn into a huge size.
  const auto count = static_cast<std::size_t>(std::max(places_.count, 0));
  if (finding_) {
    const auto& matches = scene_.find->matches;
    foundRows_.reserve(std::min(count, matches.size()));
    for (std::size_t i = 0; i < matches.size() && i < count; ++i)
      foundRows_.emplace_back(matches[i]);
    // The pointers are taken in a second pass, once foundRows_ has stopped growing, so no
    // reallocation can leave them dangling.
    for (const auto& row : foundRows_) made.push_back({&row, false});
    return made;
  }
  const auto visible = scene_.visible();
  const auto& carry = scene_.carry;
  std::optional<std::string> carriedID;
  if (carry && carry->row) carriedID = carry->row->id();
  for (const auto& row : visible) {
    // The carried row gives up its place in the column; carriedCard() draws it at the carry's
    // origin instead.
    if (carriedID && row.id() == *carriedID) continue;
    made.push_back({&row, false});
  }
  if (carry) {
    switch (carry->landing) {
      case PileScene::Carry::Landing::place: {
        // The index counts places with the carried row already taken out. One that is too large
        // puts the empty place after the last row.
        const auto at = std::clamp<int64_t>(carry->index, 0, static_cast<int64_t>(made.size()));
        made.insert(made.begin() + at, Entry{nullptr, true});
        break;
      }
      case PileScene::Carry::Landing::notif:
        if (scene_.nextRow) {
          made.insert(made.begin(), Entry{&*scene_.nextRow, false});
          // This row is not one of the scene's rows, so moreCard() has to leave it out when it
          // counts how many of them are shown.
          nextInFront_ = true;
        }
        break;
      case PileScene::Carry::Landing::nowhere:
        break;
    }
  }
  // An inserted entry can push the last row off the column. moreCard() counts from the entries
  // that remain, so that row is then included there.
  if (made.size() > count) made.resize(count);
  return made;
}

// Names the range scrolled past. With nextNumber 3 and four copies past, it runs from 4 to 7. If
// holdsAField() is true for those rows, first is 0 instead.
void Column::pill() {
  const auto before = std::span<const PileRow>(scene_.rows).first(static_cast<std::size_t>(lower_));
  const int64_t first = RecordsPile::holdsAField(before) ? 0 : scene_.nextNumber + 1;
  const int64_t last = first + scrolledPast_ - 1;
  const std::string words = PileLayout::betweenWords(first, last, scrolledPast_);
  const double w = 2 * places_.pillPadding + width(words) + 2;
  const double y = place(places_.gap, places_.pillHeight);
  layout_.slots.push_back({
      .id = "between",
      .role = {Role::Between{first, last}},
      .frame = {places_.pillLeading, y, w, places_.pillHeight},
      .z = 40,
      .level = 4,
      .place = 0,
      .elevation = PileElevation::far,
      .radius = places_.pillHeight / 2,
      .hit = PileHit{PileHit::Bare::pill},
      .outset = places_.handleOutset,
  });
}

// Lays one entry as an empty place, an opened card, a splitting card or an ordinary place, moving
// the edge outward. z falls by 1 per place, so a card nearer the bar lies in front of the next one
// out.
void Column::entry(std::size_t i, const Entry& entry) {
  const auto [inset, h] = spec(static_cast<int64_t>(i) + 1);
  const double w = metrics_.notif.widthNext - 2 * inset;
  const double g = carrying_ ? places_.gapCarrying : places_.gap;
  const double z = 29 - static_cast<double>(i);
  lastInset_ = inset;
  anyEntry_ = true;

  if (entry.isEmpty) {
    const auto& carry = *scene_.carry;
    // The empty place is numbered for the whole carried row. With top_ at 4 and a carried deck of
    // 2, its seat covers two copies from 4, and the following row continues at 6.
    const int64_t c = carry.row ? carry.row->count() : 1;
    const double y = place(g, h);
    layout_.slots.push_back({
        .id = "empty",
        .role = {Role::Empty{carry.row ? std::nullopt : carry.preview}},
        .frame = {inset, y, w, h},
        .z = z,
        .level = 1,
        .place = 1,
        .elevation = PileElevation::none,
        .radius = places_.radiusRatio * h,
        .seat = PileLayout::seat(top_, c),
    });
    top_ += c;
    return;
  }

  const PileRow& row = *entry.row;
  // The name pill goes in before its card, so it takes the stretch nearer the bar. Half a step of
  // z puts it in front of its own card but behind the card of the place before.
  if (row.openedFrom && !finding_ && !carrying_) {
    const std::string deckID = row.openedFrom->id();
    if (namedDeck_ != deckID) {
      const std::string words = PileLayout::deckNameWords(*row.openedFrom);
      const double pw =
          2 * places_.pillPadding + width(words) + places_.pillGap + places_.pillChevron + 2;
      const double y = place(places_.gap, places_.pillHeight);
      layout_.slots.push_back({
          .id = "name:" + deckID,
          .role = {Role::DeckName{*row.openedFrom}},
          .frame = {places_.pillLeading, y, pw, places_.pillHeight},
          .z = z + 0.5,
          .level = 4,
          .place = 0,
          .elevation = PileElevation::far,
          .radius = places_.pillHeight / 2,
          .hit = PileHit{PileHit::DeckName{deckID}},
      });
      namedDeck_ = deckID;
    }
  } else {
    // Forgetting the deck here means its name is laid again if its rows resume after a row from
    // elsewhere.
    namedDeck_.reset();
  }

  // Null for a deck, so a deck does not open or split even when it is pointed at.
  const PileItem* item = row.item();
  const bool opens = item && scene_.pointed == item->id && !carrying_ && !finding_;
  if (opens && !scene_.split) {
    const std::string& text =
        item->record && item->record->summary ? *item->record->summary : item->title;
    const int64_t k = PileLayout::lines(
        services_.measurer, text,
        metrics_.notif.widthNext - inset - places_.valueStarts - places_.trailingInset,
        metrics_.type.value, places_.openedLinesMax, 0);
    // openedHeight already covers one line of text and the source line. Further lines add
    // openedLine, and a missing source line takes openedSource off: with 100, 20 and 15, three
    // lines without a source give 60 + 100 - 20 - 15 = 125.
    const double height = static_cast<double>(k) * places_.openedLine + places_.openedHeight -
                          places_.openedLine - places_.openedSource +
                          (item->sourceLine() ? places_.openedSource : 0);
    const double y = place(g, height);
    layout_.slots.push_back({
        .id = item->id,
        .role = {Role::Opened{*item}},
        .frame = {inset, y, w, height},
        .z = 45,
        .level = 0,
        .place = static_cast<int64_t>(i) + 1,
        .elevation = PileElevation::pointed,
        .radius = places_.openedRadius,
        .targets = PileLayout::actionTargets(services_.measurer, *item, y + height,
                                             metrics_.notif.widthNext - inset - places_.actionsEnd,
                                             metrics_),
        .hit = PileHit{PileHit::Card{item->id}},
    });
    return;
  }
  if (opens) {
    // One row per piece up to splitRows, and at least one, so an empty list of pieces still gets a
    // row's height. Seven pieces with splitRows 4 give 4 rows.
    auto r =
        std::min<int64_t>(static_cast<int64_t>(scene_.split->pieces.size()), places_.splitRows);
    if (r < 2) r = 1;
    const double height = static_cast<double>(r) * places_.splitRow + places_.splitFoot;
    const double y = place(g, height);
    const ui::Rect card{inset, y, w, height};
    layout_.slots.push_back({
        .id = item->id,
        .role = {Role::Splitting{*item}},
        .frame = card,
        .z = 45,
        .level = 0,
        .place = static_cast<int64_t>(i) + 1,
        .elevation = PileElevation::pointed,
        .radius = places_.openedRadius,
        .targets =
            PileLayout::splitTargets(services_.measurer, *item, *scene_.split, card, metrics_),
        .hit = PileHit{PileHit::Card{item->id}},
    });
    return;
  }
  placeCard(i, row, inset, h, g);
}

// Lays an ordinary place together with what belongs to it: the covered cards behind the first
// place and the rims of a deck. The card itself is pushed last, after its frame has been used for
// them.
void Column::placeCard(std::size_t i, const PileRow& row, double inset, double h, double g) {
  const double w = metrics_.notif.widthNext - 2 * inset;
  const double y = place(g, h);
  // Cards share one size during a carry, so they all count as place 1.
  const int64_t placeNumber = carrying_ ? 1 : static_cast<int64_t>(i) + 1;
  const PileItem* item = row.item();
  const std::string id = row.id();
  PileSlot card{
      .id = id,
      .role = {Role::Place{row}},
      .frame = {inset, y, w, h},
      .z = 29 - static_cast<double>(i),
      .level = placeNumber,
      .place = placeNumber,
      .elevation = carrying_ || i < 2 ? PileElevation::near : PileElevation::far,
      .radius = places_.radiusRatio * h,
      .hit = item ? PileHit{PileHit::Place{id}} : PileHit{PileHit::Deck{id}},
  };
  // Twenty more lifts the first place from 29 to 49, past the between pill at 40. Hover is ignored
  // during a carry.
  if (scene_.hovered == id && !carrying_) {
    card.elevation = PileElevation::pointed;
    card.z += 20;
  }
  // Comes after the hover step so that the flat elevation wins for a card that is both hovered and
  // dragged out.
  if (item && scene_.draggedOut == id) {
    card.opacity = places_.draggedOutOpacity;
    card.elevation = PileElevation::none;
  }
  if (carrying_) {
    // By default the row takes the running number, which has already stepped over the empty place.
    // If rows 4, 5 and 6 are shown and 6 is carried to the front, the empty place takes 4, row 4
    // becomes 5 and row 5 becomes 6.
    int64_t number = top_;
    switch (scene_.carry->landing) {
      case PileScene::Carry::Landing::place:
        break;
      case PileScene::Carry::Landing::notif:
        if (landsOnBar_) number = numberOnceItIsNext(row);
        break;
      case PileScene::Carry::Landing::nowhere:
        // Nothing would move, so the row keeps its own number and is not marked as changing.
        number = row.first();
        break;
    }
    card.seat = PileLayout::seat(number, row.count());
    card.changes = number != row.first();
    // Advances by the row's full count even when the number shown did not come from top_.
    top_ += row.count();
  }
  if (finding_ && item && scene_.pointed == id && scene_.find->found >= 1) {
    card.level = 0;
    // The button is as wide as its words plus padding. It is placed back from the card's right
    // edge and centred on its height.
    const double bw = 2 * places_.actionPadding +
                      wholeWidth(services_.measurer, std::string(title(CardAction::setAsNext)),
                                 metrics_.type.action, ui::FontWeight::Medium, 0);
    card.targets.push_back(
        {PileHit{PileHit::Action{CardAction::setAsNext, id}},
         {card.frame.maxX() - places_.findButtonInset - bw,
          card.frame.midY() - places_.actionHeight / 2, bw, places_.actionHeight}});
  }
  if (i == 0) {
    // Drawn from the farthest to the nearest, each shifted toward the bar and narrower than the
    // one in front. make() has already moved the edge out by the same covering() sum, so the
    // farthest one ends one gap from the pill or the bar.
    for (int64_t k = coveredCount_; k >= 1; --k) {
      const double kk = static_cast<double>(k);
      // k counts copies while lower_ counts rows, so this can go below zero: with one deck of 3
      // scrolled past, lower_ is 1 and k = 2 gives -1. Such a card, like all of them when the pill
      // is shown, gets a numbered id; the others carry the id of a real row.
      const int64_t behind = lower_ - k;
      const auto showing = places_.coveredShowing;
      // Past the table's end the last entry is reused, and an empty table gives 0, which leaves
      // showing unset.
      const auto at = std::min<std::size_t>(static_cast<std::size_t>(k), showing.size());
      layout_.slots.push_back({
          .id = pillShown_ || behind < 0 ? "covered" + std::to_string(k)
                                         : scene_.rows[static_cast<std::size_t>(behind)].id(),
          .role = {Role::Covered{}},
          .frame = {inset + places_.coveredInset * kk, up_ ? y + covering(k) : y - covering(k),
                    w - 2 * places_.coveredInset * kk, h},
          .z = 29 - 0.1 * kk,
          .level = 1 + k,
          .place = 0,
          .elevation = PileElevation::rim,
          .radius = places_.radiusRatio * h,
          .hit = PileHit{PileHit::Bare::rim},
          .showing = at > 0 ? std::optional<double>(showing[at - 1]) : std::nullopt,
      });
    }
  }
  // The rims take the place's resting z rather than card.z, so a hover lifts the card but not its
  // rims. The extra gap is added here because deckRims() does not move the edge.
  if (row.deck()) {
    deckRims(id, card.frame, places_.rimsOfARun, card.level + 2, 29 - static_cast<double>(i),
             PileHit{PileHit::Deck{id}});
    moveOut(places_.gapAfterDeck);
  }
  layout_.slots.push_back(std::move(card));
}

// Gathers the copies beyond the last shown row into one card. It finds where they start by
// counting the scene's rows already accounted for, so it depends on the same entries that were
// laid.
void Column::moreCard(const std::vector<Entry>& entries) {
  std::vector<const PileRow*> shown;
  for (const auto& entry : entries) {
    if (entry.row) shown.push_back(entry.row);
  }
  if (nextInFront_ && landsOnBar_ && !shown.empty()) shown.erase(shown.begin());
  bool carriedInView = false;
  // A carried row in view is missing from the entries but still sits in scene_.rows, so it has to
  // be counted as passed. With rows 0 to 2 in view and one of them carried, two shown plus one
  // makes the rest begin at row 3.
  if (scene_.carry && scene_.carry->row) {
    const std::string carriedID = scene_.carry->row->id();
    for (const auto& row : scene_.visible()) carriedInView = carriedInView || row.id() == carriedID;
  }
  // Capped at the row count, since subspan() must not start past the end.
  const auto skip = std::min<std::size_t>(
      static_cast<std::size_t>(lower_) + shown.size() + (carriedInView ? 1 : 0),
      scene_.rows.size());
  const auto beyond = std::span<const PileRow>(scene_.rows).subspan(skip);
  int64_t count = 0;
  for (const auto& row : beyond) count += row.count();
  // Leaves moreMade_ false, which makes the lid offer the menu. Past this point beyond holds at
  // least one row, so front() is valid.
  if (count <= 0) return;

  std::vector<const PileItem*> copies;
  copies.reserve(static_cast<std::size_t>(count));
  for (const auto& row : beyond) {
    for (const auto& item : row.items()) copies.push_back(&item);
  }
  // Set when the last shown row and the first one beyond come from the same opened deck, that is,
  // when the deck's run is cut by the end of the column.
  std::optional<PileDeck> continuing;
  if (!shown.empty() && beyond.front().openedFrom && shown.back()->openedFrom &&
      shown.back()->openedFrom->id() == beyond.front().openedFrom->id()) {
    continuing = shown.back()->openedFrom;
  }
  const double farX = (anyEntry_ ? lastInset_ : 0) + places_.farInset;
  const double farW = metrics_.notif.widthNext - 2 * farX;
  const double y = place(places_.moreGap, places_.moreHeight);
  const ui::Rect frame{farX, y, farW, places_.moreHeight};
  // No more rims than copies: 2 copies with rimsMax 3 give 2 rims. The edge then moves past them
  // so that the lid clears them.
  const int64_t rims = std::min<int64_t>(count, places_.rimsMax);
  deckRims("more", frame, rims, 6, 6, PileHit{PileHit::Bare::more});
  moveOut(static_cast<double>(rims) * places_.rimShowing);
  const double side = places_.moreButton;
  const double buttonY = y + (places_.moreHeight - side) / 2;
  // The menu button sits at the trailing end, and the search button directly to its left.
  const double menuX = farX + farW - places_.morePaddingTrailing - side;
  layout_.slots.push_back({
      .id = "more",
      .role = {Role::More{count, FlowGrouping::madeOf(copies, continuing, 2)}},
      .frame = frame,
      .z = 6,
      .level = 4,
      .place = 0,
      .elevation = PileElevation::far,
      .radius = places_.moreHeight / 2,
      .targets = {{PileHit{PileHit::Bare::search}, {menuX - side, buttonY, side, side}},
                  {PileHit{PileHit::Bare::menu}, {menuX, buttonY, side, side}}},
      .hit = PileHit{PileHit::Bare::more},
  });
  moreMade_ = true;
}

// Stands where the more card would, with the same gap, height and insets, and puts its close
// button where that card has its menu.
void Column::findField() {
  const double farX = (anyEntry_ ? lastInset_ : 0) + places_.farInset;
  const double farW = metrics_.notif.widthNext - 2 * farX;
  const double y = place(places_.moreGap, places_.moreHeight);
  const double side = places_.moreButton;
  layout_.slots.push_back({
      .id = "find",
      .role = {Role::Find{}},
      .frame = {farX, y, farW, places_.moreHeight},
      .z = 6,
      .level = 0,
      .place = 0,
      .elevation = PileElevation::far,
      .radius = places_.moreHeight / 2,
      .targets = {{PileHit{PileHit::Bare::findClose},
                   {farX + farW - places_.morePaddingTrailing - side,
                    y + (places_.moreHeight - side) / 2, side, side}}},
      .hit = PileHit{PileHit::Bare::findField},
  });
}

// Must come after the more card or the find field: it lies beyond them, and it offers the menu
// itself when neither was laid.
void Column::lid() {
  const double farX = (anyEntry_ ? lastInset_ : 0) + places_.farInset;
  const double farW = metrics_.notif.widthNext - 2 * farX;
  const double y = place(places_.lidGap, places_.lidHeight);
  layout_.slots.push_back({
      .id = "lid",
      .role = {Role::Lid{}},
      .frame = {farX, y, farW, places_.lidHeight},
      .z = 5,
      .level = 0,
      .place = 0,
      .elevation = PileElevation::near,
      .radius = places_.lidHeight / 2,
      .targets = PileLayout::lidTargets(services_.measurer, services_.listed, farX, y, farW,
                                        !moreMade_ && !finding_, metrics_),
      .hit = PileHit{PileHit::Bare::lid},
  });
}

// Draws the card in the hand at the carry's origin, independent of the running edge. A carry
// without an origin, or with neither a row nor a preview, draws nothing. Its seat repeats what the
// landing spot shows, so the places and the capsule must be finished first.
void Column::carriedCard() {
  const auto& carry = *scene_.carry;
  if (!carry.origin) return;
  std::optional<PileRow> row = carry.row;
  if (!row && carry.preview) row.emplace(*carry.preview);
  if (!row) return;
  std::optional<std::string> seat;
  switch (carry.landing) {
    case PileScene::Carry::Landing::place:
      for (const auto& slot : layout_.slots) {
        if (slot.id == "empty") seat = slot.seat;
      }
      break;
    case PileScene::Carry::Landing::notif:
      if (landsOnBar_) seat = layout_.capsule.seat;
      break;
    case PileScene::Carry::Landing::nowhere:
      // Over nowhere a row keeps its own numbers, while a previewed card has none to show.
      if (carry.row) seat = PileLayout::seat(carry.row->first(), carry.row->count());
      break;
  }
  layout_.slots.push_back({
      .id = "carried",
      .role = {Role::Carried{*row}},
      .frame = {carry.origin->x, carry.origin->y, places_.carryingWidth, places_.carryingHeight},
      .z = 100,
      .level = 0,
      .place = 1,
      .elevation = PileElevation::lifted,
      .radius = places_.radiusRatio * places_.carryingHeight,
      .seat = std::move(seat),
  });
}

// Runs the layout once: it builds on the members' starting values and moves layout_ out at the
// end, so a Column cannot be used twice. A forward chooser replaces everything else; shapes do so
// unless a card is carried.
PileLayout Column::make() {
  const auto rowCount = static_cast<int64_t>(scene_.rows.size());
  layout_.side = scene_.side;
  layout_.capsule = PileLayout::capsuleFor(scene_, metrics_);
  // Scrolling stops when the last row reaches the last place: 8 rows with 5 places scroll by at
  // most 3. Found rows do not scroll.
  layout_.maxScroll = finding_ ? 0 : std::max<int64_t>(rowCount - places_.count, 0);

  if (scene_.forward) {
    // The chooser's own measures; the engine passes their standing values.
    auto made = services_.forwardSlots
                    ? services_.forwardSlots(*scene_.forward, up_, 0, metrics_.notif.widthNext,
                                             metrics_.notif.height, ForwardLayout::spec)
                    : ForwardLayout::slots(*scene_.forward, up_, 0, metrics_.notif.widthNext,
                                           metrics_.notif.height, ForwardLayout::spec,
                                           services_.measurer);
    finish(made.slots, up_);
    layout_.slots = std::move(made.slots);
    layout_.reach = made.reach;
    layout_.maxScroll = 0;
    // layout_ is a member, so without the explicit move the return would copy it.
    return std::move(layout_);
  }
  if (scene_.shapes && !carrying_) {
    auto made = PileLayout::shapeSlots(services_.measurer, *scene_.shapes, scene_,
                                       layout_.capsule, metrics_);
    finish(made.slots, up_);
    if (scene_.travel)
      made.slots = PileLayout::pulled(std::move(made.slots), *scene_.travel, up_, metrics_);
    sortByZ(made.slots);
    layout_.slots = std::move(made.slots);
    layout_.reach = made.reach;
    layout_.maxScroll = 0;
    return std::move(layout_);
  }

  // Clamped because the scroll is used below as a count of rows to read.
  lower_ = std::clamp<int64_t>(scene_.scroll, 0, rowCount);
  if (!finding_ && !carrying_) {
    for (int64_t r = 0; r < lower_; ++r)
      scrolledPast_ += scene_.rows[static_cast<std::size_t>(r)].count();
  }
  // Up to rimsMax copies can be shown as covered cards; the pill appears once there are more. It
  // is laid first, nearest the bar, and the flag must be set before the places because it decides
  // the covered cards' ids.
  if (scrolledPast_ > places_.rimsMax) {
    pill();
    pillShown_ = true;
  }
  coveredCount_ = std::min<int64_t>(scrolledPast_, std::max<int64_t>(places_.rimsMax, 0));
  // Makes room for the covered cards before the first place is laid; placeCard() later fits them
  // into it.
  moveOut(covering(coveredCount_));

  const auto made = entries();
  // Finds the number at which the column starts. The smaller of the two is taken because the
  // carried row may stand ahead of the visible ones. With nothing visible it is the carried row's
  // own number, or the one after nextNumber for a new card.
  if (carrying_) {
    const auto visible = scene_.visible();
    const auto& carried = scene_.carry->row;
    if (!visible.empty()) {
      top_ =
          carried ? std::min(visible.front().first(), carried->first()) : visible.front().first();
    } else {
      top_ = carried ? carried->first() : scene_.nextNumber + 1;
    }
    if (!finding_ && scene_.nextRow) {
      layout_.capsule.seat = std::to_string(scene_.nextRow->first());
      layout_.capsule.takes = scene_.carry->landing == PileScene::Carry::Landing::notif;
      landsOnBar_ = layout_.capsule.takes;
    }
  }
  for (std::size_t i = 0; i < made.size(); ++i) entry(i, made[i]);

  if (finding_) {
    findField();
  } else {
    moreCard(made);
  }
  if (scene_.showsLid && !carrying_) lid();
  // Taken before the carried card and the pull, so neither changes how far the pile is said to
  // reach.
  layout_.reach = up_ ? -edge_ : edge_ - metrics_.notif.height;
  if (carrying_) carriedCard();

  finish(layout_.slots, up_);
  if (scene_.travel) {
    layout_.slots = PileLayout::pulled(std::move(layout_.slots), *scene_.travel, up_, metrics_);
  }
  // Pieces were pushed in layout order; only here do they get their drawing order, with the
  // carried card at z 100 last.
  sortByZ(layout_.slots);
  return std::move(layout_);
}

}  // namespace

// The Column lives only for this call, so the references it holds need to stay valid no longer
// than the arguments do.
PileLayout PileLayout::make(const PileScene& scene, const PileMetrics& metrics,
                            const Services& services) {
  return Column(scene, metrics, services).make();
}

}  // namespace tavilune::kit
