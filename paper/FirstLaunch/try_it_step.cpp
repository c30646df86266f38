/*
 * Builds the try-it page from the published state: a stage with the two cards on top, then the
 * headline, the lede, three task rows and one button. The counts of copies and pastes and the Flow
 * switch decide each row's mark, the lede and which button is offered. Nothing is stored here;
 * controls send intents or replace Local, and the page has to be built again to show the result.
 * The small functions for wording, movement and highlighting depend only on their arguments, and
 * the cards use two of them.
 */
#include "paper/FirstLaunch/try_it_step.h"

#include <algorithm>

#include "paper/Controls/form.h"
#include "paper/Controls/key_cap.h"
#include "paper/Controls/stage.h"
#include "paper/Controls/switches.h"
#include "paper/FirstLaunch/page_pieces.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/Theme/p_text.h"

namespace tavilune::paper {

namespace {

using ui::FontWeight;
using Mode = StepMark::Mode;
namespace I = FirstLaunchIntents;

constexpr const char* kQueueLede =
    "Flow is Tavilune’s queue: while it is on, each copy joins it. The bar at the bottom of the screen answers "
    "each step.";

// "1 of 2" in the soft ink.
struct HalfWay {
  ui::Node body(const ui::Environment& env) const {
    return PlainText("1 of 2", 11, FontWeight::Regular, paperOf(env).softInk());
  }
  bool operator==(const HalfWay&) const { return true; }
};

// The label tells a screen reader when the task is done, which the mark shows to the eye, and
// Contain keeps the switch or key inside reachable on its own. When "1 of 2" is shown, the control
// gets two more points of space before it.
ui::Node taskRow(int number, Mode mode, std::string text, bool halfWay, ui::Node control) {
  std::vector<ui::Node> items{ui::view(StepMark{number, mode}),
                              Spread(StepText(text, 13, FontWeight::Medium, 16, PaperTone::label()))};
  if (halfWay) items.push_back(ui::view(HalfWay{}));
  items.push_back(control.padding({0, halfWay ? 2.0 : 0.0, 0, 0}));
  ui::AccessibilityInfo info;
  info.element = ui::AccessibilityChildren::Contain;
  info.label = mode == Mode::done ? text + ", done" : text;
  return ui::HStack(std::move(items), 10)
      .padding({0, 12, 0, 14})
      .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, std::nullopt, 40, std::nullopt, std::nullopt,
                                 ui::Alignment::center()})
      .fixedSize(false, true)
      .accessibility(info);
}

ui::Node taskKey(std::string label) { return ui::view(HollowKey{std::move(label), 22, 34, 11.5, 0.02, false, false}); }

}  // namespace

// The result is held to 0 and 1, the two sample lines. Down from nothing gives -1 + 1 = 0, from 0
// gives 1, and from 1 gives min(2, 1) = 1. The bound is written out here, so a change in the
// number of lines has to be made here too.
int TryItStep::moved(std::optional<int> selected, bool up) {
  return up ? std::max(selected.value_or(1) - 1, 0) : std::min(selected.value_or(-1) + 1, 1);
}

bool TryItStep::highlighted(int index, const Local& local, bool showsFocus, int copied) {
  if (local.selectedLine) return *local.selectedLine == index;
  // No copies give index -1, which matches no row; one copy gives 0, and two or more give 1
  // because the count is capped at 2.
  return showsFocus && index == std::min(copied, 2) - 1;
}

std::string TryItStep::pasteTask(FirstLaunchMode mode) {
  switch (mode) {
    case FirstLaunchMode::commandV:
      return "Paste the first, press Tab, paste the second";
    case FirstLaunchMode::nextPastes:
      return "Click each field, then press Next";
    case FirstLaunchMode::copyNext:
      // Leaves the switch for the return below it, which also gives the function a result for a
      // value outside the enumeration.
      break;
  }
  return "For each field: Next, then ⌘V";
}

std::string TryItStep::modeNote(FirstLaunchMode mode) {
  switch (mode) {
    case FirstLaunchMode::commandV:
      return "Only ⌘V follows the Flow. Paste chosen in a menu pastes what is on the clipboard.";
    case FirstLaunchMode::nextPastes:
      return "Only Next follows the Flow. ⌘V, like Paste in a menu, pastes what is on the clipboard.";
    case FirstLaunchMode::copyNext:
      break;
  }
  return "Only Next moves on. ⌘V, like Paste in a menu, pastes what is on the clipboard.";
}

std::string TryItStep::lede(const FirstLaunchState& state) {
  // Both conditions matter: after the last paste the Flow may still be on, and the closing words
  // would then be untrue.
  if (!state.tryIt.isDone() || state.tryIt.flowIsOn) return kQueueLede;
  return state.mode() == FirstLaunchMode::commandV ? "Done. Flow turned itself off, and ⌘V is the Mac’s again."
                                                   : "Done. Flow turned itself off.";
}

ui::Node TryItStep::of(const FirstLaunchState& state, SendFirstLaunch send, const Local& local, SetLocal setLocal,
                       bool showsFocus) {
  const TryItState& t = state.tryIt;
  const FirstLaunchMode mode = state.mode();
  // One copy is enough to keep this task done, so its mark does not go back when the Flow turns
  // itself off at the end.
  const Mode first = t.flowIsOn || t.copied > 0 ? Mode::done : Mode::live;
  // With the Flow on, one copy and no paste, the three rows read done, live and to come. The
  // second copy makes them done, done and live.
  const Mode second = t.copied >= 2 ? Mode::done : (t.copied != 0 || t.flowIsOn) ? Mode::live : Mode::toCome;
  const Mode third = t.pasted >= 2 ? Mode::done : t.copied >= 2 ? Mode::live : Mode::toCome;
  const bool flowIsOn = t.flowIsOn;
  // Reads the value of this drawing and sends an intent on a change; the switch takes its new
  // position from the state the model publishes, not from here.
  const ui::Binding<bool> flow{[flowIsOn] { return flowIsOn; }, [send](bool on) { send(I::SetFlow{on}); }};
  const ui::Node tasks = PaperGroup(
      {taskRow(1, first, "Turn Flow on", false, PaperSwitch("Flow", flow)), RowLine(42),
       taskRow(2, second, "Copy the two lines, one after the other", t.copied == 1, taskKey("⌘C")), RowLine(42),
       taskRow(3, third, pasteTask(mode), t.pasted == 1,
               taskKey(mode == FirstLaunchMode::commandV ? "⌘V" : state.next.display()))});
  std::vector<ui::Node> body{Headline("Try it"), Lede(lede(state)), tasks.padding({14, 0, 0, 0})};
  if (t.isDone()) {
    body.push_back(ui::view(Fine{modeNote(mode)}).padding({12, 0, 0, 0}));
    // An unset status shows nothing, as does an allowed one; the hint needs a status that is known
    // and still lacks permission.
    if (state.pasteFromOtherApps && state.pasteFromOtherApps != PermissionStatus::allowed) {
      body.push_back(
          ui::view(Fine{"The first time you copy from another app, macOS asks once. Choose Allow Paste."})
              .padding({6, 0, 0, 0}));
    }
  }
  body.push_back(TrailingButton(t.isDone() ? StepButton("Continue", true, [send] { send(I::ContinueAfterTryIt{}); })
                                           : StepButton("Skip This Step", false, [send] { send(I::SkipTryIt{}); }))
                     .padding({18, 0, 0, 0}));
  // The copy card starts at 14 and is 196 wide, so it ends at 210; the form card starts at 220,
  // which leaves 10 points between them.
  const ui::Node cards =
      // Placed by padding rather than offsets, so clicks and screen readers
      // find the cards where they are drawn.
      ui::ZStack({copyCard(state, send, local, setLocal, showsFocus).padding({24, 14, 0, 0}),
                  formCard(state, send, local, setLocal, showsFocus).padding({16, 220, 0, 0})},
                 ui::Alignment::topLeading());
  return ui::VStack({Stage(148, 8, ui::Alignment::topLeading(), cards).padding({0, 10, 0, 10}), StepBody(std::move(body))},
                    0);
}

}  // namespace tavilune::paper
