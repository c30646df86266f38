// A PNG of a picture drawn a band of rows at a time, so no picture of the
// whole is ever held: the bytes Cairo's own writer gives for the whole
// picture, drawn at once.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/cairo_canvas.h"

namespace tavilune::ui {

// `draw` draws the whole picture of `size` points at `scale`, each time into
// a canvas of at most `bandRows` of its rows (`CairoCanvas::Rows`); empty
// when the encoder fails.
std::vector<std::uint8_t> bandedPng(Size size, double scale, const std::function<void(CairoCanvas&)>& draw,
                                    int bandRows = CairoCanvas::kBandRows);

}  // namespace tavilune::ui
