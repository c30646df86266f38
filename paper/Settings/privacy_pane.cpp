/*
 * Builds the Privacy pane in two steps: kept(), reads() and quitSentence() turn the state and its
 * facts into plain text, and body() sets that text in tables and groups beside the controls.
 * Choices leave as intents through send, and the controls go on showing the state they were built
 * with. What belongs to the pane alone, such as a question being asked, is kept in
 * PrivacyPaneMemory and altered through change(). One fact can steer the wording of several
 * sections, so a change to a sentence should be checked against the others that use the same fact.
 */
#include "paper/Settings/privacy_pane.h"

#include "paper/Controls/buttons.h"
#include "paper/Controls/form.h"
#include "paper/Controls/popup.h"
#include "paper/Model/chord.h"
#include "paper/Settings/pane_alerts.h"
#include "paper/Settings/pane_column.h"
#include "paper/Theme/art_tile.h"
#include "paper/Theme/p_text.h"

namespace tavilune::paper {

namespace P = PrivacyIntents;
using ui::FontWeight;

// The edit works on a copy, which is compared with the current value, so an edit that alters
// nothing causes no call to changed(): setting forgettingAll to true twice notifies once. The new
// value is stored before the call, so a listener that reads it back sees the result.
void PrivacyPaneMemory::change(const std::function<void(PrivacyPaneLocal&)>& edit) {
  PrivacyPaneLocal next = now_;
  edit(next);
  if (next == now_) return;
  now_ = std::move(next);
  changed();
}

// A row whose height has not been recorded yet counts as the least height, so a caller gets a
// usable number for an unknown id.
double PrivacyPaneMemory::formRowHeight(const std::string& id) const {
  const auto known = formRowHeights_.find(id);
  return known == formRowHeights_.end() ? PrivacyPane::formRowLeast : known->second;
}

std::vector<PrivacyPane::Kept> PrivacyPane::kept(const PrivacyState& s) {
  const PrivacyFacts& f = s.facts;
  // Used for the Flow and for the records only. The remembered forms and the settings say plain
  // "On this Mac" even when encryptedOnDisk is true, so the table does not claim encryption for
  // them.
  const std::string stored = f.encryptedOnDisk ? "On this Mac, encrypted" : "On this Mac";
  // Decides both the place and the end of the current Flow's row: quitting is named as an end only
  // when the Flow is held in memory.
  const bool keeps = s.onQuit == QuitBehavior::keepTheFlow;
  std::vector<Kept> out{{"The current Flow", std::nullopt, keeps ? stored : "In memory",
                         keeps ? "It is cleared, or a new Flow replaces it"
                               : "It is cleared, a new Flow replaces it, or Tavilune quits"}};
  // Said to be in memory whatever the quit choice is, since that choice concerns the current Flow.
  if (f.previousFlow)
    out.push_back({"The previous Flow", std::nullopt, "In memory", "10 minutes have passed: time to bring it back"});
  // The place does not depend on the quit choice either, which agrees with quitSentence(), where
  // records stay in both branches.
  if (f.records)
    out.push_back({"Records in progress",
                   f.masking ? std::optional<std::string>("A masked value is never written") : std::nullopt, stored,
                   "The run ends, or you clear it"});
  if (f.rememberedForms)
    out.push_back({"Remembered forms", "Their app, their fields by name,\nthe kind each took, never a value",
                   "On this Mac", "You forget them, under Remembered forms below"});
  // Listed under no condition, so with every optional fact off the table still has two rows, this
  // one and the current Flow.
  out.push_back({"Settings and excluded apps", std::nullopt, "On this Mac", "You reset them"});
  return out;
}

// The first three moments are present for any facts, and the facts only choose their wording;
// remembered forms and capture each add a moment of their own. body() uses the moment as the id of
// its row, so no two may be the same.
std::vector<PrivacyPane::Read> PrivacyPane::reads(const PrivacyFacts& f) {
  std::vector<Read> out{
      {"At a copy", f.sourceFromClipboardOnly
                        ? "Tavilune reads the clipboard, and nothing else. Where the item came from is taken from the "
                          "clipboard itself."
                        : "Tavilune reads the clipboard, and the name of the app in front. The page an item came "
                          "from is taken from the clipboard itself."},
      {"At a paste",
       std::string("If you copied something a moment before, Tavilune reads it first, as at a copy, so it is not "
                   "lost. ") +
           (f.ownWritesMarked ? "Then it puts the item on the clipboard, marked as temporary and for this Mac only, "
                                "and sends ⌘V."
                              : "Then it puts the item on the clipboard and sends ⌘V.")},
      {"When Tavilune fills fields",
       f.fillReadsBack ? "It reads the window in front, and only then: which field has the cursor, the fields you "
                         "picked or it recognizes, and what landed in them. The bar shows “Reading this window”."
                       : "It reads the window in front, and only then: which field has the cursor, and the fields "
                         "you picked."}};
  if (f.rememberedForms)
    out.push_back({"When a form you had remembered may be in front",
                   "While Flow is on and copies wait, in an app where you had Tavilune remember a form: it reads the "
                   "fields of the window in front, what they are and what the form calls them, never what they "
                   "hold. Nothing of it is kept."});
  if (f.capture)
    out.push_back(
        {"When you capture with a rectangle",
         "It reads the text the window in front shows, and only then, to know what your rectangle covers. What is "
         "inside the rectangle joins the Flow; the rest is forgotten when the capture ends. A password field is "
         "never read. Where the text is a picture, Tavilune takes one picture of the rectangle, recognizes its text "
         "on this Mac and drops the picture at once: it is never saved and never sent. macOS asks for Screen "
         "Recording the first time a rectangle is over a picture, after you say yes, and never before."});
  return out;
}

std::string PrivacyPane::quitSentence(const PrivacyState& s) {
  const PrivacyFacts& f = s.facts;
  // Carries both commas, so it can be set into the middle of a sentence: "stays on this Mac,
  // encrypted, and is back". When it is empty the sentence closes up without a stray comma or
  // space.
  const std::string encrypted = f.encryptedOnDisk ? ", encrypted," : "";
  if (s.onQuit == QuitBehavior::keepTheFlow) {
    std::string text = "The Flow stays on this Mac" + encrypted + " and is back when Tavilune opens.";
    // Leaves encryption out because the sentence before it has already named it. In the other
    // branch nothing else mentions the disk, so the records' sentence carries the word there.
    if (f.records) text += "\nRecords in progress stay until their run ends.";
    return text;
  }
  std::string text = "The Flow is forgotten.";
  if (f.records) text += "\nRecords in progress stay" + encrypted + " until their run ends.";
  return text;
}

// One form gets a sentence without a number, and three give "Forget all 3 remembered forms?". Zero
// has no wording of its own; body() asks only when the list is not empty.
std::string PrivacyPane::forgetAllTitle(std::size_t count) {
  if (count == 1) return "Forget the remembered form?";
  return "Forget all " + std::to_string(count) + " remembered forms?";
}

namespace {

ui::Node spread(ui::Node n) {
  return n.frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt, std::nullopt,
                                     std::nullopt, ui::Alignment::topLeading()});
}

// A given width is set as both the least and the most, so a column keeps its place whatever its
// text. Without one, the cell stretches over the room that is left.
ui::Node cell(ui::Node n, std::optional<double> width) {
  if (width)
    return n.frame(ui::node::FlexFrame{*width, std::nullopt, *width, std::nullopt, std::nullopt, std::nullopt,
                                       ui::Alignment::topLeading()});
  return spread(std::move(n));
}

// Titles and widths are matched by index, so widths needs at least as many entries as titles. The
// spacing and the side padding equal those of tableRow(), which keeps each title above its column.
// The head is hidden from accessibility, so it is not read as a row of its own.
ui::Node tableHead(const std::vector<std::string>& titles, const std::vector<std::optional<double>>& widths) {
  std::vector<ui::Node> cells;
  for (std::size_t i = 0; i < titles.size(); ++i) cells.push_back(cell(ui::view(Fine{titles[i]}), widths[i]));
  return ui::HStack(std::move(cells), 14).padding({7, 16, 6, 14}).accessibilityHidden();
}

ui::Node labelText(std::string s) { return ui::view(PText(std::move(s), 13, FontWeight::Medium, 16)); }
ui::Node secondaryText(std::string s) {
  return ui::view(PText(std::move(s), 12, FontWeight::Regular, 16, PaperTone::secondary())).padding({0.5, 0, 0, 0});
}

ui::Node tableRow(std::vector<ui::Node> cells) {
  // Combines the cells into one element, so that what, where and until are heard together and not
  // as separate stops.
  ui::AccessibilityInfo one;
  one.element = ui::AccessibilityChildren::Combine;
  return ui::HStack(std::move(cells), 14, ui::VAlign::Top).padding({7, 16, 7, 14}).accessibility(one);
}

// Callers name Value explicitly, because it cannot be deduced from the lambda they pass as pick.
// As with the other controls, the getter returns the captured selection, and picking only calls
// pick.
template <class Value>
ui::Node popupRow(std::string title, std::string help, std::vector<PaperOption<Value>> options, Value selected,
                  std::function<void(Value)> pick) {
  // Must come before help is moved into the row.
  const std::string spoken = Chord::spokenSentence(help);
  ui::Binding<Value> binding{[selected] { return selected; }, std::move(pick)};
  return FormRow(title, std::move(help), true, PaperPopup(title, std::move(options), binding, spoken));
}

}  // namespace

ui::Node PrivacyPane::body(const ui::Environment& env) const {
  const PrivacyFacts& f = state.facts;
  const auto send = this->send;
  // Wraps each PrivacyIntent in the SettingsIntent that send takes. It holds its own copy of send,
  // so the callbacks that copy it still work after this body has returned.
  auto privacy = [send](PrivacyIntent intent) { send(SettingsIntent{std::move(intent)}); };

  std::vector<ui::Node> pieces;
  pieces.push_back(ui::HStack({ui::view(ArtTile{PaperArt::staysOnThisMac, 132, 1.18, 12}).accessibilityHidden(),
                               spread(ui::view(PText("Tavilune reads what you copy only while Flow is on and keeps it "
                                                     "on this Mac. Tavilune sends none of what you copy anywhere.",
                                                     15, FontWeight::Semibold, 20, PaperTone::label(), -0.01)))
                                   .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt,
                                                              std::nullopt, std::nullopt, ui::Alignment::leading()})},
                              18));

  pieces.push_back(SectionTitle("What Tavilune keeps", 22, 8));
  // The widths are repeated in the cells below and have to match them. With a spacing of 14, the
  // second column starts 180 + 14 = 194 after the first, and the third at 194 + 124 + 14 = 332.
  std::vector<ui::Node> keeps{tableHead({"What", "Where", "Until"}, {180, 124, std::nullopt})};
  for (const Kept& k : kept(state)) {
    std::vector<ui::Node> what{labelText(k.what)};
    if (k.sub) what.push_back(ui::view(Fine{*k.sub}).padding({1, 0, 0, 0}));
    // A line goes before every row, the first included, because the head stands above it;
    // RowsWithLines would put one between rows only if the head were passed as a row too.
    keeps.push_back(RowLine(16));
    keeps.push_back(tableRow({cell(ui::VStack(std::move(what), 0, ui::HAlign::Leading), 180),
                              cell(secondaryText(k.place), 124), cell(secondaryText(k.until), std::nullopt)})
                        .id(k.what));
  }
  pieces.push_back(PaperGroup(std::move(keeps)));
  pieces.push_back(PaperLink("Show Tavilune’s Folder in Finder", [privacy] { privacy(P::ShowFolderInFinder{}); })
                       .padding({9, 0, 0, 0}));

  pieces.push_back(SectionTitle("How much, and for how long", 16, 8));
  std::vector<PaperOption<int64_t>> rooms;
  for (int64_t mb : state.roomChoices) rooms.push_back({mb, std::to_string(mb) + " MB"});
  // removesOldestWhenFull changes the help and nothing else here: the pick sends the same SetRoom
  // in either case.
  std::vector<ui::Node> choices{popupRow<int64_t>(
      "Room for the Flow",
      state.removesOldestWhenFull ? "When it is full, the oldest copy is removed to make room for a new one."
                                  : "When it is full, a new copy is not kept and the bar says so.\nNothing is "
                                    "removed to make room.",
      rooms, state.roomMegabytes, [privacy](int64_t mb) { privacy(P::SetRoom{mb}); })};
  // The whole row depends on idleClear, and its line is added inside the same condition, so
  // leaving it out does not put two lines together.
  if (f.idleClear) {
    std::vector<PaperOption<IdleClear>> times;
    for (const IdleClear& c : state.clearAfterChoices) times.push_back({c, c.title()});
    choices.push_back(RowLine(16));
    choices.push_back(popupRow<IdleClear>(
        "Clear the Flow when it has not been used for",
        f.records ? "Counted from the last copy or paste.\nRecords in progress wait for the end of their run."
                  : "Counted from the last copy or paste.",
        times, state.clearAfter, [privacy](IdleClear c) { privacy(P::SetClearAfter{c}); }));
  }
  choices.push_back(RowLine(16));
  // The help is built from the choice now in the state, so it describes what will happen on
  // quitting as things stand, and changes when a body is drawn with the new choice.
  choices.push_back(popupRow<QuitBehavior>(
      "When Tavilune quits", quitSentence(state),
      {{QuitBehavior::clearTheFlow, "Clear the Flow"}, {QuitBehavior::keepTheFlow, "Keep the Flow"}}, state.onQuit,
      [privacy](QuitBehavior q) { privacy(P::SetOnQuit{q}); }));
  pieces.push_back(PaperGroup(std::move(choices)));

  if (f.rememberedForms) {
    pieces.push_back(SectionTitle("Remembered forms", 16, 3));
    pieces.push_back(
        ui::view(Fine{"Tavilune keeps the fields of a form and their names, never a value. Reset All Settings leaves "
                      "them."})
            .padding({0, 0, 10, 0}));
    // Drawn even when there are no forms; only the button below needs at least one.
    pieces.push_back(PaperGroup({forms(env)}));
    if (!state.forms.empty()) {
      // Copied for the callbacks, because the button is pressed after body() has returned and the
      // answer may come later still.
      const auto memory = this->memory;
      const PaneAlerts alerts = env.get<PaneAlertsKey>();
      // Made when the body is built, so the question names the number of forms that was on show,
      // not a count taken at the click.
      const std::string title = forgetAllTitle(state.forms.size());
      ui::AccessibilityInfo spoken;
      spoken.label = "Forget every remembered form";
      pieces.push_back(
          ui::HStack({ui::Spacer(0), PaperButton("Forget All…", {},
                                                 [memory, alerts, title, privacy] {
                                                   // Must be set before asking. The default ask answers
                                                   // no within the call itself, so setting it
                                                   // afterwards would leave forgettingAll true with no
                                                   // answer to come.
                                                   memory->change([](PrivacyPaneLocal& l) { l.forgettingAll = true; });
                                                   alerts.ask({title,
                                                               "Tavilune will no longer recognize them. This cannot "
                                                               "be undone.",
                                                               "Forget All", true},
                                                              [memory, privacy](bool yes) {
                                                                if (yes) privacy(P::ForgetAllForms{});
                                                                // Outside the condition, so that a no clears the
                                                                // mark as well as a yes.
                                                                memory->change(
                                                                    [](PrivacyPaneLocal& l) { l.forgettingAll = false; });
                                                              });
                                                 })
                                          .accessibility(spoken)},
                     0)
              .padding({8, 0, 0, 0}));
    }
  }

  pieces.push_back(SectionTitle("Excluded apps", 16, 3));
  pieces.push_back(
      ui::view(Fine{"Copies made in these apps never join the Flow. They still paste as usual."}).padding({0, 0, 10, 0}));
  // The clip keeps what apps() draws inside the group's rounded corners.
  pieces.push_back(PaperGroup({apps(env)}).clip(ui::Shape::roundedRectangle(12)));

  pieces.push_back(SectionTitle("Confidential copies", 16, 8));
  // These rows state facts and offer no choice, so the place of the control is left empty.
  std::vector<ui::Node> confidential{
      FormRow("A copy that its app marks as confidential is never kept.",
              "Password managers do this. The bar says so once, and ⌘V pastes your own copy once.", false,
              ui::Empty())};
  if (f.masking)
    confidential.push_back(FormRow("A value that looks like a card number, an IBAN or a secret key is masked.",
                                   "In the bar and in the Flow, until you ask to see it. It is never written to disk.",
                                   false, ui::Empty()));
  // Shown with or without masking, and only the promise about masked values depends on it. Without
  // that fact neither this row nor the list mentions masking at all.
  confidential.push_back(FormRow("The bar and the Flow can be seen in screen sharing and in recordings.",
                                 f.masking ? "Like any window on your screen. A masked value stays masked there."
                                           : "Like any window on your screen.",
                                 false, ui::Empty()));
  pieces.push_back(PaperGroup(RowsWithLines(std::move(confidential), 16)));

  pieces.push_back(SectionTitle("What Tavilune reads and writes", 16, 8));
  // The first column has the same 180 as the table of what is kept, so the two tables line up down
  // the pane.
  std::vector<ui::Node> readRows{tableHead({"When", "What happens"}, {180, std::nullopt})};
  for (const Read& r : reads(f)) {
    readRows.push_back(RowLine(16));
    readRows.push_back(
        tableRow({cell(labelText(r.moment), 180), cell(secondaryText(r.what), std::nullopt)}).id(r.moment));
  }
  pieces.push_back(PaperGroup(std::move(readRows)));
  return PaneColumn(std::move(pieces));
}

}  // namespace tavilune::paper
