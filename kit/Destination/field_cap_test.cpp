// What a cap shows on each face, and where a pressed one sits.
#include "kit/Destination/field_cap.h"

#include <gtest/gtest.h>

#include "kit/Destination/form_tokens.h"
#include "kit/Interface/tokens.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace {

using Op = ui::RecordingCanvas::Op;

// Lays the cap out in a 22 by 22 box and records the drawing calls, so the tests can read texts,
// strokes and fills without a real screen or font.
ui::RecordingCanvas drawn(const FieldCap& cap) {
  ui::FakeTextMeasurer measurer;
  ui::RecordingCanvas canvas;
  ui::draw(ui::layout(ui::view(cap), {}, {22, 22}, measurer), canvas);
  return canvas;
}

// Each row names the one legend expected, as a text or as a glyph known by its line width. Rows
// with neither expect a blank cap, and their ink is not read.
TEST(FieldCap, EachFaceShowsItsLegendInItsInk) {
  const FormTokens& form = FormTokens::light();
  const double sign = FormMetrics::spec().capSignLine;
  const struct {
    const char* name;
    FieldCap cap;
    std::optional<std::string> text;  // the number drawn, if any
    std::optional<double> glyphLine;  // the glyph's line width, if one is drawn
    ui::RGBA ink;
  } rows[] = {
      {"a checked down cap shows the check, whatever its legend", FieldCap(FieldCap::Down{true}, FormMark::Number{7}, FormMetrics::spec()),
       std::nullopt, sign + 0.2, form.downOk},
      {"a down cap shows its number", FieldCap(FieldCap::Down{false}, FormMark::Number{7}, FormMetrics::spec()), "7",
       std::nullopt, form.downInk},
      {"a raised cap shows its kind", FieldCap(FieldCap::Up{}, FormMark::Kind{ItemKind::email}, FormMetrics::spec()),
       std::nullopt, sign, Tokens::light().cap.sign},
      {"a several-digit number keeps every digit", FieldCap(FieldCap::Up{}, FormMark::Number{1234}, FormMetrics::spec()),
       "1234", std::nullopt, Tokens::light().cap.sign},
      {"a hollow cap shows no legend", FieldCap(FieldCap::Hollow{}, FormMark::Number{7}, FormMetrics::spec()),
       std::nullopt, std::nullopt, {}},
      {"no legend leaves a raised cap blank", FieldCap(FieldCap::Up{}, FormMark::NoLegend{}, FormMetrics::spec()),
       std::nullopt, std::nullopt, {}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    const auto canvas = drawn(row.cap);
    const auto texts = canvas.entries(Op::Text);
    // Stops the test when the count is wrong, so the lookup of texts[0] below stays within the
    // list.
    ASSERT_EQ(texts.size(), row.text ? 1u : 0u);
    if (row.text) {
      EXPECT_EQ(texts[0].text, *row.text);
      EXPECT_EQ(texts[0].attributed.runs.at(0).color, row.ink);
    }
    std::vector<ui::RecordingCanvas::Entry> glyphs;
    // A recorded stroke doesn't say which glyph it belongs to, so the legend is picked out by
    // width: the plain sign line for a kind, 0.2 more for the check. Exact comparison holds
    // because the cap computes its widths with the same expressions. Strokes of other widths are
    // passed over.
    for (const auto& s : canvas.entries(Op::Stroke))
      if (s.stroke.width == sign || s.stroke.width == sign + 0.2) glyphs.push_back(s);
    ASSERT_EQ(glyphs.size(), row.glyphLine ? 1u : 0u);
    if (row.glyphLine) {
      EXPECT_DOUBLE_EQ(glyphs[0].stroke.width, *row.glyphLine);
      EXPECT_EQ(glyphs[0].color, row.ink);
    }
  }
}

// A pressed key is lower than a raised one, on the same bottom line.
TEST(FieldCap, APressedCapSitsLowInItsBox) {
  // Finds a face by its colour: the bounds of the first plain fill in that colour, or the null
  // rectangle if there is none. Paints of another type are skipped before std::get could throw on
  // them. The caps carry no legend, so just the face is drawn.
  auto faceBounds = [](FieldCap::Face face, ui::RGBA color) {
    for (const auto& f : drawn(FieldCap(face, FormMark::NoLegend{}, FormMetrics::spec())).entries(Op::Fill))
      if (std::holds_alternative<ui::RGBA>(f.paint) && std::get<ui::RGBA>(f.paint) == color) return f.bounds;
    return ui::Rect::null();
  };
  const ui::Rect down = faceBounds(FieldCap::Down{false}, FormTokens::light().downFace);
  // 22 times 0.9 is 19.8, and with the bottom edge at 22 the pressed face starts 2.2 below the top
  // of the box.
  EXPECT_NEAR(down.height, 22 * 0.9, 1e-9);
  EXPECT_NEAR(down.maxY(), 22, 1e-9);
  // The skirt is measured, not the face colour, because it fills the cap's whole outline while the
  // face on it is inset by the hairline and the lip.
  const ui::Rect up = faceBounds(FieldCap::Up{}, Tokens::light().cap.skirt);
  EXPECT_NEAR(up.height, 22, 1e-9);
}

}  // namespace
}  // namespace tavilune::kit
