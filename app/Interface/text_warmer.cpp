#include "app/Interface/text_warmer.h"

#include <algorithm>
#include <chrono>
#include <set>
#include <utility>

#include "kit/Interface/pile_metrics.h"

namespace tavilune::app {

namespace {

// How often the main thread hands the font map back to the warm-up, which
// its next text takes over again, and looks whether the warm-up has ended.
constexpr auto kTurnInterval = std::chrono::milliseconds(100);
constexpr auto kTurnLeeway = std::chrono::milliseconds(50);

}  // namespace

void TextWarmer::begin(const platform::Screens& screens) { ui::TextWarmUp::begin(plan(scalesIn(screens))); }

TextWarmer::TextWarmer(Needs needs) : executor_(needs.executor) {
  begin(needs.screens);
  warms_ = ui::TextWarmUp::stepsDone() > 0 || !ui::TextWarmUp::planDone();
  if (ui::TextWarmUp::ended()) return;
  turns_ = executor_.main().startRepeatingTimer(kTurnInterval, [this] { turn(); }, kTurnLeeway);
}

TextWarmer::~TextWarmer() {
  // The warm-up pauses for good: its steps read what the process lets go as
  // it ends, and the thread is joined only then.
  ui::TextWarmUp::takeOver();
}

void TextWarmer::whenWarm(std::function<void()> then) {
  if (!warms_) return;
  if (ui::TextWarmUp::ended() && ui::TextWarmUp::planDone()) {
    executor_.main().post(std::move(then));
    return;
  }
  then_ = std::move(then);
}

void TextWarmer::turn() {
  // Between two turns the main thread has nothing of the font map in use.
  // A warm-up that stays paused leaves the rest to whoever draws with it.
  if (ui::TextWarmUp::handBack()) return;
  // What of the plan a take-over left to this thread, a step a turn.
  if (ui::TextWarmUp::warmOneMore()) return;
  turns_.invalidate();
  if (then_) std::exchange(then_, nullptr)();
}

std::vector<double> TextWarmer::scalesIn(const platform::Screens& screens) {
  const auto displays = screens.activeDisplays();
  if (!displays || displays->empty()) return {1, 2};
  std::vector<double> scales;
  for (const platform::Display& display : *displays) scales.push_back(std::max(1.0, display.backingScale));
  std::sort(scales.begin(), scales.end());
  scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
  return scales;
}

ui::TextWarmUp::Plan TextWarmer::plan(std::vector<double> scales) {
  using ui::FontWeight;
  const kit::PileMetrics::TypeSizes type = kit::PileMetrics::standard().type;
  // The pile's and bar's sizes, then the settings windows' own.
  std::vector<double> sizes{type.value, type.reason, type.count,  type.number, type.range,
                            type.pill,  type.more,   type.moreWords, type.source, type.action,
                            type.cardSentence, type.find, type.found, type.seat, type.seatWide,
                            13, 12, 11, 10.5, 22};
  // A card's value line takes a size of its own at each place of the pile.
  const auto& places = kit::PileMetrics::standard().places.typeSizes;
  sizes.insert(sizes.end(), places.begin(), places.end());
  std::sort(sizes.begin(), sizes.end());
  sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
  ui::TextWarmUp::Plan plan;
  plan.scales = std::move(scales);
  // The sizes the person meets first, the bar's, first.
  const auto barSizesEnd =
      std::stable_partition(sizes.begin(), sizes.end(), [&](double s) { return s == type.value || s == type.reason; });
  // Glyphs are drawn ahead for the fonts of the first frames only: the bar's
  // words, count and reason (the settings window's too), the cards' values
  // at each place, their numbers and the lid's count and words.
  std::set<std::pair<double, FontWeight>> firstFrames{
      {type.value, FontWeight::Regular}, {type.value, FontWeight::Medium}, {type.value, FontWeight::Semibold},
      {type.count, FontWeight::Semibold}, {type.reason, FontWeight::Regular}, {type.number, FontWeight::Semibold},
      {type.more, FontWeight::Semibold}, {type.moreWords, FontWeight::Regular}};
  for (const double size : places) firstFrames.insert({size, FontWeight::Regular});
  const auto font = [&](double size, FontWeight weight, bool tabularDigits) {
    plan.fonts.push_back({.size = size,
                          .weight = weight,
                          .tabularDigits = tabularDigits,
                          .drawn = firstFrames.count({size, weight}) > 0});
  };
  for (const double size : sizes) {
    for (const FontWeight weight : {FontWeight::Regular, FontWeight::Medium, FontWeight::Semibold})
      font(size, weight, false);
  }
  // The bar's sizes in each weight: its first layouts measure them.
  plan.leadingFonts = 3 * static_cast<std::size_t>(barSizesEnd - sizes.begin());
  // Counts and numbers take tabular digits.
  for (const double size : {type.count, type.number}) font(size, FontWeight::Semibold, true);
  return plan;
}

}  // namespace tavilune::app
