#include "app/Paper/settings_screen_ahead.h"

#include <algorithm>
#include <cmath>

#include "ui/cairo_canvas.h"
#include "ui/render.h"

namespace tavilune::app {

namespace {

// Under the size from which the picture pool cuts pictures from the memory
// it prepared for the windows' first frames.
constexpr double kMostBandBytes = 240 * 1024;
constexpr double kBytesPerPixel = 4;
constexpr double kLeastBand = 8;

}  // namespace

SettingsScreenAhead::SettingsScreenAhead(Needs needs, std::unique_ptr<SettingsWindowController> screen)
    : needs_(needs), screen_(std::move(screen)) {}

double SettingsScreenAhead::bandHeight(double width, double scale) {
  const double rows = kMostBandBytes / (kBytesPerPixel * std::max(1.0, std::ceil(width * scale)));
  // Whole points, so each band's drawing falls on the same device pixels.
  return std::max(kLeastBand, std::floor(rows / scale));
}

void SettingsScreenAhead::start() {
  if (step()) postNext();
}

void SettingsScreenAhead::postNext() {
  needs_.executor.main().post(callbacks_.bind([this] {
    if (step()) postNext();
  }));
}

bool SettingsScreenAhead::measureWords() {
  if (words_ == Words::kept) return false;
  const ui::TextMeasurer& measurer = screen_->measurer();
  if (!texts_) {
    // A turn gathers what the measuring asks, later turns measure it. The
    // wraps' widths come from the runs' advances, so the runs come first,
    // gathered over a stand-in, then the wraps over the runs measured.
    const bool wraps = words_ == Words::wraps;
    texts_.emplace(wraps ? static_cast<const ui::TextMeasurer&>(measurer) : standIn_, wraps);
    (void)screen_->measureAhead(*texts_);
  } else if (!texts_->measureSome(measurer, screen_->clock(), measuringBudget)) {
    texts_.reset();
    words_ = words_ == Words::runs ? Words::wraps : Words::kept;
  }
  return true;
}

bool SettingsScreenAhead::step() {
  if (measureWords()) return true;
  if (!size_) {
    size_ = screen_->measureAhead();
    return true;
  }
  if (!laidOut_) {
    laidOut_ = true;
    tree_ = screen_->layOutAhead(*size_);
    bands_ = static_cast<int>(std::ceil(size_->height / bandHeight(size_->width, needs_.scale)));
  } else if (tree_) {
    drawBand(band_++);
  }
  if (band_ < bands_) return true;
  tree_.reset();
  return false;
}

void SettingsScreenAhead::drawBand(int band) {
  const double height = bandHeight(size_->width, needs_.scale);
  ui::CairoCanvas canvas({size_->width, height}, needs_.scale, text_);
  canvas.concat(ui::Affine::translation(0, -band * height));
  ui::draw(*tree_, canvas);
}

}  // namespace tavilune::app
