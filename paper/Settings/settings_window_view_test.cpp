/*
 * Drives the settings screen end to end in a simulated window and checks it against stored
 * pictures, through the accessibility tree and by the intents the model has collected. A Screen
 * holds the model, the view memory and the host: a test puts state into the model, calls show() to
 * lay out and fit the window, then clicks by spoken label. Clicks and keys go in through the
 * window, and a key press needs another show() before the elements are read again, while click()
 * does that itself. The SettingsViewMemory tests at the end need no window and pin when a change
 * is announced and what is taken over from an earlier layout.
 */
#include "paper/Settings/settings_window_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "paper/Model/in_memory_settings_model.h"
#include "paper/Settings/general_pane.h"
#include "paper/Settings/pane_alerts.h"
#include "paper/Settings/shortcuts_pane.h"
#include "paper/Theme/art_bundle.h"
#include "paper/Theme/art_library.h"
#include "paper/Theme/paper_window.h"
#include "paper/Theme/system_colors.h"
#include "platform/sim/appearance.h"
#include "platform/sim/desktop.h"
#include "platform/sim/pop_up_button.h"
#include "platform/sim/window.h"
#include "ui/accessibility.h"
#include "ui/pango_text_measurer.h"
#include "ui/platform_views.h"
#include "ui/testing/golden.h"
#include "ui/window_host.h"

namespace tavilune::paper {
namespace settings_window_view_test {
namespace {

namespace G = GeneralIntents;
namespace P = PrivacyIntents;
namespace S = ShortcutsIntents;
using ui::AccessibilityElement;

const ui::testing::Goldens kGoldens("paper/Settings/goldens");

// Searches depth first and tests an element before its children, so the first match in tree order
// wins when labels repeat; null when none matches. The result points into the vector passed in, so
// a caller that reads the element has to keep that vector in a variable.
const AccessibilityElement* find(const std::vector<AccessibilityElement>& elements, const std::string& label) {
  for (const auto& e : elements) {
    if (e.label == label) return &e;
    if (const auto* inside = find(e.children, label)) return inside;
  }
  return nullptr;
}

// The screen in a window of the simulated desktop, fitted to its content.
struct Screen {
  // Title and destructive flag of the questions put to the person, in the order they came,
  // whatever the answer was.
  std::vector<std::pair<std::string, bool>> asked;
  // Given at once to a question that is asked; set it to false before a click to play a person who
  // declines.
  bool answer = true;
  // Declared ahead of the window, the art and the host, which are built from it: members go in
  // reverse order, so the host is destroyed before the window, the measurer and the desktop it
  // refers to.
  platform::sim::Desktop desktop;
  ui::PangoTextMeasurer measurer;
  InMemorySettingsModel model{SettingsPane::general};
  std::shared_ptr<SettingsViewMemory> memory = std::make_shared<SettingsViewMemory>();
  std::shared_ptr<platform::sim::Window> window = std::static_pointer_cast<platform::sim::Window>(
      desktop.ourWindows().makeWindow({}, {0, 0, SettingsWindowView::width, 600}));
  std::unique_ptr<ui::WindowHost> host;
  // None leaves the General and Shortcuts panes at their full height; the Privacy pane keeps its
  // own limit even then.
  std::optional<double> availableHeight;
  bool showsHead = true;
  // The pictures the application ships, as its windows show them.
  std::shared_ptr<ArtLibrary> art =
      std::make_shared<ArtLibrary>(ui::testing::checkoutFolder("paper/Resources") / artBundleName, desktop.imageSource());

  explicit Screen(bool dark = false, bool reduceTransparency = false) {
    // Starts from the desktop's current appearance, so the fields not set here keep the desktop's
    // values. It is set before the host exists, and env() reads it back for each update.
    platform::Appearance a = desktop.appearance().current();
    a.name = std::string(dark ? platform::appearanceName::darkAqua : platform::appearanceName::aqua);
    a.reduceTransparency = reduceTransparency;
    desktop.appearance().set(a);
    window->setBackgroundColor([](const platform::Appearance& now) { return PaperWindow::background(now); });
    window->makeKeyAndOrderFront();
    host = std::make_unique<ui::WindowHost>(*window, desktop.clock(), measurer);
  }
  ui::Environment env() {
    ui::Environment e = screenEnvironment(desktop.appearance().current());
    e.set<ui::ViewFactoryKey>(std::make_shared<platform::sim::ViewFactory>());
    e.set<ArtLibraryKey>(art);
    // Calls back before the question returns, so a click on a control that asks first has its
    // outcome in the model by the time click() is done.
    e.set<PaneAlertsKey>(PaneAlerts{[this](const PaneQuestion& q, std::function<void(bool)> a) {
      asked.emplace_back(q.title, q.destructive);
      a(answer);
    }});
    return e;
  }
  // Shown, fitted and shown again, as often as the readers find something new.
  void show() {
    // A layout writes its measured sizes into the memory, and the next one is built from them, so
    // fitting can take more than one round. The fixed count keeps a layout that does not settle
    // from looping for good.
    for (int i = 0; i < 4; ++i) {
      host->update(SettingsWindowView::of(model, availableHeight, showsHead, memory), env());
      // The proposal is far taller than the content, so the window's present height does not limit
      // the measurement. Rounding up gives whole points without cutting the last one.
      const double h = std::ceil(host->fittingSize({SettingsWindowView::width, 20000}).height);
      const platform::Rect f = window->frame();
      // Heights set here are whole, so a window that fits already differs by 0 and a real change
      // by at least 1; half a point tells the two apart.
      if (std::abs(f.height - h) > 0.5) window->setFrame({f.x, f.y, SettingsWindowView::width, h}, false);
    }
    // The last round may have resized the window after its update, so this one lays out at the
    // final frame.
    host->update(SettingsWindowView::of(model, availableHeight, showsHead, memory), env());
  }
  // A snapshot by value: its frames are those of the latest layout and do not follow a later
  // scroll or show().
  std::vector<AccessibilityElement> elements() { return ui::accessibilityTree(host->host().target()); }
  // Scrolled to first when it lies outside the pane area, as the wheel would.
  void click(const std::string& label) {
    auto all = elements();
    const auto* e = find(all, label);
    ASSERT_TRUE(e) << label;
    // The strip under the bottom fade counts as outside the pane area, as the one under the top
    // fade does in the test below.
    const double bottom = window->frame().height - SettingsWindowView::bottomFade;
    // In a window 700 high the middle of the element has to lie between 52 + 22 = 74 and 700 - 40
    // = 660. One at 900 scrolls by 900 - 350 = 550, which brings it to the middle of the window
    // unless the content ends first. A control in the head lies above 74 too, so clicking it asks
    // for a scroll towards the top.
    if (e->frame.midY() > bottom || e->frame.midY() < SettingsWindowView::headHeight + SettingsWindowView::topFade) {
      memory->scrollBy(e->frame.midY() - window->frame().height / 2);
      show();
      // The scroll moved the frames, and assigning the new tree leaves the old pointer dangling,
      // so both are fetched again before the click.
      all = elements();
      e = find(all, label);
      ASSERT_TRUE(e) << label;
    }
    window->click({e->frame.midX(), e->frame.midY()});
    show();
  }
  void golden(const std::string& name) { kGoldens.expect(*host->picture(2), name); }
};

// Sets three flags and leaves the other fields at the defaults of GeneralState. The general
// pictures and the test of the general intents both start from it, so a flag changed here touches
// both.
GeneralState asTheAdapterBuildsIt() {
  GeneralState s;
  s.barWasMoved = true;
  s.tabAfterEachPaste = true;
  s.tabNeedsAccessibility = true;
  return s;
}

// Two pixels to the point: 44 pixels stand for 22 points. The bytes are appended row by row, four
// to a pixel, 44 * 44 * 4 = 7744 in all.
platform::Image squareIcon() {
  platform::Image image;
  image.width = image.height = 44;
  image.pointWidth = image.pointHeight = 22;
  for (int y = 0; y < 44; ++y)
    for (int x = 0; x < 44; ++x) {
      // True from 4 to 39 both ways: a square of 36 pixels with a clear rim of 4 on each side.
      const bool inside = x > 3 && x < 40 && y > 3 && y < 40;
      // Alpha is 0 or 255 and the clear pixels have no colour, so the bytes mean the same with
      // premultiplied alpha and without.
      image.rgba.insert(image.rgba.end(), {static_cast<uint8_t>(inside ? 52 : 0), static_cast<uint8_t>(inside ? 120 : 0),
                                           static_cast<uint8_t>(inside ? 246 : 0), static_cast<uint8_t>(inside ? 255 : 0)});
    }
  return image;
}

// One app has an icon and one has none, one form has a detail text and one has none, so both kinds
// of row are laid out. The identifiers come back in the expected intents of the Privacy tests, so
// they have to change together.
PrivacyState twoAppsAndForms() {
  PrivacyState s;
  s.excludedApps = {{"com.example.keys", "Keyring", squareIcon()}, {"com.example.notes", "Quiet Notes", std::nullopt}};
  s.forms = {{"f1", "Travel claim", "Expenses", 6, std::nullopt}, {"f2", "Shipping address", "Shop", 1, "Name, street and city."}};
  return s;
}

TEST(SettingsWindowGolden, GeneralAsTheAdapterBuildsItWithTheHeadInside) {
  // A new Screen for each look, so no scroll, selection or window size carries over from the light
  // picture to the dark one.
  for (bool dark : {false, true}) {
    Screen screen(dark);
    screen.model.setGeneral(asTheAdapterBuildsIt());
    screen.show();
    // show() writes the same width back with each new height, so fitting must not change it.
    EXPECT_DOUBLE_EQ(screen.window->frame().width, 620);
    screen.golden(std::string("general-") + (dark ? "dark" : "light"));
  }
}

TEST(SettingsWindowGolden, DarkGlassUnderReduceTransparency) {
  Screen screen(true, true);
  GeneralState s = asTheAdapterBuildsIt();
  s.look = BarLook::darkGlass;
  screen.model.setGeneral(s);
  // Leaves the switcher out of the content, as when the window's toolbar carries it.
  screen.showsHead = false;
  screen.show();
  // The pointer is tested for null and not followed, so the tree may be a temporary here.
  EXPECT_TRUE(find(screen.elements(), "Look"));
  screen.golden("general-dark-glass-reduce-transparency");
}

TEST(SettingsWindowGolden, PrivacyAtItsTopAndAtItsEnd) {
  for (bool dark : {false, true}) {
    Screen screen(dark);
    screen.model.setPane(SettingsPane::privacy);
    screen.model.setPrivacy(twoAppsAndForms());
    screen.show();
    // The cap is 52 + 648 = 700 points for the window; the half point is the same tolerance show()
    // uses when it fits the height.
    EXPECT_LE(screen.window->frame().height, SettingsWindowView::headHeight + SettingsWindowView::privacyMost + 0.5);
    screen.golden(std::string("privacy-top-") + (dark ? "dark" : "light"));
    // Selects one app and opens the rename field of one form, so a single picture holds a selected
    // row and an edit under way.
    screen.click("Quiet Notes");
    screen.click("Rename Travel claim");
    screen.window->type("Trip to Lyon");
    // Typing does not lay out by itself as click() does, so the text needs this to be in the
    // picture.
    screen.show();
    screen.golden(std::string("privacy-lists-") + (dark ? "dark" : "light"));
    if (dark) continue;
    // Far beyond the content: scrollTo stops at the content's end, so the test need not know the
    // height.
    screen.memory->scrollTo(1e9);
    screen.show();
    screen.golden("privacy-end-light");
  }
}

TEST(SettingsWindowGolden, ShortcutsInBothTiers) {
  for (bool dark : {false, true}) {
    Screen screen(dark);
    screen.model.setPane(SettingsPane::shortcuts);
    // Starts from the defaults and adds two kinds of notice, the Command-V one and a free text, on
    // two different actions.
    ShortcutsState s;
    s.notices[ShortcutAction::showFlow] = RecorderNotice::commandV();
    s.notices[ShortcutAction::capture] = RecorderNotice::note("Also Capture in the More menu.");
    screen.model.setShortcuts(s);
    screen.show();
    screen.golden(std::string("shortcuts-command-v-") + (dark ? "dark" : "light"));
  }
  Screen screen;
  screen.model.setPane(SettingsPane::shortcuts);
  ShortcutsState s;
  s.commandVIsTavilunes = false;
  s.nextPastes = true;
  // Recording is put in as state, so the picture needs no click to begin it.
  s.recording = ShortcutAction::next;
  screen.model.setShortcuts(s);
  screen.show();
  screen.golden("shortcuts-next-recording-light");
}

TEST(SettingsWindowView, PaneCapFollowsTheAvailableHeightAndThePrivacyLimit) {
  // A pane, the height on offer and whether the head is in the content, with the cap they must
  // give.
  struct Case {
    std::optional<double> available;
    SettingsPane pane;
    bool head;
    std::optional<double> cap;
  };
  // The head takes 52 from the height on offer: 500 leaves 448, and 500 without a head stays 500.
  // For Privacy the smaller of that and 648 counts: 1000 - 52 = 948 gives 648, while 300 - 52 =
  // 248 stays. With no height on offer Privacy keeps 648 and Shortcuts has no cap.
  const Case cases[] = {
      {500, SettingsPane::general, true, 448},   {500, SettingsPane::general, false, 500},
      {1000, SettingsPane::privacy, true, 648},  {300, SettingsPane::privacy, true, 248},
      {std::nullopt, SettingsPane::privacy, true, 648}, {std::nullopt, SettingsPane::shortcuts, true, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(SettingsWindowView::paneCap(c.pane, c.available, c.head), c.cap);
  // Not measured yet, and the edges of the end.
  EXPECT_FALSE(SettingsWindowView::reachedTheEnd(0, 0, 100));
  // A viewport of 0 has not been measured, so it is not at the end, whatever the content's height.
  EXPECT_FALSE(SettingsWindowView::reachedTheEnd(100, 0, 0));
  // One point left below still counts as the end, two points do not, so a rounding remainder does
  // not keep the fade on.
  EXPECT_TRUE(SettingsWindowView::reachedTheEnd(501, 0, 500));
  EXPECT_FALSE(SettingsWindowView::reachedTheEnd(502, 0, 500));
}

TEST(SettingsWindowView, AreaIsCappedAndANewPaneStartsAtItsTop) {
  Screen screen;
  screen.availableHeight = 500;
  screen.show();
  EXPECT_DOUBLE_EQ(screen.window->frame().height, 500);
  // Content taller than the 448 left under the head shows that the cap held the window at 500, and
  // not a short pane.
  EXPECT_GT(screen.memory->scroll().contentHeight, 448);
  EXPECT_DOUBLE_EQ(screen.memory->scroll().viewport, 448);
  screen.memory->scrollTo(120);
  // The offset changes at once, without a layout. The sizes measured by show() bound it: 120 needs
  // content of at least 448 + 120 = 568.
  EXPECT_DOUBLE_EQ(screen.memory->scroll().offset, 120);
  screen.click("Privacy");
  EXPECT_EQ(screen.model.pane().value(), SettingsPane::privacy);
  // Switching panes writes the model's pane directly and is no intent.
  EXPECT_TRUE(screen.model.sent().empty());
  screen.click("General");
  EXPECT_DOUBLE_EQ(screen.memory->scroll().offset, 0);
}

TEST(SettingsWindowView, EachGeneralControlSendsItsIntent) {
  Screen screen;
  screen.model.setGeneral(asTheAdapterBuildsIt());
  screen.show();
  // Kept in a variable because tab and menu point into it.
  const auto all = screen.elements();
  const auto* tab = find(all, "Press Tab after each paste");
  ASSERT_TRUE(tab);
  EXPECT_EQ(tab->hint, "Tavilune needs Accessibility to press Tab: without it nothing is pressed. It never presses Return.");
  const auto* menu = find(all, "Show Tavilune in the menu bar");
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->hint, "The key is filled when Command-V will paste your next item, hollow otherwise.");
  screen.click("Open Tavilune at login");
  screen.click("Put Back at the Bottom");
  screen.click("Run Health Check…");
  screen.click("Reset All Settings…");
  // One intent for each of the four clicks, in their order. It is an ASSERT so that the indexes
  // below cannot run past the end.
  ASSERT_EQ(screen.model.sent().size(), 4u);
  // The shared state leaves this flag at its default, so a click that sends false shows that the
  // switch started on.
  EXPECT_EQ(screen.model.sent()[0], SettingsIntent{GeneralIntent{G::SetOpenAtLogin{false}}});
  EXPECT_EQ(screen.model.sent()[1], SettingsIntent{GeneralIntent{G::PutBarBackAtBottom{}}});
  EXPECT_EQ(screen.model.sent()[3], SettingsIntent{GeneralIntent{G::ResetAllSettings{}}});
}

TEST(SettingsWindowView, PrivacyListsSelectRemoveRenameAndForget) {
  Screen screen;
  screen.model.setPane(SettingsPane::privacy);
  screen.model.setPrivacy(twoAppsAndForms());
  screen.show();
  screen.click("Stop excluding the selected app");  // disabled: nothing
  // The selection makes the remove button work; the same click before it sent nothing.
  screen.click("Keyring");
  screen.click("Stop excluding the selected app");
  screen.click("Rename Travel claim");
  // The typed text takes the place of the old name, and the spaces around it are trimmed on
  // Return: the intent carries "Trip".
  screen.window->type("  Trip  ");
  screen.window->press(platform::KeyPress::Named::Return);
  screen.show();
  screen.click("Rename Shipping address");
  // This edit is given up when the next rename opens, so "x" must not turn up in any intent.
  screen.window->type("x");
  screen.click("Rename Trip");  // the first edit is dropped
  screen.click("Done");                 // unchanged: nothing sent
  // Declining still records the question but sends nothing. The second click is answered with yes,
  // which is why two questions stand against one ForgetForm.
  screen.answer = false;
  screen.click("Forget Shipping address");
  screen.answer = true;
  screen.click("Forget Shipping address");
  const std::vector<SettingsIntent> expected{
      PrivacyIntent{P::RemoveExcludedApp{"com.example.keys"}}, PrivacyIntent{P::RenameForm{"f1", "Trip"}},
      PrivacyIntent{P::ForgetForm{"f2"}}};
  EXPECT_EQ(screen.model.sent(), expected);
  ASSERT_EQ(screen.asked.size(), 2u);
  EXPECT_EQ(screen.asked[0], (std::pair<std::string, bool>{"Forget “Shipping address”?", true}));
}

// A thousand excluded apps, the first with an identifier as long as one can
// be and no break in it: only the rows about the pane area are laid out, the
// others stand as room of their height, and every row keeps its one line.
TEST(SettingsWindowView, ThePrivacyPaneLaysOutOnlyTheExcludedAppsItShows) {
  // Counts rows at any depth by the start of their label: "App " for the numbered apps, "WWW" for
  // the long one. Searching backwards from position 0 makes rfind a test of the prefix alone.
  auto appRows = [](const std::vector<AccessibilityElement>& all) {
    std::size_t rows = 0;
    // A std::function because the lambda calls itself by name for the children.
    const std::function<void(const std::vector<AccessibilityElement>&)> count = [&](const auto& elements) {
      for (const auto& e : elements) {
        rows += e.label.rfind("App ", 0) == 0 || e.label.rfind("WWW", 0) == 0 ? 1 : 0;
        count(e.children);
      }
    };
    count(all);
    return rows;
  };
  const std::string longest(255, 'W');
  PrivacyState many = twoAppsAndForms();
  many.excludedApps = {{longest, longest, std::nullopt}};
  // Counts from 1, so with the long one in front there are 1000 apps and the last is "App 999".
  for (int i = 1; i < 1000; ++i) many.excludedApps.push_back({"com.example.app" + std::to_string(i), "App " + std::to_string(i)});
  // The same state cut down to its first app, so the two panes differ by exactly 999 rows.
  PrivacyState one = many;
  one.excludedApps.resize(1);

  Screen few;
  few.model.setPane(SettingsPane::privacy);
  few.model.setPrivacy(one);
  few.show();
  Screen screen;
  screen.model.setPane(SettingsPane::privacy);
  screen.model.setPrivacy(many);
  screen.show();
  EXPECT_LE(appRows(screen.elements()), PrivacyPane::appRowsLaidOut);
  // Everything but the app rows is equal in both panes and cancels out, so the rows without a
  // layout must take exactly the room of real ones.
  EXPECT_DOUBLE_EQ(screen.memory->scroll().contentHeight - few.memory->scroll().contentHeight,
                   999 * PrivacyPane::appRowPitch);
  screen.click(longest);
  // The selection holds the identifier and not the name; for this app the two are the same string.
  EXPECT_EQ(screen.memory->privacy()->now().selectedApp, longest);
  const auto shown = screen.elements();
  const auto* row = find(shown, longest);
  ASSERT_TRUE(row);
  EXPECT_DOUBLE_EQ(row->frame.height, PrivacyPane::appRowPitch);

  // At the end, the last rows are laid out and can be chosen.
  screen.memory->scrollTo(1e9);
  screen.show();
  EXPECT_LE(appRows(screen.elements()), PrivacyPane::appRowsLaidOut);
  screen.click("App 999");
  EXPECT_EQ(screen.memory->privacy()->now().selectedApp, "com.example.app999");
}

// A hundred and twenty remembered forms, every third with a detail of two lines:
// only the rows about the pane area are laid out, the others stand as room
// of the height they had, so a row moves exactly as far as the pane scrolls
// while rows go out of the layout above it, and the last can be forgotten.
TEST(SettingsWindowView, ThePrivacyPaneLaysOutOnlyTheRememberedFormsItShows) {
  // The space at the end leaves out other buttons that begin with "Forget", such as the one for a
  // form named otherwise.
  constexpr std::string_view forget = "Forget Form ";
  // The form rows laid out, and the one furthest down with its place.
  auto formRows = [&](const std::vector<AccessibilityElement>& all) {
    // Holds a copy of the element, not a pointer: the callers pass a temporary tree that is gone
    // when this returns.
    std::pair<std::size_t, std::optional<AccessibilityElement>> found{0, std::nullopt};
    const std::function<void(const std::vector<AccessibilityElement>&)> walk = [&](const auto& elements) {
      for (const auto& e : elements) {
        if (e.label.rfind(forget, 0) == 0) {
          ++found.first;
          if (!found.second || e.frame.y > found.second->frame.y) found.second = e;
        }
        walk(e.children);
      }
    };
    walk(all);
    return found;
  };
  PrivacyState many = twoAppsAndForms();
  many.forms.clear();
  for (int i = 0; i < 120; ++i) {
    std::optional<std::string> holds;
    // 40 of the 120 forms get the long detail, so row heights differ and one fixed pitch could not
    // stand in for them.
    if (i % 3 == 0)
      holds = "An email address, a phone number, a street, a town, a postal code, a country and a date of birth.";
    many.forms.push_back({"f" + std::to_string(i), "Form " + std::to_string(i), "Expenses", 7, holds});
  }
  Screen screen;
  screen.model.setPane(SettingsPane::privacy);
  screen.model.setPrivacy(many);
  screen.show();
  EXPECT_LE(formRows(screen.elements()).first, PrivacyPane::appRowsLaidOut);
  int moved = 0;
  // Goes on while a whole step of 400 still fits, so no scroll is cut short at the end. With
  // content of 5000 and a viewport of 648 it steps from offsets below 3952, and the furthest
  // offset is 4352.
  while (screen.memory->scroll().offset + screen.memory->scroll().viewport + 400 < screen.memory->scroll().contentHeight) {
    const auto [count, lowest] = formRows(screen.elements());
    EXPECT_LE(count, PrivacyPane::appRowsLaidOut);
    ASSERT_TRUE(lowest);
    screen.memory->scrollBy(400);
    screen.show();
    const auto shown = screen.elements();
    // The row furthest down before the step must still be laid out after it, or its place could
    // not be compared.
    const auto* again = find(shown, lowest->label);
    ASSERT_TRUE(again) << lowest->label;
    EXPECT_DOUBLE_EQ(again->frame.y, lowest->frame.y - 400) << lowest->label;
    ++moved;
  }
  // Without this the test would pass even if the loop hardly ran.
  EXPECT_GT(moved, 10);
  screen.memory->scrollTo(1e9);
  screen.show();
  screen.click("Forget Form 119");
  ASSERT_EQ(screen.asked.size(), 1u);
  EXPECT_EQ(screen.asked[0].first, "Forget “Form 119”?");
}

// Names come from outside: an app's name as long as a megabyte, without a
// break, keeps its row to one line, cut with an ellipsis, and lays out at once.
TEST(SettingsWindowView, AnAppNameWithoutABreakKeepsItsRowToOneLine) {
  const std::string name(1'000'000, 'W');
  PrivacyState privacy = twoAppsAndForms();
  privacy.excludedApps = {{"com.example.long", name, std::nullopt}, {"com.example.notes", "Quiet Notes", std::nullopt}};
  // A form's name is made as long too; it just has to get through the layout, as no frame of it is
  // checked.
  privacy.forms[0].name = std::string(1'000'000, 'X');
  Screen screen;
  screen.model.setPane(SettingsPane::privacy);
  screen.model.setPrivacy(privacy);
  screen.show();
  const auto all = screen.elements();
  const auto* row = find(all, name);
  const auto* next = find(all, "Quiet Notes");
  ASSERT_TRUE(row && next);
  // The second row begins exactly one pitch below the first, which a wrapped name would push
  // further down.
  EXPECT_DOUBLE_EQ(next->frame.y - row->frame.y, PrivacyPane::appRowPitch);
  EXPECT_LE(row->frame.width, SettingsWindowView::width);
}

// A clicked app row takes the keyboard focus; Delete then removes the row
// with the focus, selected or not, and clears the selection. Other controls
// answer no delete command.
TEST(SettingsWindowView, DeleteRemovesTheAppRowWithTheFocus) {
  using K = platform::KeyPress;
  Screen screen;
  screen.model.setPane(SettingsPane::privacy);
  screen.model.setPrivacy(twoAppsAndForms());
  screen.show();
  screen.click("Quiet Notes");
  EXPECT_EQ(screen.memory->privacy()->now().selectedApp, "com.example.notes");
  // press() tells whether the key was taken, so this fails if the click did not give the row the
  // focus.
  EXPECT_TRUE(screen.window->press(K::Named::Delete));
  screen.show();
  EXPECT_EQ(screen.memory->privacy()->now().selectedApp, std::nullopt);
  screen.click("Keyring");
  // The second click on a selected row clears the selection and leaves the focus, which is the
  // state the next Delete needs.
  screen.click("Keyring");  // focused, no longer selected
  EXPECT_EQ(screen.memory->privacy()->now().selectedApp, std::nullopt);
  EXPECT_TRUE(screen.window->press(K::Named::Delete));
  screen.show();
  EXPECT_TRUE(screen.window->press(K::Named::Tab));  // the row went: the first control
  // The focus is on another control now, so Delete is refused and the list of intents stays at
  // two.
  EXPECT_FALSE(screen.window->press(K::Named::Delete));
  const std::vector<SettingsIntent> expected{PrivacyIntent{P::RemoveExcludedApp{"com.example.notes"}},
                                             PrivacyIntent{P::RemoveExcludedApp{"com.example.keys"}}};
  EXPECT_EQ(screen.model.sent(), expected);
  EXPECT_EQ(screen.model.privacy().value().excludedApps.size(), 0u);
}

TEST(SettingsWindowView, RecordingFromTheShortcutsPane) {
  Screen screen;
  screen.model.setPane(SettingsPane::shortcuts);
  screen.show();
  screen.click("Show the Flow, shortcut");
  screen.show();
  // The click started the recording, and the catcher takes the keyboard in a later turn. Without a
  // first responder the key below would reach no recorder.
  ASSERT_NE(screen.window->firstResponder(), nullptr);
  using K = platform::KeyPress;
  screen.window->pressKey(1, K::option | K::shift | K::command, "s");
  screen.show();
  // One recording gives three intents: the click begins it, the key records it, and a cancel
  // follows the record. Option, shift and command together are 14, and the typed "s" is kept as
  // "S".
  const std::vector<SettingsIntent> expected{
      ShortcutsIntent{S::BeginRecording{ShortcutAction::showFlow}},
      ShortcutsIntent{S::Record{ShortcutAction::showFlow, Chord{1, Chord::Modifiers{14}, "S"}}},
      ShortcutsIntent{S::CancelRecording{ShortcutAction::showFlow}}};
  EXPECT_EQ(screen.model.sent(), expected);
  const auto all = screen.elements();
  const auto* recorder = find(all, "Show the Flow, shortcut");
  ASSERT_TRUE(recorder);
  // The model has taken the chord, so the box has left its listening face and speaks the new keys.
  EXPECT_EQ(recorder->value, "Option Shift Command S");
}

TEST(SettingsViewMemory, AnnouncesOnlyWhatChangesTheScreen) {
  // Each step: what a layout measured, whether the area then shows more below.
  struct Step {
    // None leaves the size measured before in place: the 500 of the second step is held against
    // the 800 of the first.
    std::optional<double> content;
    std::optional<double> viewport;
    bool announced;
  };
  // An announcement is due when the answer to "is there more below" flips. 800 over 500 turns it
  // on, 810 over 500 and 810 over 520 leave it on, 500 in 520 turns it off, and 400 in 450 leaves
  // it off.
  const Step steps[] = {
      {800, std::nullopt, false},  // no viewport yet: nothing shows more
      {std::nullopt, 500, true},   // now it overflows
      {810, std::nullopt, false},  // still more below
      {std::nullopt, 520, false},  //
      {500, std::nullopt, true},   // all of it fits
      {400, 450, false},           // still fits
  };
  SettingsViewMemory memory;
  int announced = 0;
  memory.changed = [&announced] { ++announced; };
  for (const Step& s : steps) {
    const int before = announced;
    memory.measured(s.content, s.viewport);
    // In the message -1 stands for a size the step did not measure.
    EXPECT_EQ(announced > before, s.announced) << s.content.value_or(-1) << " " << s.viewport.value_or(-1);
  }
  // Kept all the same: a scroll stops at the content's end.
  memory.measured(900, 500);
  // The furthest offset is 900 - 500 = 400, so 1000 is cut to that.
  memory.scrollTo(1000);
  EXPECT_DOUBLE_EQ(memory.scroll().offset, 400);
}

TEST(SettingsViewMemory, StartsFromAnEarlierLayoutOfTheSamePaneOnly) {
  SettingsViewMemory before;
  before.newPane(SettingsPane::general);
  before.measured(900, 500);
  before.scrollTo(200);
  for (const SettingsPane pane : {SettingsPane::general, SettingsPane::privacy}) {
    SettingsViewMemory memory;
    memory.startFrom(before);
    // The same pane as before keeps the sizes taken over; another pane starts from nothing.
    memory.newPane(pane);
    // The offset is 0 in both cases: the 200 scrolled earlier is not taken over, the 900 and 500
    // are.
    const PaneScroll expected = pane == SettingsPane::general ? PaneScroll{0, 900, 500} : PaneScroll{};
    EXPECT_EQ(memory.scroll(), expected) << SettingsPane(pane).title();
  }
}

}  // namespace
}  // namespace settings_window_view_test
}  // namespace tavilune::paper
