// The bar's view: its tree and its one accessibility element on the
// recording canvas, and reviewed pictures of its states, light and dark.
#include "kit/Interface/notif_view.h"

#include <gtest/gtest.h>

#include "kit/Interface/glass_look.h"
#include "kit/Interface/notif_extras.h"
#include "kit/Interface/notif_shadow.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/records_board.h"
#include "ui/testing/golden.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace notif_view_test {
namespace {

using Op = ui::RecordingCanvas::Op;
const ui::testing::Goldens kGoldens("kit/Interface/goldens");
// Expected positions in the tests are sums of these metrics, so they follow a change to the
// standard sizes.
const PileMetrics& m = PileMetrics::standard();

// The layout is fitted without a zone even when a width is given, so a width stretches or narrows
// the bar but does not choose other words for it.
NotifView barOf(const NotifContent& content, const ui::TextMeasurer& measurer, std::optional<double> width = {}) {
  return NotifView(content, NotifLayout::fit(content, m, std::nullopt, measurer), std::nullopt, width, m, false,
                   std::nullopt, false);
}

// The bar is offered exactly its own width and the standard height, so the recorded bounds can be
// compared with the metrics directly, with no offset to subtract.
ui::RecordingCanvas record(const NotifView& bar, const ui::TextMeasurer& measurer) {
  ui::RecordingCanvas c;
  ui::draw(ui::layout(ui::view(bar), {}, {bar.width, m.notif.height}, measurer), c);
  return c;
}

TEST(NotifView, OneElementSpeaksForTheBar) {
  const ui::FakeTextMeasurer fake;
  const NotifContent off = NotifContent::of({NotifState::FlowOff{}});
  const NotifView bar = barOf(off, fake);
  const auto tree = ui::accessibilityTree(ui::layout(ui::view(bar), {}, {bar.width, 44}, fake));
  ASSERT_EQ(tree.size(), 1u);
  EXPECT_EQ(tree[0].label, "Flow is off. ⌘V is the Mac's.");
  EXPECT_TRUE(tree[0].children.empty());

  // The loop also passes when the bare bar has no elements at all. It only rules out the bar's own
  // sentence among the top-level ones, so whoever hosts a bare bar can speak for it without a
  // repeat.
  NotifView bare = bar;
  bare.bare = true;
  for (const auto& element : ui::accessibilityTree(ui::layout(ui::view(bare), {}, {bare.width, 44}, fake)))
    EXPECT_NE(element.label, off.spoken());
  // Content, layout and the other arguments equal those of the bar above; only the last one is
  // turned to true, and that alone must leave takes false.
  EXPECT_FALSE(NotifView(off, bar.layout, std::nullopt, std::nullopt, m, false, std::nullopt, true).takes);
}

TEST(NotifView, WordsFollowWhatLeadsThem) {
  const ui::FakeTextMeasurer fake;
  NotifContent plain;
  plain.primary = "Hello";
  // A bar that draws no text gives -1, which no leading padding equals, so the comparison fails
  // cleanly instead of reading front() of an empty list.
  const auto firstText = [&](const NotifContent& c) {
    const auto texts = record(barOf(c, fake), fake).entries(Op::Text);
    return texts.empty() ? -1.0 : texts.front().bounds.minX();
  };
  EXPECT_EQ(firstText(plain), m.notif.paddingLeading);  // nothing leads: no slot, no gap
  NotifContent keyed = plain;
  keyed.key = NotifContent::Key::hollow;
  // The key cap's legend comes first; the primary text follows the cap and the gap.
  const auto texts = record(barOf(keyed, fake), fake).entries(Op::Text);
  // Stops the test here if the cap's legend or the words are not drawn, since texts[1] is read
  // next.
  ASSERT_GE(texts.size(), 2u);
  EXPECT_EQ(texts[1].text, "Hello");
  // One leading padding, the whole cap and one gap: a further inset, or a second gap, would shift
  // the words and break the sum.
  EXPECT_EQ(texts[1].bounds.minX(), m.notif.paddingLeading + m.key.width + m.notif.spacing);
}

TEST(NotifView, ProgressFillIsHeldBetweenNothingAndTheWholeWidth) {
  const ui::FakeTextMeasurer fake;
  const Tokens& t = Tokens::light();
  // On a bar 300 wide, 0.25 fills 75. Values outside 0 to 1 are held at the ends: 1.7 fills 300,
  // not 510, and -0.2 fills nothing.
  for (const auto& [p, filled] : std::vector<std::pair<double, double>>{{-0.2, 0}, {1.7, 300}, {0.25, 75}}) {
    NotifContent c;
    c.primary = "Hi";
    c.progress = p;
    // Starting below zero lets the empty case pass whether the fill is left out or drawn with no
    // width, while the other cases fail if no fill is found.
    double width = -1;
    // The fill is recognised by its paint alone. The light token fits because record() lays the
    // bar out in a default environment. If two fills had this paint, the later one would be
    // measured.
    for (const auto& fill : record(barOf(c, fake, 300), fake).entries(Op::Fill))
      if (fill.paint == ui::Paint{t.progressFill}) width = fill.bounds.width;
    if (filled == 0)
      EXPECT_TRUE(width <= 0) << p;
    else
      EXPECT_NEAR(width, filled, 1e-9) << p;
  }
}

TEST(NotifView, FileCapLabel) {
  const struct {
    const char* name;
    std::optional<std::string> label;
  } cases[] = {{"Report.pdf", "PDF"},
               {"archive.tar.gz", "GZ"},
               {"notes.markdown", std::nullopt},
               {"README", std::nullopt},
               {"Draft.docx", "DOCX"}};
  // Only the part after the last dot counts, in capitals: archive.tar.gz gives GZ. A name without
  // a dot gives no label, and neither does one as long as "markdown", while the four letters of
  // DOCX still do.
  for (const auto& c : cases) {
    NotifContent content;
    content.kind = ItemKind::file;
    content.primary = c.name;
    // An empty layout is enough here, because nothing is laid out or drawn; the bar is only asked
    // for its label.
    EXPECT_EQ(NotifView(content, {}, std::nullopt, 300, m, false, std::nullopt, false).fileExtension(), c.label)
        << c.name;
  }
}

// A picture for a copied image's cap.
ui::Image thumbnail() {
  // Painted in order, later over earlier: a blue ground, a yellow disc, and a green band over the
  // lowest 14 of the 40 points. Drawing it in code keeps the sheet free of an image file.
  return ui::Image::drawn({40, 40}, [](ui::Canvas& c) {
    c.fill(ui::Path::rect({0, 0, 40, 40}), RGBA(90, 150, 220, 1), ui::FillRule::NonZero);
    c.fill(ui::Path::ellipse({22, 6, 10, 10}), RGBA(255, 220, 120, 1), ui::FillRule::NonZero);
    c.fill(ui::Path::rect({0, 26, 40, 14}), RGBA(70, 140, 80, 1), ui::FillRule::NonZero);
  }, false);
}

// One bar of a sheet: its content, its cap's picture, and the zone it is
// fitted to (none: its own width).
struct SheetBar {
  NotifContent content;
  std::optional<ui::Image> picture;
  // The default lets a row be written as content and picture alone; a row fitted to a zone adds
  // the number as its third value.
  std::optional<double> zone{};
};

// Bars one above the other over their shadows, on a plain backdrop.
void expectSheet(const std::vector<SheetBar>& bars, const std::string& name) {
  // The pictures need the widths of real glyphs, where the tests above use the fake measurer. It
  // is static, so the sheets of one run share one measurer.
  static const ui::PangoTextMeasurer pango;
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    std::vector<ui::Node> rows;
    for (const auto& [content, picture, zone] : bars) {
      // The fitted width goes to both the shadow and the bar, so they stay in line whatever the
      // zone does to the words. The shadow comes first in the stack and so lies beneath.
      const NotifLayout l = NotifLayout::fit(content, m, zone, pango);
      rows.push_back(ui::ZStack({ui::view(NotifShadow({l.width, m.notif.height}, false, m)),
                                 ui::view(NotifView(content, l, picture, std::nullopt, m, false, std::nullopt, false))}));
    }
    // For n bars this leaves 48 points beyond the bars and their n - 1 gaps: 24 above the first
    // and 24 below the last. The 24 must stay equal to the spacing of the VStack below.
    const double height = static_cast<double>(bars.size()) * (m.notif.height + 24) + 24;
    const RGBA backdrop = scheme == ui::ColorScheme::Dark ? RGBA(46, 48, 54, 1) : RGBA(226, 229, 234, 1);
    ui::Environment env;
    env.colorScheme = scheme;
    // Both glass keys are set to their solid values, so the pictures do not change with the
    // environment's defaults.
    env.set<GlassMatterKey>(GlassMatter::solid);
    env.set<GlassLookKey>(GlassLook::solid());
    const ui::Node root = ui::ZStack({ui::Fill(ui::Shape::rectangle(), backdrop), ui::VStack(std::move(rows), 24)});
    // Each sheet makes two pictures, such as bar-copies-light and bar-copies-dark, so a new sheet
    // name must be unique before the suffix.
    kGoldens.expect(root, env, {520, height},
                          name + "-" + (scheme == ui::ColorScheme::Dark ? "dark" : "light"));
  }
}

TEST(NotifViewGolden, Copies) {
  // The long address has to be fitted into the bar, while the file name further down is short
  // enough to show the plain case.
  const NotifItem link{"l", ItemKind::link,
                       "https://example.com/orders/2026/december/customer-accounts/receipts/final-version-3.pdf"};
  const NotifItem shot{"s", ItemKind::image, "Screenshot 2026-12-17 at 16.40.12.png"};
  const NotifItem report{"r", ItemKind::file, "Report.pdf"};
  NotifContent next =
      NotifContent::of({NotifState::Next{link, 3, 7}}, NotifExtras{NotifExtras::tagsFor(true, false, false), {}});
  expectSheet({{next, std::nullopt},
               {NotifContent::of({NotifState::JustCopied{shot, 2, 5}}), thumbnail()},
               {NotifContent::of({NotifState::Next{report, 1, 3}}), std::nullopt},
               {NotifContent::of({NotifState::AllPasted{12}}), std::nullopt}},
              "bar-copies");
}

TEST(NotifViewGolden, RefusalsAndTheFlow) {
  // The first and third bars carry very long words. The notice also gives a short form of its
  // reason, so the layout has two wordings to work with.
  expectSheet(
      {{NotifContent::of({NotifState::NotKeptNow{NotKept::excluded("Secure Vault Password Keeper Professional Edition"),
                                                  true}}),
        std::nullopt},
       {NotifContent::of({NotifState::Keyboard{Capabilities::Blocker::heldBy("Terminal"), 3}}), std::nullopt},
       {NotifContent::of({NotifState::Notice{
            {"Not pasted", "The application you pasted into did not come to the front in time, so ⌘V did nothing.",
             "It did not come to the front."}}}),
        std::nullopt},
       {NotifContent::of({NotifState::FlowOff{}}), std::nullopt},
       {NotifContent::of({NotifState::FlowOn{}}), std::nullopt}},
      "bar-refusals");
}

TEST(NotifViewGolden, Offers) {
  NotifContent records = NotifContent::of(
      {NotifState::Offer{{RecordsOffer{RecordsProposal::make("t", 11, 3, {"Name", "Email", "City"}, false,
                                                              std::nullopt, 0)}},
                         true}});
  // The state does not carry the key that answers an offer; it is set on the finished content.
  records.buttonKey = "Y";
  // This content is filled field by field instead of coming from a state, to picture a button
  // shown as a link.
  NotifContent linked;
  linked.sign = NotifContent::Sign::keyboard;
  linked.primary = "Input Monitoring needed";
  linked.reason = NotifContent::runs("⌘V works once it is allowed.");
  linked.button = "Open Settings";
  linked.buttonIsLink = true;
  expectSheet({{NotifContent::of({NotifState::Offer{{NotifOffer::Cleared{5, 2}}, true}}), std::nullopt},
               {records, std::nullopt},
               {linked, std::nullopt}},
              "bar-offers");
}

TEST(NotifViewGolden, OffersAtTheirWidths) {
  // The case is taken by value and moved into the state. Each bar of the sheet gets the same key,
  // so the rows differ only in offer and width.
  const auto offer = [](NotifOffer::Case o) {
    NotifContent content = NotifContent::of({NotifState::Offer{{std::move(o)}, true}});
    content.buttonKey = "Y";
    return content;
  };
  const NotifContent items = offer(ItemsOffer{{"i", ItemsProposal::Kind::cells, 3, 1}});
  // These counts and names give the offer three wordings, from all four names through "Name,
  // Email, +2" to "the 4 names", and the rows below fit them to the bar's own width, 360 and 300.
  const NotifContent records = offer(
      RecordsOffer{RecordsProposal::make("t", 11, 4, {"Name", "Email", "Phone", "City"}, false, std::nullopt, 2)});
  expectSheet({{items, std::nullopt},
               {items, std::nullopt, 330},
               {records, std::nullopt},
               {records, std::nullopt, 360},
               {records, std::nullopt, 300}},
              "bar-offers-widths");
}

TEST(NotifViewGolden, RecordsRun) {
  // The argument is the index of the field that comes next in the current record: 0 is its start,
  // 1 the second field, and 2 the Note, whose value is empty.
  const auto at = [](int64_t field) {
    return RecordsBoard::counted({RecordFace::make("r", 3, 10, 5, field, RecordState::current, "Ada"),
                                  RecordFace::make("q", 4, 10, 5, 0, RecordState::waiting, "Bo")},
                                 {{"Name", "Ada Quell"}, {"Email", "ada@example.org"}, {"Note", ""},
                                  {"Site", "example.org"}, {"City", "Lyon"}});
  };
  // The item's id is that of the board's current record, which ties the bar's state to the board.
  const NotifState next{NotifState::Next{{"r", ItemKind::table, "Ada"}, 1, 2}};
  // The counts are set by hand and must add up: 4 sent and 1 skipped make 5. The state below
  // carries 6, so the picture shows which number the words use.
  RecordsBoard sent;
  sent.total = 5;
  sent.sent = 4;
  sent.skipped = 1;
  expectSheet({{NotifContent::of(next, NotifExtras{}, at(0), false, nullptr), std::nullopt},
               {NotifContent::of(next, NotifExtras{}, at(1), false, nullptr), std::nullopt},
               {NotifContent::of(next, NotifExtras{}, at(2), false, nullptr), std::nullopt},
               {NotifContent::of({NotifState::AllPasted{6}}, NotifExtras{}, sent, false, nullptr), std::nullopt}},
              "bar-records-run");
}

TEST(NotifShadowGolden, Lifted) {
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    const RGBA backdrop = scheme == ui::ColorScheme::Dark ? RGBA(46, 48, 54, 1) : RGBA(226, 229, 234, 1);
    // The 300 by 44 shadow stands in a 460 by 220 picture, which leaves 80 points at each side and
    // 88 above and below for its reach.
    const ui::Node root = ui::ZStack({ui::Fill(ui::Shape::rectangle(), backdrop),
                                      ui::view(NotifShadow({300, 44}, true, m))});
    kGoldens.expect(root, env, {460, 220},
                          std::string("bar-shadow-lifted-") + (scheme == ui::ColorScheme::Dark ? "dark" : "light"));
  }
}

}  // namespace
}  // namespace notif_view_test
}  // namespace tavilune::kit
