/*
 * Turns a GeneralState into the pane's tree of nodes. The facts pass through rows(), and body()
 * looks each optional row up in that list before building it, while the wording and the enabled
 * state of a row come from the rest of the state. No control keeps a value of its own: it shows
 * what was captured when the body was built, and a change leaves as an intent through send. The
 * new value is seen once a body is built from a new state.
 */
#include "paper/Settings/general_pane.h"

#include <algorithm>

#include "paper/Controls/buttons.h"
#include "paper/Controls/form.h"
#include "paper/Controls/popup.h"
#include "paper/Controls/stage.h"
#include "paper/Controls/switcher.h"
#include "paper/Controls/switches.h"
#include "paper/Settings/pane_column.h"
#include "paper/Theme/paper.h"

namespace tavilune::paper {

namespace G = GeneralIntents;
using R = GeneralPane::Row;

// Open at login, the bar's visibility, its position and the reset are listed whatever the facts
// say, and body() draws those four without asking. For the other rows body() uses this list for
// membership only and places them by its own sequence, so a change of order has to be made in
// both.
std::vector<R> GeneralPane::rows(const GeneralFacts& f) {
  std::vector<R> out{R::openAtLogin};
  if (f.menuBarItem) out.push_back(R::menuBarItem);
  if (f.look) out.push_back(R::look);
  out.push_back(R::showBar);
  out.push_back(R::position);
  if (f.proposals) {
    out.push_back(R::proposals);
    // Nested because the length of a proposal's stay means nothing without proposals:
    // proposalsStay true with proposals false adds neither row.
    if (f.proposalsStay) out.push_back(R::proposalsStay);
  }
  if (f.speak) out.push_back(R::speak);
  if (f.keepFlowOn) out.push_back(R::keepFlowOn);
  if (f.tabAfterEachPaste) out.push_back(R::tabAfterEachPaste);
  if (f.healthCheck) out.push_back(R::healthCheck);
  out.push_back(R::reset);
  return out;
}

// The order is the order of the segments. barNever adds a choice to an existing row, which is why
// rows() does not look at it.
std::vector<BarVisibility> GeneralPane::barChoices(const GeneralFacts& f) {
  std::vector<BarVisibility> out{BarVisibility::afterEachCopyAndPaste, BarVisibility::onlyWhenItMatters};
  if (f.barNever) out.push_back(BarVisibility::never);
  return out;
}

// A chosen look wins over the appearance, which counts only when s.look is empty. The launch flag
// leaves the look itself alone: it swaps the sentence and turns takesAChoice off, so the row still
// shows which look is in force.
GeneralPane::LookRow GeneralPane::lookRow(const GeneralState& s, bool dark, bool reduceTransparency) {
  const BarLook look = s.look ? *s.look : BarLook::following(dark);
  const std::string sentence = s.lookSetAtLaunch ? std::string(BarLook::setAtLaunchSentence)
                                                 : std::string(look.sentence(reduceTransparency));
  return {look, sentence, !s.lookSetAtLaunch};
}

// An enabled control is returned untouched instead of having isEnabled set to true, so a control
// inside something already disabled stays disabled. Only the wrapped control is affected, not the
// row's label and help around it.
ui::Node EnabledIf(ui::Node control, bool enabled) {
  if (enabled) return control;
  return control.environment([](ui::Environment& e) { e.isEnabled = false; });
}

ui::Node SwitchRow(std::string label, std::string help, ui::Binding<bool> isOn) {
  ui::AccessibilityInfo hinted;
  // The hint is taken from help before the last statement moves help into the row; the label is
  // likewise copied into the switch first and moved afterwards.
  hinted.hint = Chord::spokenSentence(help);
  ui::Node control = PaperSwitch(label, std::move(isOn)).accessibility(hinted);
  return FormRow(std::move(label), std::move(help), true, std::move(control));
}

namespace {

// The elements of Cases need only convert to Value, and the title is asked of the converted Value.
// The order of the cases becomes the order of the options.
template <class Value, class Cases>
std::vector<PaperOption<Value>> optionsOf(const Cases& cases) {
  std::vector<PaperOption<Value>> out;
  for (auto c : cases) out.push_back({Value(c), std::string(Value(c).title())});
  return out;
}

}  // namespace

ui::Node GeneralPane::body(const ui::Environment& env) const {
  const auto shown = rows(state.facts);
  const auto has = [&](R r) { return std::find(shown.begin(), shown.end(), r) != shown.end(); };
  const LookRow look = lookRow(state, env.colorScheme == ui::ColorScheme::Dark, env.reduceTransparency);
  // A local copy, so that the callbacks below own the function and do not point back at this pane,
  // which may be gone when a control is used.
  const auto send = this->send;
  // The getter returns the value captured here, so setting does not change what it reads: a switch
  // built with false sends make(true) and still reads false until the next body. V is deduced from
  // both parameters, and a bare lambda cannot match std::function, which is why callers wrap
  // theirs.
  auto bind = [send]<class V>(V value, std::function<GeneralIntent(V)> make) {
    return ui::Binding<V>{[value] { return value; }, [send, make](V v) { send(make(v)); }};
  };
  // Its parameter is already a typed std::function, so callers can pass a plain lambda. It
  // captures bind by reference and may be used only while body() runs; the binding it returns
  // holds copies.
  auto flag = [&](bool value, std::function<GeneralIntent(bool)> make) { return bind(value, std::move(make)); };
  auto sendOnly = [send](GeneralIntent intent) { return [send, intent] { send(intent); }; };

  // Group 1.
  std::vector<ui::Node> first{SwitchRow("Open Tavilune at login",
                                        "It waits in the menu bar. Nothing is kept until Flow is on.",
                                        flag(state.openAtLogin, [](bool on) -> GeneralIntent { return G::SetOpenAtLogin{on}; }))};
  if (has(R::menuBarItem)) {
    // The help is given twice, with the key symbols for the eye and with Command-V spelled out for
    // speech, so the two texts have to be edited together.
    first.push_back(FormRow(
        "Show Tavilune in the menu bar", "The key is filled when ⌘V will paste your next item, hollow otherwise.",
        true,
        PaperPopup("Show Tavilune in the menu bar", optionsOf<MenuBarItemVisibility>(MenuBarItemVisibility::allCases),
                   bind(state.menuBarItem,
                        std::function<GeneralIntent(MenuBarItemVisibility)>(
                            [](MenuBarItemVisibility v) -> GeneralIntent { return G::SetMenuBarItem{v}; })),
                   "The key is filled when Command-V will paste your next item, hollow otherwise.")));
  }

  // Group 2: the bar.
  ui::Node picture = has(R::look) ? NotifPicture::wearing(look.look)
                                  : ui::view(NotifPicture{"ada.lovelace@example.org", 2, 2, 420, std::nullopt});
  // This list places its lines by hand, unlike the other groups, because no line belongs between
  // the picture and the first row below it.
  std::vector<ui::Node> bar{Stage(68, 7.5, ui::Alignment::center(), picture).padding({5, 5, 0, 5})};
  if (has(R::look)) {
    bar.push_back(WideRow(
        "Look", look.sentence,
        EnabledIf(PaperSwitcher("Look", optionsOf<BarLook>(BarLook::allCases),
                                bind(look.look, std::function<GeneralIntent(BarLook)>(
                                                    [](BarLook l) -> GeneralIntent { return G::SetLook{l}; })),
                                true, look.sentence),
                  look.takesAChoice)));
    // Pushed with the Look row and not before the next one, so that without a Look row nothing
    // separates the picture from the visibility row.
    bar.push_back(RowLine(16));
  }
  std::vector<PaperOption<BarVisibility>> choices;
  // Goes through barChoices() and not all the cases, so that Never is offered only when the facts
  // allow it.
  for (BarVisibility v : barChoices(state.facts)) choices.push_back({v, std::string(v.title())});
  const std::string barSentence(state.showBar.sentence());
  bar.push_back(WideRow("Show the bar", barSentence,
                        PaperSwitcher("Show the bar", choices,
                                      bind(state.showBar, std::function<GeneralIntent(BarVisibility)>(
                                                              [](BarVisibility v) -> GeneralIntent { return G::SetShowBar{v}; })),
                                      true, barSentence)));
  bar.push_back(RowLine(16));
  // barWasMoved picks the text and also enables the button, since a bar still in its place has
  // nothing to put back.
  bar.push_back(FormRow("Position",
                        state.barWasMoved ? "The bar stays where you dropped it.\nDrag it anywhere on the screen."
                                          : "At the bottom of the screen, above the Dock.\nDrag the bar to carry it "
                                            "anywhere.",
                        false,
                        EnabledIf(PaperButton("Put Back at the Bottom", {}, sendOnly(G::PutBarBackAtBottom{})),
                                  state.barWasMoved)));
  if (has(R::proposals)) {
    // Without a chord for Yes the sentence offers the click alone, so it never names a key that is
    // not set.
    const std::string help = yes ? "One sentence and one answer: " + yes->display() +
                                       ", or a click. Doing nothing always means no."
                                 : "One sentence and one answer: a click. Doing nothing always means no.";
    bar.push_back(RowLine(16));
    bar.push_back(SwitchRow("Let Tavilune make proposals in the bar", help,
                            flag(state.proposals, [](bool on) -> GeneralIntent { return G::SetProposals{on}; })));
  }
  if (has(R::proposalsStay)) {
    bar.push_back(RowLine(16));
    bar.push_back(WideRow(
        "Proposals stay",
        "The first of each kind stays until your next copy or paste.\nWith VoiceOver or Switch Control on, none is "
        "timed.",
        PaperSwitcher("Proposals stay", optionsOf<ProposalStay>(ProposalStay::allCases),
                      bind(state.proposalsStay, std::function<GeneralIntent(ProposalStay)>(
                                                    [](ProposalStay p) -> GeneralIntent { return G::SetProposalsStay{p}; })),
                      true,
                      "The first of each kind stays until your next copy or paste. With VoiceOver or Switch Control "
                      "on, none is timed.")));
  }
  if (has(R::speak)) {
    bar.push_back(RowLine(16));
    bar.push_back(SwitchRow("Speak what was kept and what is next",
                            "Through VoiceOver, when it is on. Refusals and results are always spoken.",
                            flag(state.speak, [](bool on) -> GeneralIntent { return G::SetSpeak{on}; })));
  }

  // The bar's rows are moved out here, so they must all have been added by now. They already
  // contain their lines, while the first group gets its own from RowsWithLines.
  std::vector<ui::Node> pieces{PaperGroup(RowsWithLines(std::move(first), 16)), SectionTitle("The bar", 16, 8),
                               PaperGroup(std::move(bar))};

  // Group 3: the Flow.
  std::vector<ui::Node> flow;
  if (has(R::keepFlowOn))
    flow.push_back(SwitchRow("Keep Flow on after the last paste",
                             "Off: Flow turns itself off and ⌘V is the Mac’s again.",
                             flag(state.keepFlowOnAfterLastPaste,
                                  [](bool on) -> GeneralIntent { return G::SetKeepFlowOnAfterLastPaste{on}; })));
  if (has(R::tabAfterEachPaste)) {
    const std::string base =
        "After each paste Tavilune presses Tab, so your next ⌘V lands in the next field. It never presses Return.";
    // The missing permission is tested first and replaces the whole text. With both flags true the
    // separator is not mentioned, because no Tab is pressed that could stand in for it.
    const std::string help =
        state.tabNeedsAccessibility
            ? "Tavilune needs Accessibility to press Tab: without it nothing is pressed. It never presses Return."
        : state.tabLeavesSeparatorOut ? base + " Your separator between pastes is left out: Tab moves on instead."
                                      : base;
    flow.push_back(SwitchRow("Press Tab after each paste", help,
                             flag(state.tabAfterEachPaste,
                                  [](bool on) -> GeneralIntent { return G::SetTabAfterEachPaste{on}; })));
  }
  // Both rows of this section are optional, so its title is added only when at least one was
  // built; otherwise a heading would stand over an empty group.
  if (!flow.empty()) {
    pieces.push_back(SectionTitle("Flow", 16, 8));
    pieces.push_back(PaperGroup(RowsWithLines(std::move(flow), 16)));
  }

  // Group 4.
  std::vector<ui::Node> wrong;
  if (has(R::healthCheck))
    wrong.push_back(FormRow("Health check",
                            "Reads the keyboard, the keys, the permissions and the clipboard watch, as they are now.\n"
                            "Its report holds nothing you copied.",
                            false, PaperButton("Run Health Check…", {}, sendOnly(G::RunHealthCheck{}))));
  // Added under no condition, so this group has at least one row and its title needs no check for
  // emptiness.
  wrong.push_back(FormRow("Reset all settings", "Shortcuts, excluded apps and every option go back to their defaults.",
                          false, PaperButton("Reset All Settings…", {}, sendOnly(G::ResetAllSettings{}))));
  pieces.push_back(SectionTitle("If something is wrong", 16, 8));
  pieces.push_back(PaperGroup(RowsWithLines(std::move(wrong), 16)));
  return PaneColumn(std::move(pieces));
}

}  // namespace tavilune::paper
