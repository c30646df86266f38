/*
 * Builds the page as a tree of nodes from the state it is given and keeps nothing itself. `of`
 * stacks the picture stage over a column with the explanation, the radio rows when the state
 * offers them, the login checkbox and the Done button. Controls never change the state: they hand
 * an intent to `send`, and what shows as selected or ticked is read from the state passed in. A
 * choice therefore shows only once the page is built again from a newer state.
 */
#include "paper/FirstLaunch/menu_bar_step.h"

#include "paper/Controls/form.h"
#include "paper/Controls/stage.h"
#include "paper/Controls/switches.h"
#include "paper/FirstLaunch/bar_pictures.h"
#include "paper/FirstLaunch/page_pieces.h"
#include "paper/FirstLaunch/step_text.h"
#include "paper/Theme/art_tile.h"
#include "paper/Theme/p_text.h"
#include "ui/control.h"

namespace tavilune::paper {

namespace {

using ui::FontWeight;
namespace I = FirstLaunchIntents;
constexpr const char* kChoiceTitle = "Show the key in the menu bar";
constexpr const char* kLoginTitle = "Open Tavilune at login";
constexpr const char* kLoginNote = "macOS will tell you Tavilune was added as a login item.";
// The checkbox's box and the gap after it: where its label starts.

ui::Node choiceRow(const FirstLaunchState& state, MenuBarItemVisibility choice, const SendFirstLaunch& send) {
  const bool selected = state.menuBarItem == choice;
  std::vector<ui::Node> lines{StepText(std::string(choice.title()), 13, FontWeight::Medium, 16, PaperTone::label())};
  // Only this choice gets a second line, and it names the shortcut from the state, so the sentence
  // follows the keys in use.
  if (choice == MenuBarItemVisibility::always) {
    lines.push_back(ui::view(Fine{"If a crowded menu bar hides it, " + state.toggleFlow.display() +
                                  " still turns Flow on."}));
  }
  const ui::Node label = ui::HStack({ui::view(RadioMark{selected}), ui::VStack(std::move(lines), 0, ui::HAlign::Leading),
                                     ui::Spacer(0)},
                                    10, ui::VAlign::Top)
                             .padding({8, 14, 8, 14});
  // The row is one element named by the choice's title, so the radio mark and the note are not
  // separate stops. The `selected` trait below is what tells a screen reader which row is chosen.
  ui::AccessibilityInfo info = ui::controlAccessibility(ui::ControlRole::Button, std::string(choice.title()));
  info.element = ui::AccessibilityChildren::Ignore;
  if (selected) info.traits.push_back("selected");
  // `send` is a reference here, so the closure takes its own copy; the button is pressed long
  // after this call has returned.
  return ui::Button([send, choice] { send(I::SetMenuBarItem{choice}); },
                    [label](const ui::ControlState&) { return label; })
      .accessibility(info);
}

}  // namespace

std::string MenuBarStep::explanation(const FirstLaunchState& state) {
  // The hollow and filled key is only worth explaining where ⌘V can be answered. Otherwise the key
  // never fills, and the text turns to the number beside it.
  if (state.canAnswerCommandV()) {
    return "Its key is hollow while ⌘V is the Mac’s, and filled when ⌘V will paste your next item. Click it to see "
           "the Flow.";
  }
  return "Its key stays hollow here: ⌘V is always the Mac’s. The number beside it counts the copies that wait. Click "
         "it to see the Flow.";
}

ui::Node MenuBarStep::of(const FirstLaunchState& state, SendFirstLaunch send) {
  const ui::Node stage =
      Stage(104, 8, ui::Alignment::topLeading(),
            ui::VStack({ui::view(MenuBarEndPicture{std::nullopt, false}),
                        ui::view(TooltipPicture{state.menuBarTooltip()}).padding({10, 0, 0, 62})},
                       0, ui::HAlign::Trailing));
  std::vector<ui::Node> body{
      ui::HStack({ui::view(ArtTile{PaperArt::order, 64, 1.32, 12}).accessibilityHidden(),
                  Headline("Tavilune lives\nin the menu bar")},
                 14),
      StepText(explanation(state), 13, FontWeight::Regular, 18, PaperTone::secondary()).padding({12, 0, 0, 0})};
  if (state.offersMenuBarChoice) {
    body.push_back(AsHeader(StepText(kChoiceTitle, 13, FontWeight::Semibold, 16, PaperTone::label())).padding({16, 0, 0, 0}));
    std::vector<ui::Node> rows;
    for (const MenuBarItemVisibility choice : MenuBarItemVisibility::allCases) {
      // Testing before the row is added puts a line between rows but none above the first: three
      // rows would give five nodes.
      if (!rows.empty()) rows.push_back(RowLine(40));
      rows.push_back(choiceRow(state, choice, send));
    }
    // `Contain` keeps the rows reachable one by one while the group itself carries the title as
    // its name.
    ui::AccessibilityInfo group;
    group.element = ui::AccessibilityChildren::Contain;
    group.label = kChoiceTitle;
    body.push_back(PaperGroup(std::move(rows)).accessibility(group).padding({9, 0, 0, 0}));
  }
  // The getter returns the value copied when the page was built. If it was false and the box is
  // ticked, `send` gets true, but the binding still reads false until the page is rebuilt.
  const bool openAtLogin = state.openAtLogin;
  const ui::Binding<bool> login{[openAtLogin] { return openAtLogin; },
                                [send](bool on) { send(I::SetOpenAtLogin{on}); }};
  body.push_back(PaperCheckbox(kLoginTitle, login, kLoginNote).padding({14, 14, 0, 14}));
  body.push_back(TrailingButton(StepButton("Done", true, [send] { send(I::Done{}); })).padding({18, 0, 0, 0}));
  return ui::VStack({stage.padding({0, 10, 0, 10}), StepBody(std::move(body))}, 0);
}

}  // namespace tavilune::paper
