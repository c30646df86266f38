/*
 * Builds the pane from one ShortcutsState: the introduction, a titled group of rows for each group
 * that keeps a listed action, then the restore button. The static functions choose text and rows
 * from the state alone, so they can be tested without a view. Nothing here changes the state; the
 * recorder and button callbacks send intents out, and a new state brings the result back.
 */
#include "paper/Settings/shortcuts_pane.h"

#include "paper/Controls/buttons.h"
#include "paper/Controls/form.h"
#include "paper/Settings/pane_column.h"
#include "paper/Settings/shortcut_recorder.h"
#include "paper/Theme/p_text.h"

namespace tavilune::paper {

namespace S = ShortcutsIntents;

std::string ShortcutsPane::intro(const ShortcutsState& state) {
  std::string text = "These keys work in every app and need no permission.";
  // Checked first, so nextPastes has no effect on the text when ⌘V is Tavilune's.
  if (state.commandVIsTavilunes)
    text += " ⌘V has no row here: it is Tavilune’s while items wait, and the Mac’s the rest of the time.";
  else if (state.nextPastes)
    text += " ⌘V is the Mac’s at all times on this Mac: Tavilune is not allowed to see it, so Next pastes your items.";
  else
    text += " ⌘V is the Mac’s at all times on this Mac: Tavilune is not allowed to answer it, so Next hands your "
            "items over.";
  return text;
}

std::vector<ShortcutsPane::Group> ShortcutsPane::groups(const ShortcutsState& state) {
  using A = ShortcutAction;
  const std::vector<Group> all = {
      {"Flow", {A::toggleFlow, A::showFlow}},
      {"Proposals", {A::yes}},
      {"Pasting", {A::next}},
      {"Modes", {A::destinationMode, A::capture, A::fillForward, A::pasteWhatFits, A::pasteAllAs}},
  };
  std::vector<Group> out;
  for (const Group& g : all) {
    Group kept{g.title, {}};
    for (ShortcutAction a : g.actions)
      if (state.lists(a)) kept.actions.push_back(a);
    // A group with nothing listed is dropped whole, so no title stands without rows.
    if (!kept.actions.empty()) out.push_back(std::move(kept));
  }
  return out;
}

std::string ShortcutsPane::sentence(const ShortcutsState& state, ShortcutAction action) {
  // Goes before the wording for Next, so a row that records shows the instructions whichever
  // action it is.
  if (state.recording == action) return "Press the keys together. Esc leaves it as it was.";
  if (action == ShortcutAction::next)
    return state.nextPastes ? "Pastes the next item." : "Copies the next item. The Mac’s ⌘V then pastes it.";
  return std::string(action.sentence());
}

ui::Node ShortcutsPane::row(ShortcutAction action) const {
  // A copy for the callbacks to hold, so they do not reach back into a pane that may be gone when
  // a key or click arrives.
  const auto send = this->send;
  const std::string title(action.title());
  std::optional<Chord> chord;
  if (auto found = state.chords.find(action); found != state.chords.end()) chord = found->second;
  ShortcutRecorder recorder{
      title,
      chord,
      state.recording == action,
      [send, action] { send(ShortcutsIntent{S::BeginRecording{action}}); },
      [send, action] { send(ShortcutsIntent{S::CancelRecording{action}}); },
      [send, action](const Chord& c) {
        // The catcher reports a chord or a cancel, not both, so this callback also sends the
        // intent that ends the recording, after the chord.
        send(ShortcutsIntent{S::Record{action, c}});
        send(ShortcutsIntent{S::CancelRecording{action}});
      },
      [send, action] { send(ShortcutsIntent{S::Clear{action}}); },
  };
  ui::Node extra;
  // A note takes one line and any other kind the refusal's two; without a notice, extra stays an
  // empty node.
  if (auto found = state.notices.find(action); found != state.notices.end()) {
    const RecorderNotice& notice = found->second;
    if (notice.kind == RecorderNotice::Kind::note)
      extra = ui::view(Fine{notice.line1}).padding({5, 0, 0, 0});
    else
      extra = RefusalView(notice.line1, notice.line2).padding({7, 0, 0, 0});
  }
  return FormRow(title, sentence(state, action), false, ui::view(recorder), extra);
}

ui::Node ShortcutsPane::body(const ui::Environment&) const {
  std::vector<ui::Node> pieces{
      ui::view(PText(intro(state), 13, ui::FontWeight::Regular, 18, PaperTone::secondary())).padding({0, 0, 2, 0})};
  for (const Group& g : groups(state)) {
    pieces.push_back(SectionTitle(g.title, 16, 8));
    std::vector<ui::Node> rows;
    for (ShortcutAction a : g.actions) rows.push_back(row(a));
    pieces.push_back(PaperGroup(RowsWithLines(std::move(rows), 16)));
  }
  const auto send = this->send;
  pieces.push_back(ui::HStack({PaperButton("Restore Defaults", {}, [send] { send(ShortcutsIntent{S::RestoreDefaults{}}); }),
                               ui::view(Fine{"Every other command is in the Flow’s More menu."})},
                              12)
                       .padding({16, 0, 0, 0}));
  return PaneColumn(std::move(pieces));
}

}  // namespace tavilune::paper
