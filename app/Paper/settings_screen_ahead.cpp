#include "app/Paper/settings_screen_ahead.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "paper/Controls/wordless_id.h"
#include "paper/Theme/paper.h"
#include "ui/cairo_canvas.h"
#include "ui/drawing_warm_up.h"
#include "ui/picture_warm_up.h"
#include "ui/render.h"

namespace tavilune::app {

namespace {

// Under the size from which the picture pool cuts pictures from the memory
// it prepared for the windows' first frames, and small enough that a band
// crossing the screen's busiest rows (a group's edge, its fields' frames,
// their words) draws within a turn.
constexpr double kMostBandBytes = 120 * 1024;
constexpr double kBytesPerPixel = 4;
constexpr double kLeastBand = 8;

// Whether drawing `n` asks nothing of the font map nor of another object
// the main thread uses: no words, no picture, no hosted view.
bool drawsOnAnyThread(const ui::LaidOut& n) {
  const auto& kind = n.node->kind;
  if (std::holds_alternative<ui::node::Text>(kind) || std::holds_alternative<ui::node::ImageView>(kind) ||
      std::holds_alternative<ui::node::Hosted>(kind))
    return false;
  return std::all_of(n.children.begin(), n.children.end(), drawsOnAnyThread);
}

// What a wordless piece's drawing reads of its environment, and nothing the
// main thread owns (a picture library, a view factory, callbacks), so no such
// thing is let go of on the warm-up's thread.
void keepWhatIsDrawn(ui::LaidOut& n) {
  ui::Environment drawn;
  drawn.colorScheme = n.env.colorScheme;
  drawn.reduceMotion = n.env.reduceMotion;
  drawn.reduceTransparency = n.env.reduceTransparency;
  drawn.isEnabled = n.env.isEnabled;
  drawn.foreground = n.env.foreground;
  drawn.set<paper::PaperKey>(paper::paperOf(n.env));
  n.env = std::move(drawn);
  for (ui::LaidOut& child : n.children) keepWhatIsDrawn(child);
}

// The wordless pieces of `tree`, copied, outermost only.
void collectWordless(const ui::LaidOut& tree, std::vector<ui::LaidOut>& into) {
  static const std::string suffix = std::string("/#") + paper::kWordlessId;
  const std::string& id = tree.identity;
  if (id.size() >= suffix.size() && id.compare(id.size() - suffix.size(), suffix.size(), suffix) == 0 &&
      drawsOnAnyThread(tree)) {
    keepWhatIsDrawn(into.emplace_back(tree));
    return;
  }
  for (const ui::LaidOut& child : tree.children) collectWordless(child, into);
}

}  // namespace

SettingsScreenAhead::SettingsScreenAhead(Needs needs, std::unique_ptr<SettingsWindowController> screen)
    : needs_(needs), screen_(std::move(screen)) {}

double SettingsScreenAhead::bandHeight(double width, double scale) {
  const double rows = kMostBandBytes / (kBytesPerPixel * std::max(1.0, std::ceil(width * scale)));
  // Whole points, so each band's drawing falls on the same device pixels.
  return std::max(kLeastBand, std::floor(rows / scale));
}

void SettingsScreenAhead::start() { postNext(); }

void SettingsScreenAhead::postNext() {
  needs_.executor.main().post(callbacks_.bind([this] {
    if (step()) postNext();
  }));
}

std::optional<SettingsScreenAhead::PassEnd> SettingsScreenAhead::nextPart(
    const std::function<ui::LayoutInParts()>& resolve, std::optional<ui::Size> at) {
  if (!pass_) {
    pass_.emplace(resolve());
    passMeasured_ = false;
    return std::nullopt;
  }
  if (!passMeasured_) {
    passMeasured_ = true;
    if (at) {
      (void)pass_->measure({at->width, at->height});
      return std::nullopt;
    }
    const ui::Size size = SettingsWindowController::measureAhead(*pass_);
    pass_.reset();
    return PassEnd{size, std::nullopt};
  }
  PassEnd end{*at, pass_->place(*at)};
  pass_.reset();
  return end;
}

bool SettingsScreenAhead::measureWords() {
  if (words_ == Words::kept) return false;
  const ui::TextMeasurer& measurer = screen_->measurer();
  if (!gathered_) {
    // A pass gathers what the measuring asks, later turns measure it. The
    // wraps' widths come from the runs' advances, so the runs come first,
    // gathered over a stand-in, then the wraps over the runs measured, again
    // while the wraps measured lead the measuring to wraps at other widths.
    // A gathering that asks no new wrap measured the screen as it opens;
    // then the same for the layout at that size.
    if (!pass_) {
      if (words_ == Words::runs)
        texts_.emplace(standIn_, false);
      else if (!texts_)
        texts_.emplace(measurer, true);
      else
        texts_->askAgain();
    }
    const bool layout = words_ == Words::laidOutWraps;
    const std::optional<PassEnd> end =
        nextPart([this] { return screen_->resolveAhead(*texts_); }, layout ? size_ : std::nullopt);
    if (!end) return true;
    gathered_ = true;
    if (layout) {
      if (texts_->newWraps() == 0) {
        texts_.reset();
        words_ = Words::kept;
      }
    } else if (words_ == Words::wraps && texts_->newWraps() == 0) {
      // Every answer was the measurer's own.
      size_ = end->size;
      words_ = Words::laidOutWraps;
      wrapRounds_ = 0;
      gathered_ = false;
    }
  } else if (!texts_->measureSome(measurer, screen_->clock(), measuringBudget)) {
    gathered_ = false;
    if (words_ == Words::runs) {
      texts_.reset();
      words_ = Words::wraps;
    } else if (++wrapRounds_ == kMostWrapRounds) {
      texts_.reset();
      words_ = Words::kept;
    }
  }
  return true;
}

bool SettingsScreenAhead::step() {
  if (!warmed_) {
    warmed_ = true;
    screen_->warmLayoutAhead(standIn_);
    return true;
  }
  if (measureWords()) return true;
  if (!size_) {
    if (const auto end = nextPart([this] { return screen_->resolveAhead(screen_->measurer()); }, std::nullopt))
      size_ = end->size;
    return true;
  }
  if (!laidOut_) {
    std::optional<PassEnd> end = nextPart([this] { return screen_->resolveAhead(); }, size_);
    if (!end) return true;
    laidOut_ = true;
    tree_ = std::move(end->tree);
    const double height = bandHeight(size_->width, needs_.scale);
    bands_ = static_cast<int>(std::ceil(size_->height / height));
    // The wordless pieces' bands last: by then they are drawn on the other thread.
    const std::vector<int> last = drawWordlessAhead(height);
    for (int band = 0; band < bands_; ++band)
      if (!std::binary_search(last.begin(), last.end(), band)) order_.push_back(band);
    order_.insert(order_.end(), last.begin(), last.end());
  } else if (tree_) {
    drawBand(order_[band_++]);
  }
  if (band_ < bands_) return true;
  tree_.reset();
  return false;
}

std::vector<int> SettingsScreenAhead::drawWordlessAhead(double height) {
  auto pieces = std::make_shared<std::vector<ui::LaidOut>>();
  collectWordless(*tree_, *pieces);
  std::vector<int> bands;
  for (int band = 0; band < bands_; ++band) {
    const ui::Rect across{0, band * height, size_->width, height};
    if (std::any_of(pieces->begin(), pieces->end(),
                    [&](const ui::LaidOut& piece) { return !piece.frame.intersection(across).isNull(); }))
      bands.push_back(band);
  }
  if (bands.empty()) return bands;
  // A canvas a band, as the band's own: a blur's kept coverage is keyed by
  // where it falls on its canvas. One drawing for all, so each kept picture
  // is made once.
  ui::PictureWarmUp::draw(ui::DrawingWarmUp::steps(
      {[pieces, bands, size = ui::Size{size_->width, height}, scale = needs_.scale] {
        for (const int band : bands) {
          ui::CairoCanvas canvas(size, scale);
          canvas.concat(ui::Affine::translation(0, -band * size.height));
          for (const ui::LaidOut& piece : *pieces) ui::draw(piece, canvas);
        }
      }}));
  return bands;
}

void SettingsScreenAhead::drawBand(int band) {
  const double height = bandHeight(size_->width, needs_.scale);
  ui::CairoCanvas canvas({size_->width, height}, needs_.scale, text_);
  canvas.concat(ui::Affine::translation(0, -band * height));
  ui::draw(*tree_, canvas);
}

}  // namespace tavilune::app
