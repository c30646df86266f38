// Width fitting of the bar on the fake measurer (every cluster half its font
// size wide, plus tracking), and one bar on Pango.
#include "kit/Interface/notif_layout.h"

#include <gtest/gtest.h>

#include <cmath>

#include "kit/Interface/testing/edited.h"

#include "kit/Interface/whole_width.h"
#include "ui/fake_text_measurer.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::kit {
namespace notif_layout_test {
namespace {

using Key = NotifContent::Key;
using Runs = std::vector<NotifContent::Run>;

// One measurer serves the tests below that count in exact numbers; with it a width follows from
// the number of clusters alone, whatever fonts are installed.
const ui::FakeTextMeasurer fake;
const PileMetrics& m = PileMetrics::standard();

// A reason of one run, so its width is a single sum rounded up to whole points: 10 clusters come
// to 55.5 and count as 56.
Runs plain(std::string text) { return {{std::move(text), false}}; }

// Each case starts from a default content and sets just the fields it is about, so any width it
// adds comes from those fields.
template <class Edit>
NotifContent make(Edit edit) {
  return testing::edited(NotifContent{}, edit);
}

// The natural widths are written as sums so that each term can be matched to a part of the bar.
// The width then differs from the natural one through the least width of 300, the greatest of 460,
// rounding up, or a zone.
TEST(NotifLayout, WidthReasonAndButtonAsFitted) {
  struct Case {
    const char* name;
    NotifContent content;
    // Without a zone the range of 300 to 460 applies; with one the bar takes the zone's width as
    // it is, even 250.
    std::optional<double> zone;
    double width, natural;
    Runs reason;
    std::optional<ui::Rect> button;
  };
  // Whole widths are 444, 417, 333 and 56. After the 62 points of a leading kind, the first two
  // need 506 and 479, both over 460, while the others need 395 and 118.
  const Runs wide = plain(std::string(80, 'a')), tooWide = plain(std::string(75, 'b')),
             fitting = plain(std::string(60, 'b')), still = plain(std::string(10, 'c'));
  // A leading kind cap: 8 + 16 + 28 + 10 = 62 before the texts.
  const Case cases[] = {
      {"nothing leads: no slot, no gap", make([](auto& c) { c.primary = "Hi"; }), std::nullopt, 300, 24 + 13, {},
       std::nullopt},
      {"a leading kind", make([](auto& c) { c.primary = "Hi", c.leadingKind = ItemKind::text; }), std::nullopt,
       300, 62 + 13, {}, std::nullopt},
      {"a sign without a key", make([](auto& c) { c.primary = "Hi", c.sign = NotifContent::Sign::notKept; }),
       std::nullopt, 300, 62 + 13, {}, std::nullopt},
      {"key and kind", make([](auto& c) { c.primary = "Hi", c.key = Key::hollow, c.kind = ItemKind::text; }),
       std::nullopt, 300, 109 + 13, {}, std::nullopt},
      {"key, kind and sign",
       make([](auto& c) {
         // The sign adds 33 points to the 109 that key and kind take by themselves.
         c.primary = "Hi", c.key = Key::hollow, c.kind = ItemKind::text, c.sign = NotifContent::Sign::keyboard;
       }),
       std::nullopt, 300, 142 + 13, {}, std::nullopt},
      {"second variant when the first is too wide",
       make([&](auto& c) {
         // Both wider variants fail at 460, so the last one is taken. Natural follows the variant
         // taken, 62 + 56 = 118, and the bar is then held at 300.
         c.leadingKind = ItemKind::text, c.reason = wide, c.reasonIfTooWide = tooWide, c.reasonIfStillTooWide = still;
       }),
       std::nullopt, 300, 62 + 56, still, std::nullopt},
      {"first variant fits, second not taken",
       make([&](auto& c) {
         // 62 + 333 = 395 is within 460, so the search stops here although a shorter variant is
         // given. The bar comes out at 400 because the width is rounded up.
         c.leadingKind = ItemKind::text, c.reason = wide, c.reasonIfTooWide = fitting, c.reasonIfStillTooWide = still;
       }),
       std::nullopt, 400, 62 + 333, fitting, std::nullopt},
      {"a reason exactly as wide as the room stays",
       make([&](auto& c) { c.leadingKind = ItemKind::text, c.reason = wide, c.reasonIfTooWide = still; }), 62 + 444,
       62 + 444, 62 + 444, wide, std::nullopt},
      {"empty first fallback: the reason faces the second",
       make([&](auto& c) { c.leadingKind = ItemKind::text, c.reason = wide, c.reasonIfStillTooWide = still; }),
       std::nullopt, 300, 62 + 56, still, std::nullopt},
      {"a zone of 250 holds no minimum", make([](auto& c) { c.primary = "Hi"; }), 250, 250, 24 + 13, {},
       std::nullopt},
      {"an uncut primary keeps its whole width and stops at 460",
       make([&](auto& c) { c.primary = std::string(100, 'x'); }), std::nullopt, 460, 24 + 647, {}, std::nullopt},
      {"count, tag and air",
       make([](auto& c) {
         // "3" is 6.5 points and counts as 7, " of 7" is 32.5 and counts as 33. Natural comes to
         // 234, which is below the least width.
         c.primary = "Hi", c.key = Key::hollow, c.count = NotifContent::Count{"3", " of 7"}, c.tag = "Plain Text";
       }),
       std::nullopt, 300, 24 + 52 + 10 + 7 + 33 + 85 + 13 + 10, {}, std::nullopt},
      {"capsule button",
       make([](auto& c) { c.primary = "Flow cleared", c.key = Key::hollow, c.button = "Bring Back"; }), std::nullopt,
       300, 24 + 52 + 10 + 89 - 8 + 78, {}, ui::Rect{300 - 8 - 89, 8, 89, 28}},
      {"link button, measured semibold with its chevron",
       make([](auto& c) { c.primary = "Flow cleared", c.button = "Open", c.buttonIsLink = true; }), 400, 400,
       24 + 10 + 24 + 26 + 12 - 8 + 78, {}, ui::Rect{400 - 8 - 62, 8, 62, 28}},
      {"button with a key",
       make([](auto& c) { c.primary = "Hi", c.button = "Yes", c.buttonKey = "Y"; }), 400, 400,
       24 + 10 + 62 - 8 + 13, {}, ui::Rect{400 - 8 - 62, 8, 62, 28}},
      {"empty titles", make([](auto& c) { c.primary = "Hi", c.button = ""; }), 400, 400, 24 + 10 + 24 - 8 + 13, {},
       ui::Rect{400 - 8 - 24, 8, 24, 28}},
      {"empty key", make([](auto& c) { c.primary = "Hi", c.button = "", c.buttonKey = ""; }), 400, 400,
       24 + 10 + 35 - 8 + 13, {}, ui::Rect{400 - 8 - 35, 8, 35, 28}},
      {"a name and its space", make([](auto& c) { c.primary = "Hi", c.name = "Email"; }), std::nullopt, 300,
       24 + 39 + 13, {}, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NotifLayout l = NotifLayout::fit(c.content, m, c.zone, fake);
    // Exact comparison of doubles works here because each text is rounded up to whole points
    // before it is added.
    EXPECT_EQ(l.width, c.width);
    EXPECT_EQ(l.natural, c.natural);
    EXPECT_EQ(l.reason, c.reason);
    EXPECT_EQ(l.button, c.button);
    // No case names a cut, so the primary must come back unchanged, even the 100 clusters that
    // need 647 points in a bar of 460.
    EXPECT_EQ(l.primary, c.content.primary);
  }
}

// The three parts share one content and change its cut alone, so the room of 176 points is the
// same for each.
TEST(NotifLayout, PrimaryCutToTheRoomTheRestLeaves) {
  // 58 clusters, about 375 points whole, so the link cannot fit and a named cut has to shorten it.
  const std::string link = "https://example.com/orders/2026/december/receipt-final.pdf";
  // Armed, a link kind, "3 of 7" and a tag: 24 + 52 + 33 + 10 + 7 + 33 + 85 = 244 before the
  // text, so 176 points for clusters 6.461 wide: 27 of them.
  NotifContent next;
  next.key = Key::armed, next.kind = ItemKind::link, next.primary = link;
  next.count = NotifContent::Count{"3", " of 7"}, next.tag = "Plain Text";
  next.cut = MiddleTruncation::Mode::middle;
  const NotifLayout middle = NotifLayout::fit(next, m, std::nullopt, fake);
  // The armed key decides the width: 420, and not the 460 that so long a text would otherwise
  // reach.
  EXPECT_EQ(middle.width, 420);
  // 16 clusters, the ellipsis and the kept tail of 10 make 27, or 174.4 points. One more would
  // make 180.9 and pass the room.
  EXPECT_EQ(middle.primary, link.substr(0, 16) + "…" + link.substr(link.size() - 10));

  // The end cut keeps no tail, so the 10 clusters go to the front: 26 and the ellipsis are again
  // 27.
  next.cut = MiddleTruncation::Mode::end;
  EXPECT_EQ(NotifLayout::fit(next, m, std::nullopt, fake).primary, link.substr(0, 26) + "…");

  // Without a cut the text is handed on whole although it is wider than its room.
  next.cut.reset();
  EXPECT_EQ(NotifLayout::fit(next, m, std::nullopt, fake).primary, link);
}

TEST(NotifLayout, CapsuleWidthInItsWindow) {
  // The carry margins take 24 points together, so 20 would give -4 and is held at 0.
  EXPECT_EQ(NotifLayout::capsuleWidth(20, true, m), 0);
  EXPECT_EQ(NotifLayout::capsuleWidth(20, false, m), 20);
  EXPECT_EQ(NotifLayout::capsuleWidth(420, true, m), 396);
  // A width that is not a number also gives 0, so it does not travel on into the layout.
  EXPECT_EQ(NotifLayout::capsuleWidth(std::nan(""), false, m), 0);
  EXPECT_EQ(wholeWidth(fake, "", 13, ui::FontWeight::Semibold, 0), 0);
}

TEST(NotifLayout, ALongLinkOnPangoIsCutToFitItsRoom) {
  const ui::PangoTextMeasurer pango;
  NotifContent next;
  next.key = Key::armed, next.kind = ItemKind::link, next.cut = MiddleTruncation::Mode::middle;
  next.primary = "https://example.com/orders/2026/december/customer-accounts/receipts/Quarterly-report-final.pdf";
  next.count = NotifContent::Count{"3", " of 7"};
  const NotifLayout l = NotifLayout::fit(next, m, std::nullopt, pango);
  // The count is measured with Pango too, since its width depends on the font found; the fixed
  // terms are those of the fake cases, and there is no tag.
  const double before = 24 + 52 + 33 + 10 + wholeWidth(pango, "3", 13, ui::FontWeight::Semibold, 0) +
                        wholeWidth(pango, " of 7", 13, ui::FontWeight::Regular, 0);
  // Measures as the layout does for the primary, tracking included; leaving the tracking out would
  // compare against another width.
  const auto measured = [&](const std::string& text) {
    return wholeWidth(pango, text, 13, ui::FontWeight::Semibold, 13 * m.type.valueTracking);
  };
  EXPECT_EQ(l.width, 420);
  EXPECT_LE(measured(l.primary), 420 - before);
  EXPECT_GT(measured(l.primary), 420 - before - 12);  // no more than about one character short
  // The tail is ASCII, so its 10 bytes are also the 10 clusters that the cut keeps.
  EXPECT_EQ(l.primary.substr(l.primary.size() - 10), "-final.pdf");
  EXPECT_NE(l.primary.find("…"), std::string::npos);
}

// A cut found from one shaping and the pairs at the cut is the one found by
// measuring every candidate whole, kerned pairs across the cut included
// ("r…", "…T", "Y…").
TEST(NotifLayout, ACutFromOneShapingIsTheCutOfCandidatesMeasuredWhole) {
  // The reference widths come from a measurer of their own, apart from the one that the cut under
  // test uses.
  const ui::PangoTextMeasurer pango, whole;
  const double kern = 13 * m.type.valueTracking;
  // The plain rule that the faster way must match: a candidate fits when its width, rounded up, is
  // within the room. The empty candidate is not measured and fits any room from 0 up.
  const auto fits = [&](double room) {
    return [&, room](const std::string& s) {
      return s.empty() ? room >= 0 : std::ceil(whole.advance(pieceRun(s, 13, ui::FontWeight::Semibold, kern))) <= room;
    };
  };
  // A long link, a text full of kerned pairs, and one with accents, other scripts and clusters of
  // several bytes. The step of 7.5 also gives rooms that end in half a point, where rounding up
  // decides.
  for (const std::string text :
       {"https://example.com/orders/2026/december/customer-accounts/receipts/Quarterly-report-final-version-3.pdf",
        "AVATAR Typography, WAVY Tokyo: LTA \"Quoted\" yy/vv/TT.ff P.A.W. Fjord r.v,y. Try Your Way",
        "Tä Vö Ýy Ťe «Ww» —Té— żółć źdźbło Ψυχή 東京 ⌘V 1234567890 ffi fl"})
    for (const MiddleTruncation::Mode mode : {MiddleTruncation::Mode::middle, MiddleTruncation::Mode::end})
      for (double room = 0; room <= 420; room += 7.5)
        EXPECT_EQ(NotifLayout::cutPrimary(text, mode, room, m, pango),
                  MiddleTruncation::cut(text, mode, static_cast<size_t>(m.type.keptTail), fits(room)))
            << text << " in " << room;
}

}  // namespace
}  // namespace notif_layout_test
}  // namespace tavilune::kit
