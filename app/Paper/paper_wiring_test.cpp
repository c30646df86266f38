/*
 * Runs the started settings wiring on a simulated desktop and checks what comes out at its edges:
 * hot keys, menus, dialogs, stored preferences, events and drawn pictures. WiringWorld launches
 * the application, starts its services and then the wiring, and tests act on it through intents,
 * key presses, clicks and dialog answers. Much of the work is posted to a later turn, so the
 * desktop is usually run until idle between an action and its checks. A relaunch replaces the
 * application but keeps the desktop, which shows what is remembered. KeptSettingsPicture serves
 * the tests that compare a partly redrawn window with a fresh drawing.
 */
#include "app/Paper/paper_wiring.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/testing/remembered_forms_filling.h"
#include "app/testing/test_application.h"
#include "kit/Paste/file_url.h"
#include "platform/sim/window.h"
#include "paper/Theme/art_bundle.h"
#include "ui/accessibility.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"
#include "ui/testing/golden.h"
#include "ui/testing/picture_difference.h"

namespace tavilune::app {
namespace paper_wiring_test {
namespace {

using Answer = platform::sim::Dialogs::Answer;
namespace PI = paper::PrivacyIntents;
namespace GI = paper::GeneralIntents;

// Shift 0x20000, option 0x80000 and command 0x100000 add up to 0x1A0000.
constexpr int64_t kOptionShiftCommand = 0x1A0000;     // the stored flags of ⌥⇧⌘
// Command 0x100, shift 0x200 and option 0x800 add up to 0xB00. Chords are stored in the form above
// but held and pressed on the desktop in this one, so the two constants must go on naming the same
// keys.
constexpr uint32_t kCarbonOptionShiftCommand = 0x0B00;  // the same chord as the system's hot keys take it

// The composition root on the stepped desktop, its wiring started.
struct WiringWorld : testing::TestApplication {
  // Replaced by relaunch(), so a pointer or reference taken from the application before a relaunch
  // must be fetched again after it.
  std::unique_ptr<testing::AppUnderTest> app;

  // Notes has a bundle identifier and Broken has none, which gives the exclusion test both kinds
  // of bundle. Both are installed before the launch, so the application finds them from its first
  // turn.
  WiringWorld() {
    oneScreen();
    desktop.workspace().install("/Applications/Notes.app", "com.example.notes");
    desktop.workspace().install("/Applications/Broken.app", std::nullopt);
    relaunch();
  }
  // The old application is destroyed before the next is made; assigning the result of launch()
  // alone would have both alive on one desktop for a while. The desktop and its stored preferences
  // are left as they are, so remembered choices carry over. The services start before the wiring.
  void relaunch() {
    app.reset();
    app = launch();
    app->startServices();
    wiring().start();
    desktop.runUntilIdle();
  }
  PaperWiring& wiring() { return app->paper(); }
  // The settings adapter refreshes its panes a turn after a stored change, so the desktop is run
  // until idle before a test reads the result.
  void send(const paper::SettingsIntent& intent) {
    wiring().settingsModel().send(intent);
    desktop.runUntilIdle();
  }
  // Copies the current settings, changes one chord and stores the whole again, so chords set
  // earlier stay. The modifiers are always ⌥⇧⌘; a test chooses the key code.
  void setChord(ShortcutCommand command, int64_t keyCode) {
    AppSettings s = app->settingsStore().settings();
    s.chords[command] = StoredChord::read(keyCode, kOptionShiftCommand);
    app->settingsStore().setSettings(s);
    desktop.runUntilIdle();
  }
  platform::sim::Dialogs& dialogs() { return desktop.dialogs(); }
  // There may be no window controller before the first opening, so the pointer is tested first. A
  // window that was closed counts as not shown.
  bool settingsShown() {
    return wiring().settingsWindow() && wiring().settingsWindow()->window()->isVisible();
  }
};

// Follows one key through refusal and recovery: while another holder has the chord, opening the
// settings tries it again and it stays refused; once released, the next opening gets it. The
// window and model must be the same objects throughout.
TEST(PaperWiring, OpensOneSettingsWindowOnThePaneAskedAndRetriesRefusedKeysFirst) {
  WiringWorld w;
  // The chord must be taken before setChord stores it, or the first registration would succeed and
  // leave nothing refused to retry.
  w.desktop.hotKeys().holdElsewhere(5, kCarbonOptionShiftCommand);
  w.setChord(ShortcutCommand::toggleFlow, 5);
  ASSERT_FALSE(w.wiring().hotKeyCenter().refused().empty());
  SettingsPaperAdapter* model = &w.wiring().settingsModel();
  const int registersBefore = w.desktop.hotKeys().registerCalls();

  w.wiring().openSettings(std::nullopt);
  w.desktop.runUntilIdle();
  ASSERT_TRUE(w.settingsShown());
  EXPECT_GT(w.desktop.hotKeys().registerCalls(), registersBefore) << "the refused key was tried again";
  EXPECT_EQ(model->pane().value(), paper::SettingsPane::general);
  SettingsWindowController* first = w.wiring().settingsWindow();

  w.desktop.hotKeys().releaseElsewhere(5, kCarbonOptionShiftCommand);
  w.wiring().openSettings(paper::SettingsPane::shortcuts);
  w.desktop.runUntilIdle();
  EXPECT_TRUE(w.wiring().hotKeyCenter().refused().empty());
  EXPECT_EQ(w.wiring().settingsWindow(), first);
  EXPECT_EQ(&w.wiring().settingsModel(), model);
  EXPECT_EQ(model->pane().value(), paper::SettingsPane::shortcuts);

  // Nothing refused: the keys are not touched.
  const int registersNow = w.desktop.hotKeys().registerCalls();
  // Opening without a pane keeps the one last shown, here Shortcuts. It was General on the first
  // opening because no other had been chosen yet.
  w.wiring().openSettings(std::nullopt);
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.desktop.hotKeys().registerCalls(), registersNow);
  EXPECT_EQ(model->pane().value(), paper::SettingsPane::shortcuts);
}

// Goes through real key presses rather than calling the menu's actions, so the menu's key
// equivalents and the focus of the key window are covered too.
TEST(PaperWiring, TheMainMenuOpensTheSettingsQuitsAfterTheShutdownAndClosesTheKeyWindow) {
  WiringWorld w;
  const auto& menus = w.desktop.application().mainMenu().menus;
  ASSERT_EQ(menus.size(), 3u);
  EXPECT_EQ(menus[0].title, "Tavilune");
  EXPECT_EQ(menus[1].menu.items.size(), 8u);
  EXPECT_EQ(w.desktop.application().windowsMenu(), "Window");

  w.desktop.application().activateIgnoringOtherApps();
  w.desktop.runUntilIdle();
  EXPECT_TRUE(w.desktop.pressKey(43, platform::KeyPress::command, ","));
  w.desktop.runUntilIdle();
  ASSERT_TRUE(w.settingsShown());

  // Checked without running the desktop further: the window is already hidden and its close event
  // recorded when the key press returns.
  EXPECT_TRUE(w.desktop.pressKey(13, platform::KeyPress::command, "w"));
  EXPECT_FALSE(w.settingsShown());
  EXPECT_EQ(w.events("settings.close").size(), 1u);

  // Some keys must be registered at this point, or finding none after Quit would prove nothing
  // about the shutdown.
  ASSERT_FALSE(w.desktop.hotKeys().registered().empty());
  w.desktop.application().activateIgnoringOtherApps();
  EXPECT_TRUE(w.desktop.pressKey(12, platform::KeyPress::command, "q"));
  EXPECT_TRUE(w.desktop.hotKeys().registered().empty()) << "the shutdown ran before the end";
  EXPECT_EQ(w.desktop.application().terminateRequests(), 1);
}

// The same question is asked in two ways, and the answer must have the same effect in both. With
// the window shown, the alert names it as its sheet's parent; otherwise it names no window.
TEST(PaperWiring, AlertsAreSheetsOnTheShownSettingsWindowAndModalOtherwise) {
  struct Case {
    std::string name;
    bool windowShown;
    Answer answer;
    bool reset;
  };
  const Case cases[] = {
      {"modal, Reset", false, Answer::button("Reset"), true},
      {"modal, Cancel", false, Answer::button("Cancel"), false},
      {"modal, Escape", false, Answer::escape(), false},
      {"sheet, Reset", true, Answer::button("Reset"), true},
      {"sheet, Escape", true, Answer::escape(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WiringWorld w;
    // Stores the speak preference explicitly so that its key exists. Whether the key is still
    // there at the end tells if the reset took place: gone after Reset, kept after Cancel or
    // Escape.
    w.send(GI::SetSpeak{true});
    if (c.windowShown) w.wiring().openSettings(std::nullopt);
    w.desktop.runUntilIdle();
    // A modal alert is answered while the intent is still being handled, so its answer is queued
    // beforehand. A sheet stays open and is answered further down.
    if (!c.windowShown) w.dialogs().willAnswer(c.answer);
    w.send(GI::ResetAllSettings{});
    const platform::Alert* alert = w.dialogs().lastAlert();
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->message, "Reset all settings?");
    EXPECT_EQ(alert->buttons, (std::vector<platform::AlertButton>{{"Reset", true}, {"Cancel", false}}));
    EXPECT_EQ(w.dialogs().shown().back().sheetOn,
              c.windowShown ? std::optional<std::string>("Tavilune Settings") : std::nullopt);
    if (c.windowShown) {
      EXPECT_TRUE(w.dialogs().sheetIsOpen());
      EXPECT_TRUE(w.dialogs().answerSheet(c.answer));
      w.desktop.runUntilIdle();
    }
    EXPECT_EQ(w.desktop.defaults().object(PaperPreferences::keys.name(PaperPreferences::Key::speak)).has_value(),
              !c.reset);
  }
}

// Three of the four answers must leave the list empty, for different reasons: a bundle without an
// identifier, a file that is no bundle, and a cancelled panel. Just Notes.app yields something to
// store, its identifier.
TEST(PaperWiring, AnApplicationIsExcludedOnlyWhenThePanelGivesABundleWithAnIdentifier) {
  struct Case {
    std::string name;
    Answer answer;
    std::vector<std::string> excluded;
  };
  const Case cases[] = {
      {"an application", Answer::pick("/Applications/Notes.app"), {"com.example.notes"}},
      {"a bundle without an identifier", Answer::pick("/Applications/Broken.app"), {}},
      {"not a bundle", Answer::pick("/Users/me/notes.txt"), {}},
      {"Cancel", Answer::cancel(), {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WiringWorld w;
    w.wiring().openSettings(paper::SettingsPane::privacy);
    w.desktop.runUntilIdle();
    w.send(PI::AddExcludedApp{});
    ASSERT_TRUE(w.dialogs().sheetIsOpen());
    // std::get throws if the last dialog was an alert instead of an open panel, so a wrong kind of
    // dialog fails the test here.
    const auto& panel = std::get<platform::OpenPanelRequest>(w.dialogs().shown().back().what);
    EXPECT_EQ(panel.allowedContentTypes, std::vector<std::string>{"com.apple.application-bundle"});
    EXPECT_EQ(panel.message, "Choose an app. Its copies will not join the Flow.");
    EXPECT_EQ(panel.prompt, "Exclude");
    EXPECT_FALSE(panel.canChooseDirectories);
    EXPECT_TRUE(w.dialogs().answerSheet(c.answer));
    w.desktop.runUntilIdle();
    EXPECT_EQ(w.app->settingsStore().settings().excludedApplications, c.excluded);
  }
}

TEST(PaperWiring, ApplicationsAreNamedWithoutTheirSuffixAndTheFolderIsOpenedByAddress) {
  WiringWorld w;
  EXPECT_EQ(w.wiring().appName("com.example.notes"), "Notes");
  // An identifier with no installed application comes back unchanged, so the list of excluded
  // applications has some text to show.
  EXPECT_EQ(w.wiring().appName("com.example.gone"), "com.example.gone");
  w.send(PI::ShowFolderInFinder{});
  const auto folder = w.desktop.files().applicationSupport() / "Tavilune";
  EXPECT_TRUE(w.desktop.files().exists(folder));
  ASSERT_FALSE(w.desktop.workspace().opened().empty());
  const std::string opened = w.desktop.workspace().opened().back();
  // The workspace records the address as raw bytes, which are turned back into a path for
  // comparison. The closing slash marks the address as that of a folder.
  EXPECT_EQ(kit::FileURL::path(std::span(reinterpret_cast<const uint8_t*>(opened.data()), opened.size())),
            folder.string() + "/");
}

TEST(PaperWiring, ProposalRulesFollowThePreferencesAndAssistiveTechnology) {
  struct Case {
    std::optional<std::string> stay;
    bool voiceOver, switchControl;
    std::optional<double> seconds;
    bool assistive;
  };
  // An unset preference and the unknown text "eightSecond" both give 4 seconds, and "untilIAnswer"
  // gives no limit. Either assistive technology alone sets the assistive flag, and it leaves the
  // seconds as they are: "fourSeconds" with Switch Control is still 4.
  const Case cases[] = {
      {std::nullopt, false, false, 4, false},   {"fourSeconds", false, true, 4, true},
      {"eightSeconds", true, false, 8, true},   {"untilIAnswer", true, true, std::nullopt, true},
      {"eightSecond", false, false, 4, false},  {"untilIAnswer", false, false, std::nullopt, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.stay.value_or("-") + (c.voiceOver ? " VoiceOver" : "") + (c.switchControl ? " Switch Control" : ""));
    WiringWorld w;
    const std::string key(PaperPreferences::keys.name(PaperPreferences::Key::proposalsStay));
    // Written straight into the defaults, so that a text outside the known choices can be tried as
    // well.
    if (c.stay) w.desktop.defaults().set(key, platform::PreferenceValue{*c.stay});
    // Starts from the current appearance and changes two flags, so the rest of it stays as the
    // desktop had it.
    platform::Appearance system = w.desktop.appearance().current();
    system.voiceOver = c.voiceOver;
    system.switchControl = c.switchControl;
    static_cast<platform::sim::AppearanceSource&>(w.desktop.appearance()).set(system);
    const kit::ProposalRules rules = w.bar(*w.app).proposalRules();
    EXPECT_TRUE(rules.isOn);
    EXPECT_EQ(rules.seconds, c.seconds);
    EXPECT_EQ(rules.assistive, c.assistive);
  }
}

TEST(PaperWiring, TurningProposalsOffReachesTheFlowTheBarAndTheForms) {
  WiringWorld w;
  const DestinationHooks& hooks = w.app->destinations().hooks();
  // This report followed by the next puts a question before the person. The assertion after them
  // makes sure there is one, since its disappearance is what is tested.
  hooks.onFilled(testing::goodFill({{"Email", "ann@example.com"}, {"Phone", "+1 555 0100"}}));
  hooks.onLeft("undoOver");
  ASSERT_TRUE(w.app->forms().proposal());
  w.send(GI::SetProposals{false});
  EXPECT_FALSE(w.bar(*w.app).proposalRules().isOn);
  EXPECT_FALSE(PaperWiring::makesProposals(w.app->preferences()));
  EXPECT_FALSE(w.app->forms().proposal()) << "the question left with the proposals";
}

// Asking is itself what uses up the first time: the first call for a kind answers true and later
// ones false, so each call here changes what the next may expect. "items" is asked for the first
// time after the relaunch and is still first, which shows that kinds are counted apart.
TEST(PaperWiring, EachKindOfProposalIsFirstOnceAcrossARelaunch) {
  WiringWorld w;
  EXPECT_TRUE(w.bar(*w.app).firstProposal("records"));
  EXPECT_FALSE(w.bar(*w.app).firstProposal("records"));
  EXPECT_TRUE(w.bar(*w.app).firstProposal("lines"));
  w.relaunch();
  EXPECT_FALSE(w.bar(*w.app).firstProposal("records"));
  EXPECT_FALSE(w.bar(*w.app).firstProposal("lines"));
  EXPECT_TRUE(w.bar(*w.app).firstProposal("items"));
}

TEST(PaperWiring, TheYesKeyIsHeldWhileAProposalShowsAndNamedOnlyThen) {
  WiringWorld w;
  // Calling this does more than return a name: true, for a proposal showing, also takes hold of
  // the Yes key, and false lets it go. The checks on held() follow each call for that reason.
  auto& yesKey = w.bar(*w.app).yesKey;
  w.setChord(ShortcutCommand::yes, 16);
  EXPECT_EQ(yesKey(true), "⌥⇧⌘Y");
  EXPECT_TRUE(w.wiring().hotKeyCenter().held().contains(HotKeyCenter::Key{ShortcutCommand::yes}));
  EXPECT_EQ(yesKey(false), std::nullopt) << "nothing named while no proposal shows";
  EXPECT_FALSE(w.wiring().hotKeyCenter().held().contains(HotKeyCenter::Key{ShortcutCommand::yes}));

  // With the chord removed there is nothing to hold or name, even while a proposal shows.
  AppSettings s = w.app->settingsStore().settings();
  s.chords[ShortcutCommand::yes] = std::nullopt;
  w.app->settingsStore().setSettings(s);
  w.desktop.runUntilIdle();
  EXPECT_EQ(yesKey(true), std::nullopt) << "no Yes chord";
}

TEST(PaperWiring, PressedKeysRunTheirCommandsAndASecondStartRegistersNothingTwice) {
  WiringWorld w;
  w.setChord(ShortcutCommand::toggleFlow, 3);
  // Both counts are taken after the chord is set, so any difference after the second start() would
  // come from that start alone.
  const int registers = w.desktop.hotKeys().registerCalls();
  const auto handlers = w.desktop.hotKeys().handlers();
  w.wiring().start();
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.desktop.hotKeys().registerCalls(), registers);
  EXPECT_EQ(w.desktop.hotKeys().handlers(), handlers);

  const bool before = w.app->store().isOn();
  // Pressed twice, so the command is seen to switch the Flow both ways and the state ends where it
  // began.
  w.desktop.hotKeys().press(3, kCarbonOptionShiftCommand);
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.app->store().isOn(), !before);
  w.desktop.hotKeys().press(3, kCarbonOptionShiftCommand);
  w.desktop.runUntilIdle();
  EXPECT_EQ(w.app->store().isOn(), before);

  const auto yesBefore = w.events("yesKey.press").size();
  w.wiring().pressed(HotKeyCenter::Key{ShortcutCommand::yes});
  EXPECT_EQ(w.events("yesKey.press").size(), yesBefore + 1);
}

// The guide's adapter does not exist until the guide is first opened. Both texts passed in must
// turn up in the recorded event.
TEST(PaperWiring, TheGuideIsReachedThroughItsDoor) {
  WiringWorld w;
  EXPECT_EQ(w.wiring().firstLaunchAdapter(), nullptr);
  w.wiring().openFirstLaunch("reopened", "permissions");
  w.desktop.runUntilIdle();
  ASSERT_FALSE(w.events("firstLaunch.open").empty());
  EXPECT_EQ(w.events("firstLaunch.open").back().fields.at("opening"), "reopened");
  EXPECT_EQ(w.events("firstLaunch.open").back().fields.at("step"), "permissions");
  EXPECT_NE(w.wiring().firstLaunchAdapter(), nullptr);
}

// The settings window comes back where the person left it, when shown again
// and after a relaunch.
TEST(PaperWiring, TheSettingsWindowKeepsItsPlaceAcrossARelaunch) {
  WiringWorld w;
  w.wiring().openSettings(paper::SettingsPane::general);
  w.desktop.runUntilIdle();
  platform::TitledWindow* window = w.wiring().settingsWindow()->window();
  EXPECT_EQ(window->frameAutosaveName(), "TavilunePaperSettings");
  const platform::Rect centred = window->targetFrame();
  // The size is kept and just the origin changes, so a difference in the frames later can come
  // from the place alone.
  const platform::Rect moved{40, 90, centred.width, centred.height};
  window->setFrame(moved, false);  // the person drags it aside
  window->close();
  w.desktop.runUntilIdle();
  // The window pointer is still used after close(): closing hides the window and the next opening
  // shows the same one. After the relaunch below it is fetched anew.
  w.wiring().openSettings(std::nullopt);
  w.desktop.runUntilIdle();
  EXPECT_EQ(window->targetFrame(), moved);

  w.relaunch();
  w.wiring().openSettings(paper::SettingsPane::shortcuts);
  w.desktop.runUntilIdle();
  w.desktop.advance(std::chrono::seconds(1));
  const platform::Rect shown = w.wiring().settingsWindow()->window()->targetFrame();
  EXPECT_EQ(shown, moved);
}

// The pictures a window's screen draws now.
std::vector<ui::Rect> picturesDrawn(ui::WindowHost& host) {
  // The canvas records drawing operations, so a picture is found by its Image entry and its
  // bounds, without comparing pixels.
  ui::RecordingCanvas canvas;
  ui::draw(host.host().target(), canvas);
  std::vector<ui::Rect> drawn;
  for (const auto& image : canvas.entries(ui::RecordingCanvas::Op::Image)) drawn.push_back(image.bounds);
  return drawn;
}

// The bundle found at launch reaches the tiles of the settings window and of
// the guide, which without it show their ground only.
TEST(PaperWiring, TheScreensShowTheFeaturePicturesOfTheBundleFoundAtLaunch) {
  WiringWorld w;
  // The bundle is looked for at launch, and the world has already launched once by now, so the
  // path takes effect with the relaunch that follows.
  w.artBundle = ui::testing::checkoutFolder("paper/Resources") / paper::artBundleName;
  w.relaunch();
  w.wiring().openSettings(paper::SettingsPane::privacy);
  w.desktop.runUntilIdle();
  const auto inSettings = picturesDrawn(*w.wiring().settingsWindow()->host());
  ASSERT_EQ(inSettings.size(), 1u);
  // The shorter side is tested because a picture that covers its tile must reach across it both
  // ways: 132 × 1.18 = 155.76, less half a point for rounding, so at least 155.26.
  EXPECT_GE(std::min(inSettings[0].width, inSettings[0].height), 132 * 1.18 - 0.5);  // covers the zoomed tile

  w.wiring().openFirstLaunch("reopened", "menuBar");
  w.desktop.runUntilIdle();
  ASSERT_NE(w.app->firstLaunch(), nullptr);
  ASSERT_NE(w.app->firstLaunch()->window(), nullptr);
  const auto inGuide = picturesDrawn(*w.app->firstLaunch()->window()->host());
  ASSERT_EQ(inGuide.size(), 1u);
  EXPECT_GE(std::min(inGuide[0].width, inGuide[0].height), 64 * 1.32 - 0.5);
}

// Searches depth first and returns the first element with this label, or null. The pointer leads
// into the given tree, so the caller must keep that tree alive while using it.
const ui::AccessibilityElement* spoken(const std::vector<ui::AccessibilityElement>& elements, const std::string& label) {
  for (const auto& e : elements) {
    if (e.label == label) return &e;
    if (const auto* inside = spoken(e.children, label)) return inside;
  }
  return nullptr;
}

// The settings window open on General, and whether its picture, drawn again
// only where something changed since the last one, is the window drawn whole
// to the bit.
struct KeptSettingsPicture {
  WiringWorld w;
  SettingsWindowController* settings = nullptr;
  platform::sim::Window* window = nullptr;
  platform::Point proposals;
  // A constructor cannot use the fatal ASSERT macros, so a missing switch is noted here and
  // reported by expectEachSameAsWhole.
  bool found = false;

  KeptSettingsPicture() {
    w.wiring().openSettings(paper::SettingsPane::general);
    w.desktop.runUntilIdle();
    settings = w.wiring().settingsWindow();
    window = dynamic_cast<platform::sim::Window*>(settings->window());
    const auto elements = ui::accessibilityTree(settings->host()->host().target());
    if (const auto* e = spoken(elements, "Let Tavilune make proposals in the bar")) {
      proposals = {e->frame.midX(), e->frame.midY()};
      found = true;
    }
  }
  // The canvas takes its size in points and draws at scale 2, so the kept picture's pixels are
  // halved: 1201 pixels become 600.5 points, and dividing by 2.0 keeps that half. The sizes are
  // compared first, so the pixels are looked at when they match.
  bool sameAsWhole() {
    const auto kept = settings->host()->picture(2);
    ui::CairoCanvas whole({kept->pixelWidth() / 2.0, kept->pixelHeight() / 2.0}, 2);
    settings->host()->draw(whole);
    return whole.pixelWidth() == kept->pixelWidth() && whole.pixelHeight() == kept->pixelHeight() &&
           ui::testing::largestDifference(*kept, whole) == 0;
  }
  // The check before the loop leaves a kept picture for the first change to be drawn onto. Changes
  // run in order and build on each other, with nothing put back in between.
  void expectEachSameAsWhole(const std::vector<std::pair<const char*, std::function<void()>>>& changes) {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(found);
    EXPECT_TRUE(sameAsWhole());
    for (const auto& [name, change] : changes) {
      SCOPED_TRACE(name);
      change();
      w.desktop.runUntilIdle();
      EXPECT_TRUE(sameAsWhole());
    }
  }
};

TEST(PaperWiring, TheSettingsWindowDrawnAgainAfterClicksAndAWheelTurnIsItsWholeDrawing) {
  KeptSettingsPicture k;
  // The scroll comes last because the click point was measured before it; once the pane has moved,
  // that point may no longer lie on the switch.
  k.expectEachSameAsWhole({{"the switch flipped", [&k] { k.window->click(k.proposals); }},
                           {"the switch flipped back", [&k] { k.window->click(k.proposals); }},
                           {"the pane scrolled", [&k] { k.window->scroll({300, 300}, 0, -60, true); }}});
  // Shows that the clicks reached the switch. If they had missed, the pictures would agree without
  // anything having been redrawn.
  EXPECT_FALSE(k.w.events("settings.change").empty());
}

TEST(PaperWiring, TheSettingsWindowDrawnAgainInAnotherAppearanceIsItsWholeDrawing) {
  KeptSettingsPicture k;
  k.expectEachSameAsWhole({{"the appearance turned dark", [&k] { k.w.desktop.appearance().setName("DarkAqua"); }},
                           {"the switch flipped in the dark", [&k] { k.window->click(k.proposals); }}});
}

// Forgetting a form asks first, in an alert hanging on the settings window,
// which the window's picture shows until it is answered.
TEST(PaperWiring, ForgettingAFormAsksInASheetOnTheWindow) {
  WiringWorld w;
  testing::rememberForms(w.app->formsStore(), {{"f1", "Travel claim", "Expenses", {"Date", "Amount"}},
                                               {"f2", "Shipping address", "Shop", {"Name"}}});
  w.wiring().openSettings(paper::SettingsPane::privacy);
  w.desktop.runUntilIdle();
  SettingsWindowController& settings = *w.wiring().settingsWindow();
  auto& window = dynamic_cast<platform::sim::Window&>(*settings.window());
  // Scrolled by the wheel until the form's row stands in the middle.
  const auto forgetAt = [&settings] {
    const auto elements = ui::accessibilityTree(settings.host()->host().target());
    const auto* forget = spoken(elements, "Forget Travel claim");
    return forget ? std::optional<ui::Rect>(forget->frame) : std::nullopt;
  };
  ASSERT_TRUE(forgetAt());
  // The distance is the window's middle less the row's: a row at 700 in a window 600 high gives
  // 300 - 700 = -400. The frame is read again afterwards, because the pane may stop short at its
  // end.
  window.scroll({300, 300}, 0, settings.window()->frame().height / 2 - forgetAt()->midY());
  w.desktop.runUntilIdle();
  const auto forget = forgetAt();
  ASSERT_TRUE(forget);
  ASSERT_NE(window.click({forget->midX(), forget->midY()}), nullptr);
  w.desktop.runUntilIdle();

  ASSERT_TRUE(w.dialogs().sheetIsOpen());
  const platform::Alert* alert = w.dialogs().lastAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message, "Forget “Travel claim”?");
  EXPECT_EQ(alert->informativeText, "Tavilune will no longer recognize this form. This cannot be undone.");
  EXPECT_EQ(alert->buttons, (std::vector<platform::AlertButton>{{"Forget", true}, {"Cancel", false}}));
  EXPECT_NE(settings.window()->sheet(), nullptr);
  ui::testing::Goldens("app/Paper/goldens").expect(*settings.host()->picture(2), "forget-form-sheet-light");

  // Cancel must take the sheet off the window as well as close the question.
  EXPECT_TRUE(w.dialogs().answerSheet(Answer::button("Cancel")));
  w.desktop.runUntilIdle();
  EXPECT_EQ(settings.window()->sheet(), nullptr);
}

}  // namespace
}  // namespace paper_wiring_test
}  // namespace tavilune::app
