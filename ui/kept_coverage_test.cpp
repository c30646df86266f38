#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "ui/cairo_canvas.h"
#include "ui/kept_coverage.h"
#include "ui/stretched_coverage.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::ui {
namespace kept_coverage_test {
namespace {

using testing::largestDifference;

// A blurred rounded card's shadow, or a round badge's, as the canvas may
// paint it from what it kept, or (`fresh`) as its coverage layer makes it
// every time. The card's is painted from its two ends, kept apart
// (`StretchedCoverage`); the badge's, with no level sides, is kept whole.
struct Cast {
  Rect frame{80, 70, 120, 36};
  double alpha = 0.3;
  double radius = 3;
  bool round = false;
  Path outline() const {
    return round ? Path::ellipse(frame) : Path::continuousRoundedRect(frame, 10);
  }
  KeptCoverage& store() const {
    return round ? KeptCoverage::shared() : StretchedCoverage::keptEnds();
  }
  // What the store finds when the cast is painted from it: a card's two
  // ends, or a badge's whole coverage.
  int found() const { return round ? 1 : 2; }
  void on(CairoCanvas& c, bool fresh) const {
    const RGBA color = RGBA(0, 16, 48, alpha);
    const Path path = outline();
    if (fresh)
      c.Canvas::blurredFill(path, FillRule::NonZero, color, radius, path.bounds());
    else
      c.blurredFill(path, FillRule::NonZero, color, radius, path.bounds());
  }
};

bool inks(const CairoCanvas& c) {
  for (int y = 0; y < c.pixelHeight(); ++y)
    for (int x = 0; x < c.pixelWidth(); ++x)
      if (c.pixel(x, y).alpha > 0) return true;
  return false;
}

struct Change {
  std::string name;
  Cast cast;
  bool kept;  // painted from the first cast's blur
};

// The first cast is blurred and kept; each change below is drawn after it:
// the same outline moved by whole pixels is painted from it, anything the
// blur depends on is blurred anew; either way as the layer would draw it.
void checkChanges(double radius, bool round) {
  Cast first;
  first.radius = radius;
  first.round = round;
  auto changed = [&first](auto&& change) {
    Cast c = first;
    change(c);
    return c;
  };
  const Change changes[] = {
      {"the same", first, true},
      {"moved by whole pixels", changed([](Cast& c) { c.frame = c.frame.offset(7, -4.5); }), true},
      {"moved by a quarter pixel", changed([](Cast& c) { c.frame = c.frame.offset(0.125, 0); }),
       false},
      {"taller", changed([](Cast& c) { c.frame.height += 1; }), false},
      {"fainter", changed([](Cast& c) { c.alpha = 0.2; }), false},
      {"blurred further", changed([](Cast& c) { c.radius *= 1.5; }), false},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.name);
    KeptCoverage& kept = first.store();
    kept.clear();
    CairoCanvas warm({300, 200}, 2), drawn({300, 200}, 2), fresh({300, 200}, 2);
    first.on(warm, false);
    const auto hits = kept.hits();
    change.cast.on(drawn, false);
    EXPECT_EQ(kept.hits() - hits, change.kept ? first.found() : 0);
    change.cast.on(fresh, true);
    EXPECT_TRUE(inks(fresh));
    EXPECT_LE(largestDifference(drawn, fresh), 1);
  }
}

TEST(KeptCoverage, ANarrowBlurIsKeptByItsOutlineAlphaAndRadius) {
  for (const bool round : {false, true}) {
    SCOPED_TRACE(round ? "badge" : "card");
    checkChanges(1.5, round);
  }
}

// A wide blur is made shrunk and grown back: kept the same way.
TEST(KeptCoverage, AWideBlurIsKeptByItsOutlineAlphaAndRadius) {
  for (const bool round : {false, true}) {
    SCOPED_TRACE(round ? "badge" : "card");
    checkChanges(12, round);
  }
}

// A full-size blur is made under the clips: one whose edge crosses the blur
// would change the blurred picture, so none is kept or painted there; one
// holding the whole blur changes nothing. (A shrunk blur is made clear of
// the clips and only painted through them.)
TEST(KeptCoverage, AClipAcrossTheBlurKeepsNothing) {
  for (const bool round : {false, true}) {
    Cast cast;
    cast.radius = 1.5;
    cast.round = round;
    KeptCoverage& kept = cast.store();
    kept.clear();
    for (const double top : {66.0, 0.0}) {
      SCOPED_TRACE(std::string(round ? "badge, clip from " : "card, clip from ") +
                   std::to_string(top));
      const bool across = top > 0;
      CairoCanvas drawn({300, 200}, 2), fresh({300, 200}, 2);
      for (CairoCanvas* c : {&drawn, &fresh}) {
        c->save();
        c->clip(Path::rect({0, top, 300, 200 - top}), FillRule::NonZero);
      }
      const auto before = kept.keptBytes();
      cast.on(drawn, false);
      EXPECT_EQ(kept.keptBytes() > before, !across);
      cast.on(fresh, true);
      EXPECT_LE(largestDifference(drawn, fresh), 1);
    }
  }
}

// A blurred line is kept by its outline and its stroke: painted again from
// what was kept, the same as its coverage layer; a wider line or a fill of
// the same outline is blurred anew.
TEST(KeptCoverage, ABlurredLineIsKeptByItsOutlineAndStroke) {
  const RGBA color(0, 16, 48, 0.6);
  const Path bracket = [] {
    Path p;
    p.moveTo({40, 60});
    p.arcTo({40, 40}, {60, 40}, 6);
    p.lineTo({60, 40});
    return p;
  }();
  auto round = [](double width) {
    StrokeStyle s = StrokeStyle::ofWidth(width);
    s.cap = LineCap::Round;
    return s;
  };
  const Rect ink = bracket.bounds().inset(-3, -3);
  const struct {
    std::string name;
    double width;
    bool filled;
    bool kept;
  } cases[] = {
      {"the same", 3, false, true},
      {"wider", 4, false, false},
      {"its outline filled", 3, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    KeptCoverage& kept = KeptCoverage::shared();
    kept.clear();
    CairoCanvas warm({120, 100}, 2), drawn({120, 100}, 2), fresh({120, 100}, 2);
    warm.blurredStroke(bracket, color, round(3), 0.6, ink);
    const auto hits = kept.hits();
    if (c.filled) {
      drawn.blurredFill(bracket, FillRule::NonZero, color, 0.6, ink);
      fresh.Canvas::blurredFill(bracket, FillRule::NonZero, color, 0.6, ink);
    } else {
      drawn.blurredStroke(bracket, color, round(c.width), 0.6, ink);
      fresh.Canvas::blurredStroke(bracket, color, round(c.width), 0.6, ink);
    }
    EXPECT_EQ(kept.hits() - hits, c.kept ? 1 : 0);
    EXPECT_TRUE(inks(fresh));
    EXPECT_LE(largestDifference(drawn, fresh), 1);
  }
}

// Far off, the outline's curve points round differently in their last bits:
// the blur depends on nothing finer than the rasterizer's grid, and a shadow
// warmed in one place is painted from in another.
TEST(KeptCoverage, AnOutlineMovedFarByWholePixelsIsPaintedFromWhatWasKept) {
  for (const bool round : {false, true})
    for (const double radius : {1.5, 12.0}) {
      SCOPED_TRACE(std::string(round ? "badge, blur " : "card, blur ") + std::to_string(radius));
      Cast first;
      first.radius = radius;
      first.round = round;
      Cast far = first;
      far.frame = far.frame.offset(1000, 3);
      KeptCoverage& kept = first.store();
      kept.clear();
      const Size size{1300, 200};
      CairoCanvas warm(size, 2), drawn(size, 2), fresh(size, 2);
      first.on(warm, false);
      const auto hits = kept.hits();
      far.on(drawn, false);
      EXPECT_EQ(kept.hits() - hits, first.found());
      far.on(fresh, true);
      EXPECT_TRUE(inks(fresh));
      EXPECT_LE(largestDifference(drawn, fresh), 1);
    }
}

TEST(KeptCoverage, MovedIntoAnotherStoreItsPiecesKeepTheirPlacesAndOrderOfUse) {
  constexpr std::size_t kPiece = 64 * 32;
  KeptCoverage from;
  for (int i = 0; i < 3; ++i) {
    cairo_surface_t* piece = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 32);
    from.keep(std::to_string(i), {piece, i, 0});
    cairo_surface_destroy(piece);
  }
  cairo_surface_destroy(from.find("0").surface);  // now the most recently used
  KeptCoverage to(3 * kPiece), bounded(2 * kPiece);
  // What a store kept already stays as it is.
  cairo_surface_t* own = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 32);
  to.keep("2", {own, 9, 9});
  cairo_surface_destroy(own);
  from.moveInto(to);
  EXPECT_EQ(from.keptBytes(), 0u);
  EXPECT_EQ(to.keptBytes(), 3 * kPiece);
  for (const auto& [key, x] : {std::pair{"0", 0}, std::pair{"1", 1}, std::pair{"2", 9}}) {
    const KeptCoverage::Piece piece = to.find(key);
    ASSERT_NE(piece.surface, nullptr) << key;
    EXPECT_EQ(piece.x, x) << key;
    cairo_surface_destroy(piece.surface);
  }
  // Bound to two, the least recently used of the moved goes first.
  to.moveInto(bounded);
  EXPECT_EQ(bounded.find("0").surface, nullptr);
  for (const char* key : {"1", "2"}) {
    const KeptCoverage::Piece piece = bounded.find(key);
    EXPECT_NE(piece.surface, nullptr) << key;
    cairo_surface_destroy(piece.surface);
  }
}

TEST(KeptCoverage, KeepsNoMoreThanItsBound) {
  KeptCoverage cache(64 * 64);
  cairo_surface_t* pieces[3];
  for (int i = 0; i < 3; ++i) {
    pieces[i] = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 32);
    cache.keep(std::to_string(i), {pieces[i], 0, 0});
    cairo_surface_destroy(pieces[i]);
  }
  EXPECT_EQ(cache.keptBytes(), 64u * 64u);
  EXPECT_EQ(cache.find("0").surface, nullptr);  // the least recently used went first
  const KeptCoverage::Piece last = cache.find("2");
  EXPECT_EQ(last.surface, pieces[2]);
  cairo_surface_destroy(last.surface);
}

// `keep` leaves what is kept under a key; `keepInstead` puts the new piece
// in its place, its bytes counted in place of the old one's.
TEST(KeptCoverage, KeepsAPieceInsteadOfTheOneUnderItsKey) {
  KeptCoverage cache;
  cairo_surface_t* first = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 32);
  cairo_surface_t* larger = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 48);
  cache.keep("card", {first, 0, 0});
  cache.keep("card", {larger, 0, 0});
  KeptCoverage::Piece found = cache.find("card");
  EXPECT_EQ(found.surface, first);
  cairo_surface_destroy(found.surface);
  cache.keepInstead("card", {larger, 3, 4});
  found = cache.find("card");
  EXPECT_EQ(found.surface, larger);
  EXPECT_EQ(found.x, 3);
  EXPECT_EQ(cache.keptBytes(), 64u * 48u);
  EXPECT_EQ(cairo_surface_get_reference_count(first), 1u);
  cairo_surface_destroy(found.surface);
  cairo_surface_destroy(first);
  cairo_surface_destroy(larger);
}

TEST(KeptCoverage, ForgetsOnlyThePiecesUnderAPrefix) {
  constexpr std::size_t kPiece = 64 * 32;
  KeptCoverage cache;
  for (const char* key : {"card#1|a", "card#1|b", "card#12|a", "card#2|a"}) {
    cairo_surface_t* piece = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 32);
    cache.keep(key, {piece, 0, 0});
    cairo_surface_destroy(piece);
  }
  cache.forgetStartingWith("card#1|");
  EXPECT_EQ(cache.keptBytes(), 2 * kPiece);
  for (const auto& [key, kept] : {std::pair{"card#1|a", false}, std::pair{"card#1|b", false},
                                  std::pair{"card#12|a", true}, std::pair{"card#2|a", true}}) {
    const KeptCoverage::Piece piece = cache.find(key);
    EXPECT_EQ(piece.surface != nullptr, kept) << key;
    if (piece.surface) cairo_surface_destroy(piece.surface);
  }
}

TEST(KeptCoverage, KeepsWhatAPictureDrawnOnceMakesForThatPictureAlone) {
  KeptCoverage kept;
  KeptCoverage notKept(KeptCoverage::kDefaultByteLimit, KeptCoverage::InOnePicture::notKept);
  cairo_surface_t* before = cairo_image_surface_create(CAIRO_FORMAT_A8, 16, 16);
  kept.keep("before", {before, 0, 0});
  cairo_surface_destroy(before);
  {
    const KeptCoverage::ForOnePicture picture;
    cairo_surface_t* piece = cairo_image_surface_create(CAIRO_FORMAT_A8, 64, 32);
    kept.keep("made", {piece, 0, 0});
    notKept.keep("made", {piece, 0, 0});
    const KeptCoverage::Piece again = kept.find("made");
    EXPECT_EQ(again.surface, piece);
    cairo_surface_destroy(again.surface);
    EXPECT_EQ(notKept.find("made").surface, nullptr);
    // What the store held before is painted from as ever.
    const KeptCoverage::Piece held = kept.find("before");
    EXPECT_NE(held.surface, nullptr);
    cairo_surface_destroy(held.surface);
    cairo_surface_destroy(piece);
  }
  EXPECT_EQ(kept.find("made").surface, nullptr);
  EXPECT_EQ(kept.keptBytes(), 16u * 16u);
  EXPECT_EQ(notKept.keptBytes(), 0u);
}

}  // namespace
}  // namespace kept_coverage_test
}  // namespace tavilune::ui
