// Pictures of the guide under review, at 2× in both schemes: each step in
// the states that change it, and each picture alone.
#include <gtest/gtest.h>

#include <cmath>

#include "paper/Controls/window_chrome.h"
#include "paper/FirstLaunch/bar_pictures.h"
#include "paper/FirstLaunch/first_launch_view.h"
#include "paper/FirstLaunch/pasteboard_question_picture.h"
#include "paper/FirstLaunch/system_settings_picture.h"
#include "paper/Theme/paper.h"
#include "paper/Theme/paper_root.h"
#include "ui/layout.h"
#include "ui/pango_text_measurer.h"
#include "ui/testing/golden.h"

namespace tavilune::paper {
namespace first_launch_golden_test {
namespace {

using S = PermissionStatus;
using Step = FirstLaunchStep;

// Shared by all the tests below. Each picture is told apart only by its name and scheme ending, so
// a name must not be used twice in this file.
const ui::testing::Goldens kGoldens("paper/FirstLaunch/goldens");

// Draws the content once per scheme, with a size found by measuring first. A given width is used
// as it is and only the height follows the content; without one, both sides come from the measured
// size.
void expectBothSchemes(const ui::Node& content, std::optional<double> width, const std::string& name,
                       bool showsFocus = false) {
  for (const auto scheme : {ui::ColorScheme::Light, ui::ColorScheme::Dark}) {
    ui::Environment env;
    env.colorScheme = scheme;
    // The ground lies under the content because a picture alone may not paint its whole rectangle.
    // The focus flag is set on this root only, so the size, measured from the bare content, does
    // not depend on it.
    const ui::Node root = ui::ZStack({ui::Fill(ui::Shape::rectangle(), Paper(scheme).ground()), content})
                              .environment([showsFocus](ui::Environment& e) { e.set<ShowsFocusKey>(showsFocus); });
    const ui::PangoTextMeasurer measurer;
    // 20000 is an offer larger than the content needs, so nothing wraps or is squeezed for lack of
    // room. Content that takes all the width it is offered would come out 20000 wide and needs a
    // frame of its own.
    const ui::Size fits = ui::sizeThatFits(content, env, {width.value_or(20000), 20000}, measurer);
    // Rounded up so that a part of a point at the edge is not cut off: a height of 213.4 gives a
    // picture 214 high.
    kGoldens.expect(root, env, {width.value_or(std::ceil(fits.width)), std::ceil(fits.height)},
                    name + (scheme == ui::ColorScheme::Dark ? "-dark" : "-light"));
  }
}

// Uses the static `of`, so no model or window is needed. The callbacks do nothing, and the empty
// local value means that no line is selected and no field has focus.
void expectGuide(const FirstLaunchState& state, const std::string& name, bool showsFocus = false) {
  expectBothSchemes(FirstLaunchView::of(state, [](const FirstLaunchIntent&) {}, {}, [](const TryItStep::Local&) {}),
                    FirstLaunchView::width, name, showsFocus);
}

// An empty `paste` stands for a system without that permission, which is different from one that
// is not allowed yet.
FirstLaunchState permissions(S deviceControl, S inputMonitoring, std::optional<S> paste) {
  FirstLaunchState state;
  state.deviceControl = deviceControl;
  state.inputMonitoring = inputMonitoring;
  state.pasteFromOtherApps = paste;
  return state;
}

TEST(FirstLaunchGolden, PermissionStep) {
  expectGuide(permissions(S::notAllowed, S::notAllowed, S::notAllowed), "permissions-nothing-allowed");
  expectGuide(permissions(S::stillNotAllowed, S::notAllowed, S::notAllowed), "permissions-accessibility-still-off");
  expectGuide(permissions(S::allowed, S::allowed, S::notAllowed), "permissions-paste-not-asked");
  expectGuide(permissions(S::allowed, S::allowed, S::stillNotAllowed), "permissions-paste-refused");
  // With paste left empty, the page is drawn without a paste row. Screen Recording is off here
  // although the two permissions that ⌘V needs are on.
  FirstLaunchState reopened = permissions(S::allowed, S::allowed, std::nullopt);
  reopened.isReopened = true;
  reopened.screenRecording = S::notAllowed;
  reopened.names = SystemNames::beforeMacOS27();
  expectGuide(reopened, "permissions-reopened-screen-recording-off");
}

TEST(FirstLaunchGolden, WithoutCommandV) {
  FirstLaunchState state = permissions(S::allowed, S::notAllowed, S::notAllowed);
  state.step = Step::withoutCommandV;
  expectGuide(state, "without-command-v-next-pastes");
  // Only device control changes between the two pictures: it decides whether Next pastes or just
  // fills the clipboard.
  state.deviceControl = S::stillNotAllowed;
  expectGuide(state, "without-command-v-copy-next");
}

// One state is carried through the lesson and changed step by step, so each picture includes the
// changes before it. Moving a line changes the pictures that follow it.
TEST(FirstLaunchGolden, TryIt) {
  FirstLaunchState state = permissions(S::allowed, S::allowed, S::notAllowed);
  state.step = Step::tryIt;
  expectGuide(state, "try-it-fresh");
  state.tryIt.flowIsOn = true;
  state.tryIt.copied = 1;
  expectGuide(state, "try-it-one-line-copied");
  // The same state with focus shown. As nothing is selected, the highlight falls on the last line
  // copied, here the first.
  expectGuide(state, "try-it-one-line-copied-focus", true);
  state.tryIt.copied = 2;
  state.tryIt.pasted = 1;
  state.tryIt.name = TryItState::lines[0];
  expectGuide(state, "try-it-one-pasted-focus", true);
  state.tryIt.flowIsOn = false;
  state.tryIt.pasted = 2;
  state.tryIt.email = TryItState::lines[1];
  expectGuide(state, "try-it-done");
}

TEST(FirstLaunchGolden, MenuBarStep) {
  FirstLaunchState state = permissions(S::allowed, S::allowed, S::allowed);
  state.step = Step::menuBar;
  expectGuide(state, "menu-bar-command-v");
  // From here the state differs in four fields at once, so this picture covers the page without
  // ⌘V, without the choice and with the login box off.
  state.inputMonitoring = S::notAllowed;
  state.offersMenuBarChoice = false;
  state.menuBarItem = MenuBarItemVisibility::whileFlowIsOn;
  state.openAtLogin = false;
  expectGuide(state, "menu-bar-without-command-v");
}

TEST(FirstLaunchGolden, PicturesAlone) {
  const SystemNames names;
  // The two flags are drawn apart: this picture is aimed at the switch while it is off, the next
  // one shows it on without aiming.
  expectBothSchemes(PaperRoot(ui::view(SystemSettingsPicture{names.deviceControl, names.deviceControlSummary, true, false})
                                  .padding(20)),
                    std::nullopt, "picture-system-settings-aimed");
  expectBothSchemes(PaperRoot(ui::view(SystemSettingsPicture{names.inputMonitoring, names.inputMonitoringSummary, false,
                                                             true})
                                  .padding(20)),
                    std::nullopt, "picture-system-settings-on");
  expectBothSchemes(PaperRoot(ui::view(PasteboardQuestionPicture{}).frame(450, 214)), std::nullopt,
                    "picture-pasteboard-question");
  // This picture is as wide as it is offered, so the frame holds it to 450; without it the
  // measuring offer would become the width. The height is left to the picture.
  expectBothSchemes(PaperRoot(ui::view(MenuBarEndPicture{1, false}).frame(450, std::nullopt)), std::nullopt,
                    "picture-menu-bar-end-count");
  expectBothSchemes(PaperRoot(ui::view(MenuBarEndPicture{std::nullopt, true}).frame(450, std::nullopt)), std::nullopt,
                    "picture-menu-bar-end-filled");
  expectBothSchemes(PaperRoot(ui::view(TooltipPicture{FirstLaunchState{}.menuBarTooltip()}).padding(12)), std::nullopt,
                    "picture-tooltip");
  // The bar is 414 × 50, so with 16 points on each side the picture comes to 446 × 82.
  expectBothSchemes(PaperRoot(ui::view(LimitedNotifPicture{Chord::next, true}).padding(16)), std::nullopt,
                    "picture-limited-bar");
}

}  // namespace
}  // namespace first_launch_golden_test
}  // namespace tavilune::paper
