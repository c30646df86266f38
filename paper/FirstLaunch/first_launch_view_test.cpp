// The guide shown in a window over the in-memory model: what each page says
// to a screen reader in each state, and the intent each control, key and
// edit sends.
#include "paper/FirstLaunch/first_launch_view.h"

#include <gtest/gtest.h>

#include <cmath>

#include "paper/FirstLaunch/bar_pictures.h"
#include "paper/FirstLaunch/menu_bar_step.h"
#include "paper/FirstLaunch/pasteboard_question_picture.h"
#include "paper/FirstLaunch/system_settings_picture.h"
#include "paper/Model/in_memory_first_launch_model.h"
#include "platform/sim/desktop.h"
#include "paper/Theme/system_colors.h"
#include "platform/sim/pop_up_button.h"
#include "ui/platform_views.h"
#include "ui/accessibility.h"
#include "ui/fake_text_measurer.h"
#include "ui/layout.h"
#include "ui/window_host.h"

namespace tavilune::paper {
namespace first_launch_view_test {
namespace {

namespace I = FirstLaunchIntents;
using K = PermissionKind;
using S = PermissionStatus;
using Step = FirstLaunchStep;
using ui::AccessibilityElement;
using Intents = std::vector<FirstLaunchIntent>;

// Virtual key codes as macOS numbers them. They name a key and not a character, which is why the
// tests pass "c" along with the first one.
constexpr uint16_t kCKey = 8;
constexpr uint16_t kUpArrow = 126;
constexpr uint16_t kDownArrow = 125;

// Searches depth first, a parent before its children, and returns the first exact match or null.
// "Continue" therefore does not find "Continue Without Command-V". The pointer goes into
// `elements` and is good only as long as that vector is.
const AccessibilityElement* find(const std::vector<AccessibilityElement>& elements, const std::string& label) {
  for (const auto& e : elements) {
    if (e.label == label) return &e;
    if (const auto* inside = find(e.children, label)) return inside;
  }
  return nullptr;
}

// Appends in the same order as find() searches and keeps duplicates, so a caller can count how
// often a label occurs.
void labels(const std::vector<AccessibilityElement>& elements, std::vector<std::string>& out) {
  for (const auto& e : elements) {
    out.push_back(e.label);
    labels(e.children, out);
  }
}

// The guide in a window, drawn again at every change the model announces
// and whenever the page's own values change.
struct Guide {
  // The steps depend on each other: the host is built on the window, and show() uses both the host
  // and the view. That is why the subscription and the first show() come last.
  explicit Guide(FirstLaunchState state) : model(std::move(state)) {
    // 1400 is only a starting height; the first show() replaces it with the page's own.
    window = std::static_pointer_cast<platform::sim::Window>(
        desktop.ourWindows().makeWindow({}, {0, 0, FirstLaunchView::width, 1400}));
    window->makeKeyAndOrderFront();
    host = std::make_unique<ui::WindowHost>(*window, desktop.clock(), measurer);
    // Two paths lead to show(): this one for a change of selection or focus that the model knows
    // nothing about, and the subscription for a change of the model's state.
    view = std::make_unique<FirstLaunchView>(model, [this] { show(); });
    subscription = model.state().stream().connect([this](const FirstLaunchState&) { show(); });
    show();
  }
  // The window fits the page's height, as the guide's sheet does.
  void show() {
    // content() also clears the try-it page's local values when the step has changed, so a drawing
    // can change what view->local() returns.
    const ui::Node content = view->content();
    host->update(content, env());
    // The height can be measured only after the new content is in the host. It is rounded up to a
    // whole point, so 612.3 becomes 613 and the exact comparison below is stable.
    const double height = std::ceil(host->fittingSize({FirstLaunchView::width, std::nullopt}).height);
    if (window->frame().height != height) {
      window->setFrame({0, 0, FirstLaunchView::width, height}, false);
      // Laid out a second time for the new window size, so that the frames the tests click at
      // match what is in the window. When the height is unchanged, one pass is enough.
      host->update(content, env());
    }
  }
  // The platform's text fields come from its view factory.
  ui::Environment env() {
    // Read anew at each drawing, so the colours follow the desktop's current appearance.
    ui::Environment e = screenEnvironment(desktop.appearance().current());
    e.set<ui::ViewFactoryKey>(std::make_shared<platform::sim::ViewFactory>());
    return e;
  }
  // A click on the title bar, where no control is, gives the tree the keyboard.
  void giveTheTreeTheKeyboard() { window->click({FirstLaunchView::width / 2, FirstLaunchTitleBar::height / 2}); }
  // The tree is built from what the host holds at this moment; a result taken before a click does
  // not show what the click changed.
  std::vector<AccessibilityElement> elements() const { return ui::accessibilityTree(host->host().target()); }
  const AccessibilityElement* element(const std::string& label) const {
    // Kept in a member so that the returned pointer has something to point into. The next call of
    // element(), shows() or click() replaces it, so a test must finish with one element before it
    // asks for another.
    elementsNow = elements();
    return find(elementsNow, label);
  }
  bool shows(const std::string& label) const { return element(label) != nullptr; }
  void click(const std::string& label) {
    const AccessibilityElement* e = element(label);
    // A failed assertion leaves only this function; the calling test goes on and then usually
    // fails on the missing intent as well.
    ASSERT_TRUE(e) << label;
    // Clicks the middle of the element's frame through the window, so the test also covers hit
    // testing and not just the callback.
    window->click({e->frame.midX(), e->frame.midY()});
  }
  std::vector<std::string> allLabels() const {
    std::vector<std::string> out;
    labels(elements(), out);
    return out;
  }

  // The order of these members matters. Each is built on ones above it, and destruction runs from
  // the bottom, so the subscription ends before the view, the host and the window go away.
  platform::sim::Desktop desktop;
  ui::FakeTextMeasurer measurer;
  InMemoryFirstLaunchModel model;
  std::shared_ptr<platform::sim::Window> window;
  std::unique_ptr<ui::WindowHost> host;
  std::unique_ptr<FirstLaunchView> view;
  platform::Subscription subscription;
  mutable std::vector<AccessibilityElement> elementsNow;
};

// An empty `paste` means that the system has no such permission: the page then speaks of two
// things to allow instead of three and leaves out that row.
FirstLaunchState permissions(S deviceControl, S inputMonitoring, std::optional<S> paste, bool reopened = false) {
  FirstLaunchState state;
  state.deviceControl = deviceControl;
  state.inputMonitoring = inputMonitoring;
  state.pasteFromOtherApps = paste;
  state.isReopened = reopened;
  return state;
}

// The intents a click on one control sends from a fresh guide.
Intents sentByClicking(const FirstLaunchState& state, const std::string& label) {
  Guide guide(state);
  guide.click(label);
  return guide.model.sent();
}

// Return reaches the page's default button only when the tree has the keyboard, hence the click
// first. That click hits no control and adds no intent. The result is empty when the page has no
// default button.
Intents sentByReturn(const FirstLaunchState& state) {
  Guide guide(state);
  guide.giveTheTreeTheKeyboard();
  guide.window->press(platform::KeyPress::Named::Return);
  return guide.model.sent();
}

// Each row holds a state, the two sentences it must show, and what its buttons and Return send.
// Buttons listed in a row are the ones tried; an empty list, as in the second row, leaves only
// Return to check.
TEST(PermissionStepView, EachStateSaysWhereThingsStandAndEachButtonSendsItsIntent) {
  struct Row {
    const char* name;
    FirstLaunchState state;
    std::string headline;
    std::string lede;
    std::vector<std::pair<std::string, FirstLaunchIntent>> buttons;  // spoken label, intent
    FirstLaunchIntent onReturn;
  };
  // Screen Recording is not among the permissions that ⌘V needs. With it off, the headline still
  // says that the app can answer ⌘V, and Return closes the window instead of opening the settings.
  FirstLaunchState recording = permissions(S::allowed, S::allowed, std::nullopt, true);
  recording.screenRecording = S::notAllowed;
  const std::vector<Row> rows = {
      {"nothing allowed",
       permissions(S::notAllowed, S::notAllowed, S::notAllowed),
       "Let Tavilune answer ⌘V",
       "macOS asks you to allow three things. You can turn them off again at any time, in the same place.",
       {{"Continue Without Command-V", I::ContinueWithoutCommandV{}},
        {"Open System Settings", I::OpenSystemSettings{K::deviceControl}}},
       I::OpenSystemSettings{K::deviceControl}},
      {"no paste permission",
       permissions(S::notAllowed, S::notAllowed, std::nullopt),
       "Let Tavilune answer ⌘V",
       "macOS asks you to allow two things. You can turn them off again at any time, in the same place.",
       {},
       I::OpenSystemSettings{K::deviceControl}},
      {"input monitoring next",
       permissions(S::allowed, S::stillNotAllowed, S::notAllowed),
       "Let Tavilune answer ⌘V",
       "macOS asks you to allow three things. You can turn them off again at any time, in the same place.",
       {{"Open System Settings", I::OpenSystemSettings{K::inputMonitoring}}},
       I::OpenSystemSettings{K::inputMonitoring}},
      {"paste not asked",
       permissions(S::allowed, S::allowed, S::notAllowed),
       "Tavilune can answer ⌘V",
       "Two are allowed. macOS asks about the third by itself.",
       {{"Let macOS Ask", I::LetMacOSAsk{}}},
       I::LetMacOSAsk{}},
      {"paste refused",
       permissions(S::allowed, S::allowed, S::stillNotAllowed),
       "Tavilune cannot keep your copies",
       "macOS does not let Tavilune read what you copy in other apps. Until it does, ⌘C adds nothing to the Flow.",
       {{"Continue Without Command-C", I::LetMacOSAsk{}},
        {"Open System Settings", I::OpenSystemSettings{K::pasteFromOtherApps}}},
       I::OpenSystemSettings{K::pasteFromOtherApps}},
      {"everything allowed",
       permissions(S::allowed, S::allowed, S::allowed),
       "Tavilune can answer ⌘V",
       "Everything is allowed.",
       {{"Continue", I::ContinueAfterPermissions{}}},
       I::ContinueAfterPermissions{}},
      {"reopened, paste not asked",
       permissions(S::allowed, S::allowed, S::notAllowed, true),
       "Tavilune can answer ⌘V",
       "Two are allowed. macOS asks about the third by itself.",
       {{"Health Check…", I::OpenHealthCheck{}}, {"Done", I::CloseReopened{}}},
       I::CloseReopened{}},
      {"reopened, input monitoring off",
       permissions(S::allowed, S::notAllowed, S::allowed, true),
       "Let Tavilune answer ⌘V",
       "macOS asks you to allow three things. You can turn them off again at any time, in the same place.",
       {{"Open System Settings", I::OpenSystemSettings{K::inputMonitoring}}},
       I::OpenSystemSettings{K::inputMonitoring}},
      {"reopened, everything allowed, Screen Recording off",
       recording,
       "Tavilune can answer ⌘V",
       "Everything it needs is allowed. This window follows System Settings as you change it.",
       {{"Open System Settings", I::OpenScreenRecordingSettings{}}, {"Done", I::CloseReopened{}}},
       I::CloseReopened{}},
  };
  // The guide made here is only looked at. Each click and each Return runs in a guide of its own,
  // so an intent that changes the page cannot disturb the next check.
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Guide guide(row.state);
    EXPECT_TRUE(guide.shows(row.headline));
    EXPECT_TRUE(guide.shows(row.lede));
    // This button belongs to one state of the guide: the other permissions are allowed and paste
    // has not been asked for. The reopened window with the same permissions does not have it, so
    // the expected value is worked out from the row.
    EXPECT_EQ(guide.shows("Let macOS Ask"), !row.state.isReopened && row.headline == "Tavilune can answer ⌘V" &&
                                                 row.state.pasteFromOtherApps == S::notAllowed);
    for (const auto& [label, intent] : row.buttons) {
      EXPECT_EQ(sentByClicking(row.state, label), Intents{intent}) << label;
    }
    EXPECT_EQ(sentByReturn(row.state), Intents{row.onReturn});
    // Nothing was clicked in this guide, so an intent here would mean that drawing a page sends
    // something by itself.
    EXPECT_EQ(guide.model.sent(), Intents{});
  }
}

// A row is read as one label: the name, the status and then its lines, joined with commas. That is
// why a full stop is followed by a comma in the expected texts.
TEST(PermissionStepView, EachRowIsOneElementWithItsStatusAndLines) {
  const SystemNames names;
  struct Row {
    const char* name;
    FirstLaunchState state;
    std::vector<std::string> spoken;  // the rows, in order
  };
  // Kept outside the table because the check of the button's hint at the end uses the same state.
  FirstLaunchState inputOff = permissions(S::allowed, S::stillNotAllowed, S::allowed);
  // The shared start of the advice on a switch that stays off. The ending depends on which one it
  // is: without device control the user can only copy in order, while without input monitoring the
  // Next chord still pastes.
  const std::string dimmed =
      "If it is dimmed, or asks for an administrator, your organization manages this Mac. Continue without ⌘V: ";
  // The second case has both switches still off, yet only the first row says so and the second
  // reads "Next": the guide deals with one permission at a time. It has two rows because paste is
  // empty.
  const std::vector<Row> rows = {
      {"nothing allowed",
       permissions(S::notAllowed, S::notAllowed, S::notAllowed),
       {names.deviceControl + ", Not allowed yet, Lets Tavilune send ⌘V to the app you are in., In System Settings › "
                              "Privacy & Security › " +
            names.deviceControl +
            ", turn on Tavilune. macOS words this switch broadly; Tavilune uses it only to send ⌘V and to fill "
            "fields when you ask it to.",
        names.inputMonitoring + ", Next, Lets Tavilune notice when you press ⌘V.",
        names.pasteFromOtherApps + ", macOS asks at your first copy, Lets Tavilune keep what you copy in other apps."}},
      {"accessibility still off",
       permissions(S::stillNotAllowed, S::stillNotAllowed, std::nullopt),
       {names.deviceControl + ", Still not allowed, Lets Tavilune send ⌘V to the app you are in., The switch for "
                              "Tavilune is still off., " +
            dimmed + "you still copy in order.",
        names.inputMonitoring + ", Next, Lets Tavilune notice when you press ⌘V."}},
      {"input monitoring still off",
       inputOff,
       {names.deviceControl + ", Allowed, Lets Tavilune send ⌘V to the app you are in.",
        names.inputMonitoring + ", Still not allowed, Lets Tavilune notice when you press ⌘V., The switch for "
                                "Tavilune is still off., " +
            dimmed + "you still copy in order, and ⌥⇧⌘N pastes.",
        names.pasteFromOtherApps + ", Allowed, Lets Tavilune keep what you copy in other apps."}},
      {"paste refused",
       permissions(S::allowed, S::allowed, S::stillNotAllowed),
       {names.deviceControl + ", Allowed, Lets Tavilune send ⌘V to the app you are in.",
        names.inputMonitoring + ", Allowed, Lets Tavilune notice when you press ⌘V.",
        names.pasteFromOtherApps + ", Not allowed, Lets Tavilune keep what you copy in other apps., In System "
                                   "Settings › Privacy & Security › " +
            names.pasteFromOtherApps + ", set Tavilune to Allow."}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Guide guide(row.state);
    // The match is on the whole label, so a line too many or too few in a row fails as well as a
    // wrong status.
    for (const std::string& spoken : row.spoken) EXPECT_TRUE(guide.shows(spoken)) << spoken;
  }
  // The plain button's hint spells out the chords of the line under it.
  Guide guide(inputOff);
  const AccessibilityElement* without = guide.element("Continue Without Command-V");
  ASSERT_TRUE(without);
  // The hint is meant to be heard, so the chord is in words here. The check after it makes sure
  // that the line with the symbols is not read out a second time.
  EXPECT_EQ(without->hint, "You still copy in order, and Option-Shift-Command-N pastes.");
  EXPECT_FALSE(guide.shows("You still copy in order, and ⌥⇧⌘N pastes."));
}

// The picture shows the first permission that is missing, device control before input monitoring,
// and then the paste question. If nothing is missing, it shows the input monitoring pane switched
// on. The pane is aimed at the switch for notAllowed but not for stillNotAllowed.
TEST(PermissionStepView, TheStagePictureFollowsOneRule) {
  const SystemNames names;
  const struct {
    FirstLaunchState state;
    PermissionPicture picture;
  } cases[] = {
      {permissions(S::notAllowed, S::notAllowed, S::notAllowed),
       PanePicture{names.deviceControl, names.deviceControlSummary, true, false}},
      {permissions(S::stillNotAllowed, S::allowed, S::notAllowed),
       PanePicture{names.deviceControl, names.deviceControlSummary, false, false}},
      {permissions(S::allowed, S::notAllowed, S::notAllowed),
       PanePicture{names.inputMonitoring, names.inputMonitoringSummary, true, false}},
      {permissions(S::allowed, S::stillNotAllowed, S::notAllowed),
       PanePicture{names.inputMonitoring, names.inputMonitoringSummary, false, false}},
      {permissions(S::allowed, S::allowed, S::notAllowed), QuestionPicture{}},
      {permissions(S::allowed, S::allowed, S::stillNotAllowed), QuestionPicture{}},
      {permissions(S::allowed, S::allowed, S::allowed),
       PanePicture{names.inputMonitoring, names.inputMonitoringSummary, false, true}},
      {permissions(S::allowed, S::allowed, std::nullopt),
       PanePicture{names.inputMonitoring, names.inputMonitoringSummary, false, true}},
  };
  for (const auto& c : cases) {
    // The rule is checked on its own first, then through the page, so a failure tells whether the
    // choice or the drawing is at fault.
    EXPECT_EQ(permissionPicture(c.state), c.picture);
    Guide guide(c.state);
    // The expected text is made from the pane's name alone, with an empty summary and both flags
    // off. It must match panes that are aimed or on, so what is spoken may not depend on those
    // values.
    const std::string spoken = std::holds_alternative<QuestionPicture>(c.picture)
                                   ? PasteboardQuestionPicture::spoken()
                                   : SystemSettingsPicture{std::get<PanePicture>(c.picture).pane, "", false, false}.spoken();
    EXPECT_TRUE(guide.shows(spoken)) << spoken;
  }
}

TEST(FirstLaunchTitleBarView, StagesAreSpokenWithTheCurrentOneMarked) {
  const struct {
    Step step;
    // Four steps but three stages: going on without ⌘V still counts as the first.
    int current;
  } cases[] = {{Step::permissions, 1}, {Step::withoutCommandV, 1}, {Step::tryIt, 2}, {Step::menuBar, 3}};
  const std::vector<std::string> spoken = {"Step 1 of 3, Allow Command-V", "Step 2 of 3, Try it",
                                           "Step 3 of 3, Menu bar"};
  for (const auto& c : cases) {
    FirstLaunchState state;
    state.step = c.step;
    Guide guide(state);
    EXPECT_TRUE(guide.shows("Tavilune"));
    for (int n = 1; n <= 3; ++n) {
      // The whole label is compared, so a stage wrongly marked as current is not found under its
      // plain name. For the try-it step, only "Step 2 of 3, Try it" gets the ending.
      const std::string label = spoken[static_cast<std::size_t>(n - 1)] + (n == c.current ? ", current" : "");
      EXPECT_TRUE(guide.shows(label)) << label;
    }
    state.isReopened = true;
    Guide reopened(state);
    EXPECT_TRUE(reopened.shows("Permissions"));
    // The reopened window has no stages. All labels are searched for the "Step " start, so one
    // stage left behind is enough to fail.
    for (const std::string& label : reopened.allLabels()) EXPECT_FALSE(label.starts_with("Step ")) << label;
  }
}

TEST(WithoutCommandVView, SentencesFollowAccessibilityAndTheButtonsSendTheirIntents) {
  for (const S deviceControl : {S::allowed, S::notAllowed, S::stillNotAllowed}) {
    FirstLaunchState state = permissions(deviceControl, S::notAllowed, S::notAllowed);
    state.step = Step::withoutCommandV;
    // Only `allowed` lets Next paste. The two other statuses must give the same sentences, as the
    // page does not tell them apart here.
    const bool mayPaste = deviceControl == S::allowed;
    Guide guide(state);
    EXPECT_TRUE(guide.shows("Command C, Each copy is kept, in order."));
    EXPECT_TRUE(guide.shows(mayPaste ? "Option Shift Command N, Next pastes the next one where the cursor is."
                                     : "Option Shift Command N, Next puts the next one on the clipboard."));
    EXPECT_TRUE(guide.shows(LimitedNotifPicture{Chord::next, mayPaste}.spoken()));
    // Compared with a fixed text in both cases, so the spoken bar is the same whether Next pastes
    // or only fills the clipboard.
    EXPECT_EQ((LimitedNotifPicture{Chord::next, mayPaste}.spoken()),
              "The bar without Command-V: " + TryItState::lines[0] + ", 1 of 2. Next, Option Shift Command N.");
    EXPECT_EQ(sentByClicking(state, "Back"), Intents{I::Back{}});
    EXPECT_EQ(sentByClicking(state, "Continue"), Intents{I::ContinueInLimitedMode{}});
    // Return does what Continue does; Back has to be clicked.
    EXPECT_EQ(sentByReturn(state), Intents{I::ContinueInLimitedMode{}});
  }
}

// Device control and input monitoring are both allowed, so the lesson runs in its ⌘V form unless a
// test changes them. The texts of the two fields stay empty whatever `pasted` says.
FirstLaunchState tryIt(int copied, int pasted, bool flowIsOn) {
  FirstLaunchState state = permissions(S::allowed, S::allowed, S::notAllowed);
  state.step = Step::tryIt;
  state.tryIt.copied = copied;
  state.tryIt.pasted = pasted;
  state.tryIt.flowIsOn = flowIsOn;
  return state;
}

// Turning Flow on counts as done if Flow is on or something was copied, so it stays done after
// Flow goes off. Copying and pasting are each done at two or more. "1 of 2" appears when either
// count is exactly one.
TEST(TryItStepView, TaskRowsCountsNotesAndButtonPerLessonState) {
  const std::string turn = "Turn Flow on";
  const std::string copy = "Copy the two lines, one after the other";
  const std::string paste = "Paste the first, press Tab, paste the second";
  const struct {
    const char* name;
    FirstLaunchState state;
    std::vector<std::string> rows;
    bool halfWay;
    bool done;
  } cases[] = {
      {"fresh", tryIt(0, 0, false), {turn, copy, paste}, false, false},
      {"flow on", tryIt(0, 0, true), {turn + ", done", copy, paste}, false, false},
      {"one copied, flow off", tryIt(1, 0, false), {turn + ", done", copy, paste}, true, false},
      {"both copied", tryIt(2, 0, true), {turn + ", done", copy + ", done", paste}, false, false},
      {"one pasted", tryIt(2, 1, true), {turn + ", done", copy + ", done", paste}, true, false},
      {"pasted without copies", tryIt(1, 2, true), {turn + ", done", copy, paste + ", done"}, true, false},
      {"counts above two", tryIt(3, 5, false), {turn + ", done", copy + ", done", paste + ", done"}, false, true},
  };
  // The case with one copy and two pastes shows that the counts are judged apart: pasting is done,
  // copying is at "1 of 2", and the page as a whole is not done.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Guide guide(c.state);
    for (const std::string& row : c.rows) EXPECT_TRUE(guide.shows(row)) << row;
    const std::vector<std::string> all = guide.allLabels();
    // Both counted tasks use the same text, so the label list is searched for at least one of them
    // instead of asking which row it is in.
    EXPECT_EQ(std::count(all.begin(), all.end(), "1 of 2") > 0, c.halfWay);
    EXPECT_EQ(guide.shows("Continue"), c.done);
    EXPECT_EQ(guide.shows("Skip This Step"), !c.done);
    EXPECT_EQ(guide.shows(TryItStep::modeNote(FirstLaunchMode::commandV)), c.done);
    // Until both tasks are done Return sends nothing, so the step cannot be skipped with a stray
    // key; skipping takes a click.
    EXPECT_EQ(sentByReturn(c.state), (c.done ? Intents{I::ContinueAfterTryIt{}} : Intents{}));
  }
  EXPECT_EQ(sentByClicking(tryIt(0, 0, false), "Skip This Step"), Intents{I::SkipTryIt{}});
  EXPECT_EQ(sentByClicking(tryIt(2, 2, true), "Continue"), Intents{I::ContinueAfterTryIt{}});
  // The switch sends the value it should get, not the one it has: a click while Flow is off sends
  // true, and while it is on sends false.
  EXPECT_EQ(sentByClicking(tryIt(0, 0, false), "Flow"), Intents{I::SetFlow{true}});
  EXPECT_EQ(sentByClicking(tryIt(1, 0, true), "Flow"), Intents{I::SetFlow{false}});
}

// The three cases are the three ways to paste: ⌘V itself, Next pasting into the clicked field, and
// Next followed by ⌘V when the app may not send keys. Without device control the last one holds
// even though input monitoring is allowed.
TEST(TryItStepView, TheModeChangesTheThirdTaskLedeAndNotes) {
  const struct {
    S deviceControl, inputMonitoring;
    std::optional<S> paste;
    std::string row3;
    std::string lede;
    bool pasteNote;
  } cases[] = {
      {S::allowed, S::allowed, S::allowed, "Paste the first, press Tab, paste the second, done",
       "Done. Flow turned itself off, and ⌘V is the Mac’s again.", false},
      {S::allowed, S::notAllowed, S::stillNotAllowed, "Click each field, then press Next, done",
       "Done. Flow turned itself off.", true},
      {S::notAllowed, S::allowed, std::nullopt, "For each field: Next, then ⌘V, done", "Done. Flow turned itself off.",
       false},
  };
  for (const auto& c : cases) {
    // Both counts are two and Flow is off, so each case shows its finished page and the third task
    // ends in ", done".
    FirstLaunchState state = tryIt(2, 2, false);
    state.deviceControl = c.deviceControl;
    state.inputMonitoring = c.inputMonitoring;
    state.pasteFromOtherApps = c.paste;
    Guide guide(state);
    EXPECT_TRUE(guide.shows(c.row3)) << c.row3;
    EXPECT_TRUE(guide.shows(c.lede)) << c.lede;
    EXPECT_TRUE(guide.shows(TryItStep::modeNote(state.mode())));
    // The note about macOS asking is expected while paste is still refused. It is absent when
    // paste is allowed and when the system has no such permission.
    EXPECT_EQ(guide.shows("The first time you copy from another app, macOS asks once. Choose Allow Paste."),
              c.pasteNote);
  }
  // With both counts at two but Flow still on, the sentence must be the one of a fresh lesson: the
  // closing one says that Flow turned itself off, which is not yet so.
  FirstLaunchState stillOn = tryIt(2, 2, true);
  EXPECT_EQ(TryItStep::lede(stillOn), TryItStep::lede(tryIt(0, 0, false)));
}

TEST(TryItCopyCard, SelectionMovesAndCommandCSendsTheSelectedLine) {
  // The second argument is true for up. With nothing selected either arrow picks the first line,
  // and at the ends the selection stays where it is instead of going round: 0 up gives 0, 1 down
  // gives 1.
  EXPECT_EQ(TryItStep::moved(std::nullopt, true), 0);
  EXPECT_EQ(TryItStep::moved(std::nullopt, false), 0);
  EXPECT_EQ(TryItStep::moved(0, true), 0);
  EXPECT_EQ(TryItStep::moved(1, false), 1);
  EXPECT_EQ(TryItStep::moved(0, false), 1);
  EXPECT_EQ(TryItStep::moved(1, true), 0);

  Guide guide(tryIt(0, 0, true));
  // Nothing selected: ⌘C sends nothing.
  guide.click(TryItState::lines[1]);
  // One click does two things: it selects the line and gives the group of lines the focus, which
  // the arrow keys and ⌘C need.
  EXPECT_EQ(guide.view->local(), (TryItStep::Local{1, TryItStep::Focus::lines}));
  const AccessibilityElement* line1 = guide.element(TryItState::lines[1]);
  ASSERT_TRUE(line1);
  EXPECT_EQ(line1->hint, "Select, then press Command-C to copy");
  EXPECT_EQ(line1->traits, (std::vector<std::string>{"selected"}));
  // Selecting is the page's own matter, so the model has heard nothing so far.
  EXPECT_TRUE(guide.model.sent().empty());
  EXPECT_TRUE(guide.window->pressKey(kCKey, platform::KeyPress::command, "c"));
  EXPECT_TRUE(guide.window->pressKey(kUpArrow, 0));
  EXPECT_TRUE(guide.window->pressKey(kCKey, platform::KeyPress::command, "c"));
  EXPECT_TRUE(guide.window->pressKey(kCKey, platform::KeyPress::command, "c"));
  EXPECT_TRUE(guide.window->pressKey(kDownArrow, 0));
  EXPECT_TRUE(guide.window->pressKey(kDownArrow, 0));
  EXPECT_EQ(guide.view->local().selectedLine, 1);
  EXPECT_EQ(guide.model.sent(), (Intents{I::CopiedLine{1}, I::CopiedLine{0}, I::CopiedLine{0}}));
}

// Without shown focus no line is lit. Otherwise a selected line wins, and with none selected the
// last copied one is lit: a count of 1 lights the first line, and 5 is held to the second. A count
// of 0 lights nothing.
TEST(TryItCopyCard, TheHighlightFollowsSelectionOrTheLastCopyInAStillPicture) {
  using Local = TryItStep::Local;
  const struct {
    Local local;
    bool showsFocus;
    int copied;
    std::vector<bool> lit;
  } cases[] = {
      {{}, false, 2, {false, false}}, {{}, true, 0, {false, false}}, {{}, true, 1, {true, false}},
      {{}, true, 5, {false, true}},   {{0, std::nullopt}, true, 2, {true, false}},
  };
  for (const auto& c : cases) {
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(TryItStep::highlighted(i, c.local, c.showsFocus, c.copied), c.lit[static_cast<std::size_t>(i)])
          << i << " copied " << c.copied;
    }
  }
}

// Tab from Name gives Email the keyboard, and the page shows that field as
// focused, as a click on it would; ⇧Tab goes back.
TEST(TryItFormCard, TabIntoAFieldIsToldToThePage) {
  Guide guide(tryIt(2, 0, true));
  guide.click("Name");
  ASSERT_EQ(guide.view->local().focus, TryItStep::Focus::name);
  // The result is checked too: true means that the key was taken by the window and not passed on.
  EXPECT_TRUE(guide.window->press(platform::KeyPress::Named::Tab));
  EXPECT_EQ(guide.view->local().focus, TryItStep::Focus::email);
  // Typing shows that the keyboard really moved. If only the page's mark had changed, the letter
  // would have gone to Name.
  guide.window->type("e");
  EXPECT_EQ(guide.model.sent(), (Intents{I::SetTryItEmail{"e"}}));
  EXPECT_TRUE(guide.window->press(platform::KeyPress::Named::BackTab));
  EXPECT_EQ(guide.view->local().focus, TryItStep::Focus::name);
}

// The fields keep no text of their own. Each key sends the whole new text to the model, and what
// is shown comes back from the model's state.
TEST(TryItFormCard, EachEditSendsTheWholeTextAndTheFieldShowsTheModelsText) {
  Guide guide(tryIt(2, 0, true));
  const AccessibilityElement* name = guide.element("Name");
  ASSERT_TRUE(name);
  EXPECT_EQ(name->role, "textField");
  guide.click("Name");
  EXPECT_EQ(guide.view->local().focus, TryItStep::Focus::name);
  guide.window->type("ab");
  guide.click("Email");
  guide.window->type(TryItState::lines[1].substr(0, 1));
  // Typing "ab" gives two intents, "a" and then "ab", because each one carries the full text and
  // not just the new letter. Moving to Email sends nothing by itself.
  EXPECT_EQ(guide.model.sent(), (Intents{I::SetTryItName{"a"}, I::SetTryItName{"ab"}, I::SetTryItEmail{"m"}}));
  EXPECT_EQ(guide.model.state().value().tryIt.name, "ab");
  // A text the model does not take up is put back at the next drawing.
  FirstLaunchState kept = guide.model.state().value();
  kept.tryIt.name = "kept";
  // Setting the state announces a change, which draws the page again, so the field can be read
  // straight away.
  guide.model.setState(kept);
  // Looked up again, since the first pointer went stale with the clicks in between.
  const AccessibilityElement* shown = guide.element("Name");
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->value, "kept");
}

TEST(MenuBarStepView, ChoicesCheckboxAndDoneSendTheirIntents) {
  FirstLaunchState state = permissions(S::allowed, S::allowed, S::allowed);
  state.step = Step::menuBar;
  state.menuBarItem = MenuBarItemVisibility::whileFlowIsOn;
  Guide guide(state);
  EXPECT_TRUE(guide.shows(MenuBarStep::explanation(state)));
  // A copy held by the test, because the pointers below go into it and further calls on the guide
  // would replace the guide's own.
  const std::vector<AccessibilityElement> all = guide.elements();
  // The role is compared along with the label, so a plain heading with the same words is not taken
  // for the group.
  const auto groupAt = std::find_if(all.begin(), all.end(), [](const AccessibilityElement& e) {
    return e.label == "Show the key in the menu bar" && e.role == "group";
  });
  ASSERT_NE(groupAt, all.end());
  const AccessibilityElement* group = &*groupAt;
  // Goes through all the choices, so the test shows both that the state's choice is marked as
  // selected and that no other one is.
  for (const MenuBarItemVisibility choice : MenuBarItemVisibility::allCases) {
    const AccessibilityElement* row = find(group->children, std::string(choice.title()));
    ASSERT_TRUE(row) << choice.title();
    const bool selected = std::find(row->traits.begin(), row->traits.end(), "selected") != row->traits.end();
    EXPECT_EQ(selected, choice == MenuBarItemVisibility::whileFlowIsOn) << choice.title();
    // A choice is one element to a screen reader, so its parts must not show up under it.
    EXPECT_TRUE(row->children.empty());
  }
  EXPECT_TRUE(guide.shows(state.menuBarTooltip()));
  for (const MenuBarItemVisibility choice : MenuBarItemVisibility::allCases) {
    // The choice that is already selected is clicked as well and sends its intent like the others.
    EXPECT_EQ(sentByClicking(state, std::string(choice.title())), Intents{I::SetMenuBarItem{choice}});
  }
  // The title and the small print are one label, just as they are one control.
  const std::string login = "Open Tavilune at login, macOS will tell you Tavilune was added as a login item.";
  const AccessibilityElement* checkbox = guide.element(login);
  ASSERT_TRUE(checkbox);
  EXPECT_EQ(checkbox->role, "checkbox");
  // "1" stands for checked. The state leaves openAtLogin at its default, so this also holds that
  // default to be on, and a click then has to send false.
  EXPECT_EQ(checkbox->value, "1");
  EXPECT_EQ(sentByClicking(state, login), Intents{I::SetOpenAtLogin{false}});
  {
    // The small-print line is part of the checkbox: a click on it toggles too.
    Guide onNote(state);
    const AccessibilityElement* box = onNote.element(login);
    ASSERT_TRUE(box);
    // Three points above the lower edge of the frame lies the small print, not the box or its
    // title.
    onNote.window->click({box->frame.midX(), box->frame.maxY() - 3});
    EXPECT_EQ(onNote.model.sent(), Intents{I::SetOpenAtLogin{false}});
  }
  EXPECT_EQ(sentByClicking(state, "Done"), Intents{I::Done{}});
  EXPECT_EQ(sentByReturn(state), Intents{I::Done{}});

  // Without the offered choice the group and its rows are gone while the explanation stays. Taking
  // device control away as well must change its wording, which the last check compares with the
  // state where everything is allowed.
  state.offersMenuBarChoice = false;
  state.deviceControl = S::notAllowed;
  Guide without(state);
  EXPECT_FALSE(without.shows("Show the key in the menu bar"));
  EXPECT_FALSE(without.shows("Always"));
  EXPECT_TRUE(without.shows(MenuBarStep::explanation(state)));
  EXPECT_NE(MenuBarStep::explanation(state), MenuBarStep::explanation(permissions(S::allowed, S::allowed, S::allowed)));
}

// Runs on the in-memory model's own answers: an intent changes its state, the change draws the
// guide again, and the new page is on screen when send() or click() returns.
TEST(FirstLaunchViewFrame, AStepIntentSwapsThePageAndTheTryItPageStartsEmpty) {
  FirstLaunchState state = tryIt(0, 0, true);
  Guide guide(state);
  guide.click(TryItState::lines[0]);
  EXPECT_EQ(guide.view->local().selectedLine, 0);
  guide.click("Skip This Step");
  EXPECT_TRUE(guide.shows("Done"));
  EXPECT_TRUE(guide.shows("Step 3 of 3, Menu bar, current"));
  // Sent straight to the model, as the menu bar page has no button for it. It is a quick way back
  // to the try-it page.
  guide.model.send(I::ContinueAfterPermissions{});
  EXPECT_TRUE(guide.shows("Skip This Step"));
  EXPECT_EQ(guide.view->local(), TryItStep::Local{});
}

}  // namespace
}  // namespace first_launch_view_test
}  // namespace tavilune::paper
