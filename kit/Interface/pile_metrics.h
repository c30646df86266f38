// Every size, spacing, threshold, spring and duration of the interface, as
// one record with its default values.
#pragma once

#include <array>
#include <cstddef>
#include <initializer_list>

namespace tavilune::kit {

struct PileMetrics {
  // A spring animation: response in seconds and a damping fraction.
  struct Spring {
    double response = 0;
    double damping = 0;
    friend bool operator==(const Spring&, const Spring&) = default;
  };

  struct Notif {
    double height = 44;  // height of the bar
    double radius = 16;  // corner radius of the bar and of its shadow
    double paddingLeading = 8;  // space before the bar's first element
    double paddingTrailing = 16;  // space after the bar's last element when it has no button
    double spacing = 10;  // gap between the bar's elements
    double afterKeyInset = 1;  // extra inset of the kind cap and of the sign after the key cap
    double countAir = 10;  // added to the natural width when a count is shown
    double widthNext = 420;  // width of the bar while its key cap is armed; width of the bar zone of the open pile and the width from which the cards' insets are taken
    double widthMin = 300;  // narrowest rounded width of the bar
    double widthMax = 460;  // widest rounded width of the bar
    double widthStep = 20;  // the natural width is rounded up to a multiple of this
    double widthOpen = 640;  // width of the open bar with both end zones and their fillets (420 + 2 × (108 + 2))
    double endZone = 108;  // width of an end zone beside the open bar; with the fillet, the room an end needs beside the bar
    double endZoneWords = 100;  // least end-zone width at which an end zone shows its words (a threshold, not the words' width)
    double endZoneLeading = 12;  // x of the Flow switch inside its end zone
    double endZoneGap = 8;
    double fillet = 2;  // gap between the bar and an end zone, between two action targets and between two lid commands
    double progressHeight = 2;  // height of the progress line along the bar's bottom edge
    double buttonHeight = 28;  // height of the bar's button
    double buttonPadding = 12;  // padding inside the bar's button
    double buttonTrailing = 8;  // space after the bar's button, in place of `paddingTrailing`
    double lineGap = 0.5;  // spacing between the primary line and the reason line
    double dockGap = 22;  // height of the resting bar above the bottom of the visible frame
    double screenEdge = 10;  // margin kept between the bar and the edges of the visible frame
    double carryMargin = 12;  // margin of the bar on each side while an item is carried
    double shadowReach = 100;
    // The bar's width for a natural content width: rounded up to a whole
    // step, held between the narrowest and the widest width (the narrowest
    // when the natural width is not a number).
    double width(double natural) const;
    friend bool operator==(const Notif&, const Notif&) = default;
  };

  struct Key {
    double width = 42;  // width of the key cap's frame
    double height = 28;  // height of the key cap's frame
    double radius = 8;  // corner radius of the key cap
    double lip = 3.5;  // height of the lip below the key's face
    double legend = 13;  // font size of the legend
    double legendTracking = 0.02;  // tracking of the legend (the kern is `legend` × this)
    double readyLine = 1.5;  // outline width of a ready key cap
    double hollowLine = 1;  // outline width of a hollow key cap
    double fill = 0.2;  // seconds: duration of the animation between two states of the key cap
    // The measures of the key held down: shorter by its lip, with no lip.
    Key pressed() const;
    friend bool operator==(const Key&, const Key&) = default;
  };

  struct Cap {
    double inNotif = 22;  // size of a kind cap beside the bar's key cap
    double leading = 28;  // size of the cap that leads the bar when it shows no key cap
    double inPlace = 20;  // size of a kind cap in a place of the pile, and of the key cap at the start of the lid; the least size at which a file cap shows its sheet
    double radiusRatio = 0.27;  // corner radius = cap size × this
    double lipRatio = 0.1;  // lip height = cap size × this
    double sheetWidthRatio = 0.5;  // file sheet width = cap size × this
    double sheetHeightRatio = 0.64;  // file sheet height = cap size × this
    int sheetLabelMax = 4;  // the longest file extension, in characters, shown on a file sheet
    double lidSignRatio = 0.56;  // size of a lid command's sign = cap size × this
    double lidSignLine = 1.4;  // line width of a lid command's sign
    // The size and line width of the sign inside a cap of `side`, in fixed
    // steps (not metrics): small caps keep their signs legible.
    static double sign(double side);
    static double stroke(double side);
    friend bool operator==(const Cap&, const Cap&) = default;
  };

  struct Sign {
    double box = 22;  // square that holds the bar's sign glyph
    double glyph = 20;  // size of the sign glyph
    double stroke = 1.9;  // line width of the sign glyph
    friend bool operator==(const Sign&, const Sign&) = default;
  };

  struct TypeSizes {
    double value = 13;  // font size of the bar's primary text, button text and name, of lid command titles and of an opened copy's text
    double valueLine = 16;  // line height of the bar's primary line
    double valueTracking = -0.003;  // tracking of the bar's primary text (kern = `value` × this)
    double reason = 11;  // font size of the bar's reason line
    double reasonLine = 14;  // line height of the reason line
    double reasonTracking = 0.004;  // tracking of plain reason runs (kern = `reason` × this)
    double chordTracking = 0.03;  // tracking of key-chord runs (kern = `reason` × this)
    double count = 13;  // font size of the bar's count and its tag
    double number = 12;
    double range = 11;
    double pill = 10.5;  // font size of pill words
    double more = 12;
    double moreWords = 11.5;
    double source = 11;
    double action = 12;  // font size of action, split and confirm titles
    double cardSentence = 12;
    double find = 12.5;
    double found = 11;
    double seat = 11.5;
    double seatWide = 11;
    int keptTail = 10;  // characters kept after the ellipsis when a text is cut in the middle
    friend bool operator==(const TypeSizes&, const TypeSizes&) = default;
  };

  // A value for each place, or for each covered card, held in the record
  // itself: every view holds a copy of the metrics, and a copy allocates
  // nothing. It holds `kMost` values at most; further ones are left out.
  class ByPlace {
   public:
    static constexpr std::size_t kMost = 8;
    ByPlace() = default;
    ByPlace(std::initializer_list<double> values);

    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    const double* begin() const { return values_.data(); }
    const double* end() const { return values_.data() + count_; }
    const double& operator[](std::size_t i) const { return values_[i]; }
    double& operator[](std::size_t i) { return values_[i]; }
    const double& front() const { return values_[0]; }
    const double& back() const { return values_[count_ - 1]; }
    friend bool operator==(const ByPlace& a, const ByPlace& b);

   private:
    std::array<double, kMost> values_{};
    std::size_t count_ = 0;
  };

  struct Places {
    int count = 4;  // number of places (card positions) of the pile
    ByPlace widths = {406, 394, 384, 376};  // card width by place; the pile layout does not read it and takes `notif.widthNext` − 2 × the inset, which gives the same values
    ByPlace insets = {7, 13, 18, 22};  // inset of a card from each side of the bar zone, by place
    ByPlace heights = {38, 36, 34, 32};  // card height, by place
    double radiusRatio = 0.39;  // card corner radius = this × the card's height
    ByPlace typeSizes = {13, 12.75, 12.5, 12.25};  // font size of a card's value line, by place
    ByPlace strengths = {1, 0.95, 0.89, 0.83};
    ByPlace tops = {43, 84, 123, 160};
    double gap = 5;  // gap between places
    double gapCarrying = 10;  // gap between places while carrying
    double gapAfterDeck = 6;  // extra room after a deck
    double slotLine = 1;
    double carryingWidth = 406;  // width of a carried card
    double carryingHeight = 36;  // height of a place and of a carried card while carrying
    double numberEnds = 46;
    double capStarts = 62;
    double valueStarts = 93;  // x at which a card's value (and its action row, when it fits) begins
    double trailingInset = 14;  // right inset of the split confirm button
    double rimInset = 6;  // inset of each further rim
    double rimShowing = 3;  // how much more each rim shows beyond the one before
    double rimRadius = 9;  // corner radius of a rim
    double rimHeight = 14;  // height of a rim
    int rimsOfARun = 2;  // rims drawn behind a deck
    int rimsMax = 3;  // most covered cards for the copies scrolled past (beyond it a pill shows them) and most rims behind the more card
    double coveredInset = 4;  // inset of each further covered card
    ByPlace coveredShowing = {6, 5, 4};  // how much each covered card shows, nearest first
    double plainOverlap = 1.5;
    double coveredShift = 6;
    double pillHeight = 20;  // height of a pill
    double pillLeading = 26;  // x of a pill
    double pillPadding = 9;  // padding on each side of a pill's words
    double pillShift = 25;
    double pillGap = 5;  // gap before a name pill's chevron
    double pillChevron = 9;  // width of a name pill's chevron
    double handleOutset = 3;  // how far a pill's pressable area reaches beyond it
    int handleClickPlaces = 4;
    double moreWidth = 366;
    double moreHeight = 26;  // height of the more card and of the find field
    double moreTop = 192;
    double moreGap = 6;  // gap before the more card
    double farInset = 5;  // added to the last place's inset for the far pieces (more card, find field, lid)
    double morePaddingLeading = 11;
    double morePaddingTrailing = 3;  // right inset of the more card's menu button
    double moreCountGap = 8;
    double moreButton = 22;  // side of the more card's square buttons
    double moreSign = 12;
    double findPaddingLeading = 8;
    double findSign = 13;
    double findSignGap = 6;
    double findRing = 3.5;
    double findCountGap = 6;
    double findButtonInset = 6;  // right inset of the button on a found card
    double lidWidth = 366;
    double lidHeight = 32;  // height of the lid
    double lidTop = 231;
    double lidGap = 7;  // gap between the last piece and the lid
    double lidPaddingLeading = 6;  // left inset of the lid's content
    double lidPaddingTrailing = 5;  // right inset of the lid's menu button
    double lidCapGap = 8;  // gap after the lid's key cap
    double lidItemHeight = 26;  // height of a lid command target
    double lidItemPadding = 9;  // padding of a lid command target
    double lidMenuButton = 24;  // side of the lid's square menu button
    double cardRadius = 18;
    double cardPadding = 6;
    double cardTextLeading = 28;
    double cardTextTrailing = 12;
    double cardTextTop = 3;
    double cardLine = 17;
    double cardActionsTop = 9;
    double cardActionsHeight = 28;
    double cardBottom = 9;
    double cardButtonTrailing = 6;
    double buttonPadding = 12;
    double openedHeight = 85;  // height of an opened copy with one line of text and a source line
    double openedLine = 19;  // height of each line of an opened copy's text
    double openedRadius = 16;  // corner radius of an opened copy
    double openedTop = 9;
    double openedSource = 16;  // height of an opened copy's source line
    double openedActionsTop = 8;
    double openedBottom = 9;  // space below the action row inside an opened card
    int openedLinesMax = 6;  // most text lines an opened copy shows
    double actionHeight = 24;  // height of every action and split target
    double actionPadding = 10;  // padding on each side of an action's title
    double actionPaddingMin = 5;  // least padding when the action row squeezes
    double actionTitleScaleMin = 0.6;  // least scale of the titles of a row still too long at the least padding
    double actionsEnd = 6;
    double draggedOutOpacity = 0.45;  // opacity of a card being dragged out of the pile
    double openedKeyStarts = 50;  // x at which the opened card's key cap starts; a squeezed action row takes the key's place and begins there
    int splitRows = 5;  // most rows the split chooser shows
    double splitRow = 27;  // height of a split chooser row
    double splitFoot = 40;  // height of the band at the bottom of the split chooser
    double seatWidth = 34;
    double seatWidthWide = 52;
    double seatHeight = 22;
    double seatLeading = 12;
    double seatRadius = 6;
    double seatLip = 2.5;
    double ghostStep = 3;
    double ghostRise = 2.5;
    double trailingSign = 11;
    int noDeckUpTo = 5;  // no decks form while the waiting copies, plus the next copy, are at most this many
    int runFrom = 3;  // least number of consecutive copies from one place that forms a deck
    friend bool operator==(const Places&, const Places&) = default;
  };

  struct Gesture {
    double slop = 4;  // movement that turns a press into a drag
    double click = 0.5;
    double holdToLift = 0.5;  // hold time after which a press lifts a card
    double pullWithin = 30;  // a move out of the slop starts a pull when it points along the pull direction within this angle
    double pullFull = 231;  // pull distance that shows the whole pile; a longer pull stretches
    double pullStretchRatio = 0.25;  // beyond `pullFull`, the shown pull grows by this fraction of the excess
    double pullStretchMax = 24;  // most extra pull shown beyond `pullFull`
    double pullOpens = 60;  // pull distance that opens the pile when released
    double pullOpensSpeed = 300;  // pull speed that opens the pile when released
    double pullWidensOver = 160;  // pull distance over which the end zones grow to full width
    double pullFadeOver = 30;  // distance over which the far pieces fade while pulling
    double speedWindow = 0.1;  // time window of the pointer samples over which a released pull's speed is measured
    double holdWatch = 0.05;
    double pointAt = 0.35;  // time the pointer rests on a card before the card is pointed at
    double pointAtAfterScroll = 0.2;  // wait before pointing after a wheel scroll
    double pointAway = 0.25;
    double dropHoldOpens = 0.6;
    double scrollGive = 12;  // most give shown beyond either end of the scroll range
    double scrollPerPlace = 40;  // give shown per place scrolled beyond an end
    double scrollSettles = 0.09;  // quiet time after the last wheel event before the scroll settles on a place
    double pointerWatch = 1.0 / 60;  // one frame at 60 frames per second
    double carryScrollSlow = 0.3;  // interval between scroll steps while a carried card is held near an end of the pile
    double carryScrollFast = 0.12;  // the shorter interval used once it has been held there for `carryScrollFastAfter`
    double carryScrollFastAfter = 1.5;  // time near an end after which carrying scrolls at the fast interval
    double carryLeaves = 28;  // margin beyond which a carried card has left the pile
    double dragExitGrace = 0.15;
    friend bool operator==(const Gesture&, const Gesture&) = default;
  };

  struct Motion {
    double open = 0.34;
    Spring openSpring = {0.34, 0.82};  // spring of opening the pile
    double openStagger = 0.025;
    double close = 0.24;  // duration of closing the pile
    double settle = 0.2;  // duration of the scroll settling on a place
    double cover = 0.18;
    Spring backToNext = {0.3, 0.9};  // spring of scrolling back to the next copy
    Spring afterPaste = {0.22, 0.85};
    double arrive = 0.25;
    double pointOpen = 0.18;
    double pointClose = 0.14;
    Spring deckOpen = {0.26, 0.85};
    double deckFold = 0.2;
    double placeOpens = 0.18;  // duration of a place opening while a dragged card comes back over the pile
    double lidCard = 0.22;  // ease-out duration of a lid command running or its card explaining it in place
    double lift = 0.16;  // ease-out duration of the bar's surface and shadow as the bar lifts
    double liftScale = 1.03;  // scale of the lifted bar
    Spring landing = {0.22, 0.75};  // spring of a carried or dropped card landing in the pile
    double reduced = 0.15;  // duration used instead of these motions while the reduce-motion setting is on
    friend bool operator==(const Motion&, const Motion&) = default;
  };

  struct Timing {
    double justCopied = 2.4;  // how long the bar shows a copy that has just joined the Flow
    double flowChanged = 4;
    double allPasted = 4;  // how long the bar shows that everything was pasted
    double notice = 5;  // how long the bar shows a notice, a copy that was not kept, a copy pasted ahead, and a feature's note on the bar
    double offer = 8;
    double remark = 4;  // how long the bar shows a remark
    double revealed = 4;  // how long an explanation shown in place stays
    double keysBack = 0.06;
    double fadeIn = 0.16;  // duration of the bar's fade-in when it is shown
    double fadeOut = 0.24;  // duration of the bar's fade-out when it is hidden
    double resize = 0.18;  // duration of the bar panel's move and resize
    double crossFade = 0.15;  // duration of the bar's cross-fade between contents, of its fades and of the progress fill
    friend bool operator==(const Timing&, const Timing&) = default;
  };

  struct MenuBar {
    double key = 17;  // size of the menu-bar icon
    double keyLine = 1.6;  // line width of the menu-bar icon
    friend bool operator==(const MenuBar&, const MenuBar&) = default;
  };

  struct Toggle {
    double width = 44;  // width of the Flow switch
    double height = 20;  // height of the Flow switch
    double knobWidth = 26;  // width of the switch's knob
    double knobHeight = 16;  // height of the switch's knob
    double inset = 2;  // inset of the knob
    friend bool operator==(const Toggle&, const Toggle&) = default;
  };

  // The default instance, made once on first use.
  static const PileMetrics& standard();
  static Key smallKeyDefaults() { return Key{34, 20, 5, 2, 10.5, 0.02, 1.5, 1, 0.2}; }

  Notif notif{};
  Key key{};
  Key smallKey = smallKeyDefaults();
  Cap cap{};
  Sign sign{};
  TypeSizes type{};
  Places places{};
  Gesture gesture{};
  Motion motion{};
  Timing timing{};
  MenuBar menuBar{};
  Toggle toggle{};
  double hairline = 0.5;  // width of the thin lines of caps, cards, surfaces and shadows

  friend bool operator==(const PileMetrics&, const PileMetrics&) = default;
};

}  // namespace tavilune::kit
