#include "ui/text_warm_up.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>

#include "ui/color.h"
#include "ui/pango_text.h"

namespace tavilune::ui {

namespace {

// Every printable ASCII character, and the symbols the bar's chords and cut
// texts show, which come from the fallback font.
constexpr const char* kWarmUpSample =
    " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`"
    "abcdefghijklmnopqrstuvwxyz{|}~ \u2318\u21e7\u2325\u2303\u238b\u21a9\u2026\u2013\u2014\u2019\u201c\u201d\u2022";

// The warm-up's one state in the process. A step runs under `step`, which
// whoever takes the font map over takes too, so the map is never used by
// two threads at once; the thread waits while the map is taken over.
struct WarmUp {
  std::mutex step;
  std::atomic<bool> takenOver{false};
  // A thread waits to take the map over: the warm-up lets it have the lock
  // after the step under way. A mutex gives no turn to a waiter, so without
  // this the thread would take it back for every step of its plan.
  std::atomic<int> wanted{0};
  // The thread that took the map over; only it hands the map back, and
  // never once a second thread has used the map too.
  std::atomic<std::thread::id> holder{};
  std::atomic<bool> usedByTwo{false};
  std::atomic<bool> started{false};
  std::vector<std::function<void()>> plan;  // under `step`
  std::size_t next = 0;                    // under `step`
  // Where the drawings begin: the thread runs none once the map was taken
  // over, since the frames' thread then draws too; they are left to it.
  std::size_t firstDrawing = 0;  // under `step`
  bool everTakenOver = false;    // under `step`
  bool ending = false;                     // under `step`
  std::atomic<int> done{0};
  std::atomic<int> planned{0};
  // Fontconfig's start and the leading fonts' loads.
  std::atomic<int> leadSteps{0};
  std::atomic<bool> threadEnded{false};
  std::condition_variable changed;
  std::thread thread;

  ~WarmUp() {
    // Leaving the process waits for the step under way, no more.
    {
      std::lock_guard lock(step);
      ending = true;
    }
    changed.notify_all();
    if (thread.joinable()) thread.join();
  }
};

WarmUp& warmUp() {
  static WarmUp state;
  return state;
}

AttributedText warmUpSampleIn(const TextWarmUp::Font& font) {
  return AttributedText({TextRun(kWarmUpSample, font.size, font.weight, font.tabularDigits)});
}

// Loads the font and shapes the sample as measuring does.
void measureSample(const TextWarmUp::Font& font) {
  PangoContext* context = newTextContext();
  PangoLayout* layout = newTextLayout(context, warmUpSampleIn(font), RGBA(0, 0, 0, 1));
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  g_object_unref(layout);
  g_object_unref(context);
}

// Draws the sample at the scale, which rasterises its glyphs and keeps them
// for that scale.
void drawSample(const TextWarmUp::Font& font, double scale) {
  PangoContext* context = newTextContext();
  PangoLayout* layout = newTextLayout(context, warmUpSampleIn(font), RGBA(0, 0, 0, 1));
  PangoRectangle logical;
  pango_layout_get_extents(layout, nullptr, &logical);
  const double width = logical.width / static_cast<double>(PANGO_SCALE);
  const double height = logical.height / static_cast<double>(PANGO_SCALE);
  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(std::ceil(width * scale)) + 2,
                                 static_cast<int>(std::ceil(height * scale)) + 2);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, scale, scale);
  pango_cairo_update_context(cr, context);
  pango_layout_context_changed(layout);
  pango_cairo_show_layout(cr, layout);
  g_object_unref(layout);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  g_object_unref(context);
}

std::vector<std::function<void()>> stepsOf(const TextWarmUp::Plan& plan) {
  std::vector<std::function<void()>> steps;
  steps.emplace_back([] {
    FcInit();
    (void)graphemes(kWarmUpSample);
  });
  const std::size_t leading = std::min(plan.leadingFonts, plan.fonts.size());
  for (std::size_t i = 0; i < leading; ++i) steps.emplace_back([font = plan.fonts[i]] { measureSample(font); });
  for (std::size_t i = 0; i < plan.fonts.size(); ++i) {
    const TextWarmUp::Font& font = plan.fonts[i];
    if (i >= leading) steps.emplace_back([font] { measureSample(font); });
    if (!font.drawn) continue;
    for (const double scale : plan.scales) steps.emplace_back([font, scale] { drawSample(font, scale); });
  }
  steps.insert(steps.end(), plan.drawings.begin(), plan.drawings.end());
  return steps;
}

// Whether this thread runs a step, which holds the font map already.
thread_local bool inStep = false;

// One step under the lock; false when none is left to take.
bool runNextStep(WarmUp& state) {
  if (state.next >= state.plan.size()) return false;
  inStep = true;
  state.plan[state.next++]();
  inStep = false;
  state.done.fetch_add(1);
  return true;
}

void warmOnThread() {
  WarmUp& state = warmUp();
  std::unique_lock lock(state.step);
  for (;;) {
    state.changed.wait(lock, [&] { return state.ending || (!state.takenOver.load() && state.wanted.load() == 0); });
    if (state.ending || (state.everTakenOver && state.next >= state.firstDrawing) || !runNextStep(state)) break;
  }
  state.threadEnded.store(true);
  state.changed.notify_all();
}

}  // namespace

void TextWarmUp::begin(Plan plan) {
  WarmUp& state = warmUp();
  // Without the lock once begun: the thread holds it through its steps.
  if (state.started.load()) return;
  std::lock_guard lock(state.step);
  if (state.started.load() || state.takenOver.load()) return;
  state.plan = stepsOf(plan);
  state.firstDrawing = state.plan.size() - plan.drawings.size();
  state.planned.store(static_cast<int>(state.plan.size()));
  state.leadSteps.store(1 + static_cast<int>(std::min(plan.leadingFonts, plan.fonts.size())));
  state.started.store(true);
  state.thread = std::thread(warmOnThread);
}

namespace {

void noteUser(WarmUp& state) {
  if (state.holder.load() != std::this_thread::get_id()) state.usedByTwo.store(true);
}

// This thread asked the warm-up to pause (`tryTakeOver`) and has not had the
// map since: the warm-up stays paused while any ask stands.
thread_local bool askedToPause = false;

// Under `step`: the calling thread has the map from now.
void tookOver(WarmUp& state) {
  if (!state.takenOver.load()) {
    state.holder.store(std::this_thread::get_id());
    state.everTakenOver = true;
    state.takenOver.store(true, std::memory_order_release);
  } else {
    noteUser(state);
  }
  if (std::exchange(askedToPause, false)) state.wanted.fetch_sub(1);
}

}  // namespace

void TextWarmUp::takeOver() {
  WarmUp& state = warmUp();
  if (inStep) return;
  if (state.takenOver.load(std::memory_order_acquire) && !askedToPause) {
    noteUser(state);
    return;
  }
  state.wanted.fetch_add(1);
  {
    std::lock_guard lock(state.step);
    tookOver(state);
  }
  state.wanted.fetch_sub(1);
}

bool TextWarmUp::tryTakeOver() {
  WarmUp& state = warmUp();
  if (inStep) return true;
  if (state.takenOver.load(std::memory_order_acquire) && !askedToPause) {
    noteUser(state);
    return true;
  }
  std::unique_lock lock(state.step, std::try_to_lock);
  if (!lock.owns_lock()) {
    if (!std::exchange(askedToPause, true)) state.wanted.fetch_add(1);
    return false;
  }
  tookOver(state);
  return true;
}

bool TextWarmUp::handBack() {
  WarmUp& state = warmUp();
  if (ended() || state.usedByTwo.load()) return false;
  if (!state.takenOver.load(std::memory_order_acquire)) return true;
  if (state.holder.load() != std::this_thread::get_id()) return false;
  {
    std::lock_guard lock(state.step);
    state.takenOver.store(false, std::memory_order_release);
  }
  state.changed.notify_all();
  return true;
}

bool TextWarmUp::warmOneMore() {
  WarmUp& state = warmUp();
  if (!state.started.load() || !state.threadEnded.load() || inStep) return false;
  std::lock_guard lock(state.step);
  return runNextStep(state);
}

bool TextWarmUp::ended() {
  // Without the lock: the thread holds it through a font's load.
  const WarmUp& state = warmUp();
  return !state.started.load() || state.threadEnded.load();
}

void TextWarmUp::waitForThread() {
  (void)handBack();
  WarmUp& state = warmUp();
  std::unique_lock lock(state.step);
  state.changed.wait(lock, [&] { return !state.started.load() || state.threadEnded.load(); });
}

int TextWarmUp::stepsDone() { return warmUp().done.load(); }

bool TextWarmUp::leadLoaded() {
  const WarmUp& state = warmUp();
  return !state.started.load() || state.done.load() >= state.leadSteps.load();
}

bool TextWarmUp::planDone() {
  const WarmUp& state = warmUp();
  return state.done.load() >= state.planned.load();
}

}  // namespace tavilune::ui
