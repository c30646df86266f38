/*
 * Builds the two long lists of the Privacy pane, excluded apps and remembered forms, and turns
 * clicks in them into intents. Both lists go through one helper that lays out a window of rows and
 * puts blank room of matching height in place of the others. Layout then reports where the list
 * stands, and the memory keeps the first row for the next build. Drawing reads the snapshot in
 * `local`, while the button handlers read and change the shared memory, so a handler sees edits
 * made after the pane was built. Intents leave through `send`; selection, renaming and
 * confirmations stay in the memory.
 */
#include <algorithm>
#include <cmath>
#include <functional>

#include "paper/Controls/buttons.h"
#include "paper/Controls/form.h"
#include "paper/Controls/text_line.h"
#include "paper/Settings/general_pane.h"
#include "paper/Settings/pane_alerts.h"
#include "paper/Settings/privacy_pane.h"
#include "paper/Theme/glyph.h"
#include "paper/Theme/p_text.h"
#include "paper/Theme/paper.h"
#include "ui/control.h"
#include "ui/image.h"

namespace tavilune::paper {

namespace P = PrivacyIntents;
using ui::FontWeight;

// A description in `holds` takes the place of the field count. Without one, a count of 1 gives
// "Shop, 1 field", and other counts, 0 included, take the plural.
std::string PrivacyPane::detail(const RememberedForm& form) {
  if (form.holds) return form.place + ". " + *form.holds;
  return form.place + ", " + std::to_string(form.fieldCount) + (form.fieldCount == 1 ? " field" : " fields");
}

namespace {

ui::RGBA tint(const Paper& paper) { return paper.dark ? ui::RGBA::white(0.09) : ui::RGBA::black(0.08); }

// An app with no icon, or with one that cannot be decoded, gets a tinted square of the same 22 by
// 22, so the names stay in line.
ui::Node icon(const ExcludedApp& app, const Paper& paper) {
  if (app.icon)
    if (auto image = ui::Image::decoded(*app.icon, 2)) return ui::ImageNode(*image, true, ui::ContentMode::Stretch).frame(22, 22);
  return ui::Fill(ui::Shape::roundedRectangle(5), tint(paper)).frame(22, 22);
}

// Takes ASCII white space off both ends: "  Travel claim \n" becomes "Travel claim". Inner spaces
// stay, and so do the bytes of UTF-8 characters, a non-breaking space among them.
std::string trimmed(const std::string& s) {
  const auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  std::size_t b = 0, e = s.size();
  while (b < e && space(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && space(static_cast<unsigned char>(s[e - 1]))) --e;
  // For text that is all white space, `b` has run up to `e`, so the result is empty.
  // commitRenameOf relies on that to refuse a blank name.
  return s.substr(b, e - b);
}

// The minus button and the delete command alike: the intent, then no selection.
void removeApp(const std::function<void(const SettingsIntent&)>& send, PrivacyPaneMemory& memory, const std::string& id) {
  send(SettingsIntent{PrivacyIntent{P::RemoveExcludedApp{id}}});
  // With the selection gone, the next build finds no chosen app and disables the minus button.
  memory.change([](PrivacyPaneLocal& l) { l.selectedApp.reset(); });
}

// How much of a long list is laid out at a time, in points: the tallest pane
// area's worth and as many again beside it.
constexpr double laidOutLength = PrivacyPane::appRowsLaidOut * PrivacyPane::appRowPitch;

// The row that holds the point `at` below the list's top.
std::size_t rowAt(double at, std::size_t count, const std::function<double(std::size_t)>& height) {
  std::size_t row = 0;
  // A row whose bottom edge is exactly at the point is passed over. With rows of 34, the point 408
  // belongs to row 12, because rows 0 to 11 end there. A point beyond the list gives `count`.
  for (double above = 0; row < count && above + height(row) <= at; ++row) above += height(row);
  return row;
}

// The first row to lay out for the list's top at `top` in the pane area:
// between a quarter and a half of the length laid out before the first point
// showing, so a scroll moves it only now and then; at the end, the last
// length's worth of rows.
std::size_t firstRowFor(double top, std::size_t count, const std::function<double(std::size_t)>& height) {
  // The list's top turns negative as the content scrolls up, so its negation is the length hidden
  // above the area. A list that starts lower down in the area hides nothing.
  const double hidden = std::max(0.0, -top);
  const double step = laidOutLength / 4;
  // The start moves in whole steps of a quarter of 48 × 34 = 1632, that is 408. With 1000 hidden,
  // (1000 − 408) / 408 is 1.45, rounded down to 1, so the start is 408, or row 12 of the app list.
  // The 592 left before the first visible point lies between 408 and 816.
  const double start = hidden > step ? std::floor((hidden - step) / step) * step : 0;
  std::size_t last = count;
  // Counts back from the end as long as whole rows fit the length. With 100 app rows, 48 fit and
  // `last` is 52, so scrolling to the end still lays out a full window instead of a few rows. A
  // list shorter than the length gives 0.
  for (double below = 0; last > 0 && below + height(last - 1) <= laidOutLength; --last) below += height(last - 1);
  return std::min(rowAt(start, count, height), last);
}

// The rows laid out from `first`: as many as fill the length laid out.
std::size_t endRowFrom(std::size_t first, std::size_t count, const std::function<double(std::size_t)>& height) {
  std::size_t end = first;
  // The row that crosses the length is still included, so rows of uneven height may go a little
  // beyond it. App rows starting at 12 end at 60, which is 48 rows.
  for (double laid = 0; end < count && laid < laidOutLength; ++end) laid += height(end);
  return end;
}

// Clear and hidden from accessibility, since it stands for several rows and has nothing of its own
// to speak.
ui::Node room(double height) {
  return ui::Fill(ui::Shape::rectangle(), ui::RGBA::clear()).frame(std::nullopt, height).accessibilityHidden();
}

// The range is half open: `to` is not counted, and equal ends give 0.
double heightOf(std::size_t from, std::size_t to, const std::function<double(std::size_t)>& height) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += height(i);
  return sum;
}

// A long list laid out only about the pane area: the rows from `first` on,
// each after a line but the list's first, and room of their height for the
// others; where the list stands in the pane area is handed to `place`, which
// chooses the first row of the next layout.
ui::Node rowsAboutThePaneArea(std::vector<ui::Node> rows, std::size_t count, std::size_t first, double lineInset,
                              const std::function<double(std::size_t)>& height,
                              const std::function<ui::Node(std::size_t)>& row,
                              std::function<void(std::size_t wanted)> place) {
  // The remembered first row can be larger than the list after rows were removed, so it is held to
  // `count` before it is used as an index.
  first = std::min(first, count);
  const std::size_t end = endRowFrom(first, count, height);
  if (first > 0) rows.push_back(room(heightOf(0, first, height)));
  for (std::size_t i = first; i < end; ++i) {
    // The test is on the row's place in the whole list, so the first row laid out after a stretch
    // of room still has its line.
    if (i > 0) rows.push_back(RowLine(lineInset));
    rows.push_back(row(i));
  }
  if (end < count) rows.push_back(room(heightOf(end, count, height)));
  return ui::VStack(std::move(rows), 0, ui::HAlign::Leading)
      .background(ui::GeometryReader([count, height, place = std::move(place)](const ui::GeometryProxy& p) {
        // This runs during layout, after the builder has returned, which is why `height` is
        // captured by value and must not refer to the builder's locals. `row` is called while
        // building and may refer to them.
        place(firstRowFor(p.frameIn(PrivacyPane::paneArea).y, count, height));
        return ui::Empty();
      }));
}

}  // namespace

ui::Node PrivacyPane::apps(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const auto memory = this->memory;
  const auto send = this->send;
  std::vector<ui::Node> rows;
  const std::size_t count = state.excludedApps.size();
  // An empty list gets one line of text, as tall as an app row. It is handed to the helper as a
  // leading row, and with a count of 0 the helper adds no rows or room after it.
  if (state.excludedApps.empty()) {
    rows.push_back(ui::view(PText("No app is excluded.", 13, FontWeight::Regular, std::nullopt, PaperTone::secondary()))
                       .padding({0, 12, 0, 12})
                       .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, 34, std::nullopt, 34,
                                                  ui::Alignment::leading()}));
  }
  const auto appRow = [&](std::size_t i) {
    const ExcludedApp& app = state.excludedApps[i];
    // The highlight comes from the snapshot, which the pane's equality also compares, so a new
    // selection makes the rebuilt pane differ from the old one.
    const bool selected = local.selectedApp == app.id;
    const std::string id = app.id;
    ui::Node label =
        ui::HStack({icon(app, paper), ui::view(PText(app.name, 13, FontWeight::Regular, 16).withLineLimit(1)),
                    ui::Spacer(0)},
                   9)
            .padding({0, 12, 0, 14})
            .frame(std::nullopt, 34);
    if (selected) label = label.background(ui::Fill(ui::Shape::rectangle(), tint(paper)));
    ui::AccessibilityInfo spoken = ui::controlAccessibility(ui::ControlRole::Button, app.name);
    if (selected) spoken.traits.push_back("selected");
    ui::Node row = ui::Button([memory, id] {
                                memory->change([&](PrivacyPaneLocal& l) {
                                  // A click on the selected app clears the selection. The
                                  // comparison uses the memory as it is at the click, not the
                                  // snapshot the row was drawn from.
                                  l.selectedApp = l.selectedApp == id ? std::nullopt : std::optional<std::string>(id);
                                });
                              },
                              [label](const ui::ControlState&) { return label; });
    return ui::WithDeleteCommand(row, [send, memory, id] { removeApp(send, *memory, id); })
        .accessibility(spoken)
        .id("app:" + id);
  };
  ui::Node list = rowsAboutThePaneArea(
      std::move(rows), count, local.firstAppShown, 12, [](std::size_t) { return appRowPitch; }, appRow,
      [memory](std::size_t wanted) {
        // A change asks for a redraw, and the layout after it calls this again. Comparing first
        // ends that round once the wanted row has settled.
        if (wanted != memory->now().firstAppShown) memory->change([&](PrivacyPaneLocal& l) { l.firstAppShown = wanted; });
      });
  // The vector was moved from above, so it is cleared to a known state before it takes the
  // finished list and the button bar.
  rows.clear();
  rows.push_back(std::move(list));
  rows.push_back(RowLine(12));
  const std::optional<std::string> chosen = local.selectedApp;
  ui::AccessibilityInfo plusSpoken = ui::controlAccessibility(ui::ControlRole::Button, "Exclude an app…");
  ui::AccessibilityInfo minusSpoken =
      ui::controlAccessibility(ui::ControlRole::Button, "Stop excluding the selected app");
  const PaperIconButtonStyle style{false, 24, 22};
  rows.push_back(
      ui::HStack({PaperIconButton(GlyphView{Glyph::plus, 12, 1.7}, style,
                                  [send] { send(SettingsIntent{PrivacyIntent{P::AddExcludedApp{}}}); })
                      .accessibility(plusSpoken),
                  EnabledIf(PaperIconButton(GlyphView{Glyph::minus, 12, 1.7}, style,
                                            [send, memory, chosen] {
                                              // An empty optional must not be dereferenced, so the
                                              // handler checks for itself as well as being
                                              // disabled without a selection.
                                              if (chosen) removeApp(send, *memory, *chosen);
                                            })
                                .accessibility(minusSpoken),
                            chosen.has_value()),
                  ui::Spacer(0)},
                 2)
          .padding({0, 8, 0, 8})
          .frame(std::nullopt, 30));
  return ui::VStack(std::move(rows), 0, ui::HAlign::Leading);
}

namespace {

// The rename's end, for the controls of a row: they hold the pane's memory
// and way out, not a copy of the pane with every row of its lists.
void commitRenameOf(const RememberedForm& form, PrivacyPaneMemory& memory,
                    const std::function<void(const SettingsIntent&)>& send) {
  // Read from the memory, not the pane's snapshot, so the last characters typed count.
  const std::string name = trimmed(memory.now().draft);
  // A blank or unchanged name sends nothing, yet the field still closes. The comparison is made
  // after trimming, so added spaces alone are not a rename.
  if (!name.empty() && name != form.name) send(SettingsIntent{PrivacyIntent{P::RenameForm{form.id, name}}});
  memory.change([](PrivacyPaneLocal& l) { l.renaming.reset(); });
}

}  // namespace

void PrivacyPane::commitRename(const RememberedForm& form) const { commitRenameOf(form, *memory, send); }

ui::Node PrivacyPane::formRow(const RememberedForm& form, const ui::Environment& env) const {
  const auto memory = this->memory;
  // The memory holds one id at most, so starting a rename on another form ends the field in the
  // first row without committing its draft.
  const bool renaming = local.renaming == form.id;
  const auto send = this->send;
  ui::Node name = ui::view(PText(form.name, 13, FontWeight::Medium, 16).withLineLimit(1));
  std::vector<ui::Node> buttons;
  if (renaming) {
    // Typing goes to the shared draft, the second action commits it, and the third closes the
    // field without sending. A draft left behind does no harm, because Rename overwrites it before
    // the field opens again.
    TextLineActions actions{[memory](const std::string& text) { memory->change([&](PrivacyPaneLocal& l) { l.draft = text; }); },
                            [memory, send, form] { commitRenameOf(form, *memory, send); },
                            [memory] { memory->change([](PrivacyPaneLocal& l) { l.renaming.reset(); }); }};
    // The negative padding takes 4 points off above and below, so the field claims 8 points less
    // of the row's height than it draws.
    name = PaperFieldChrome(TextLine(local.draft, "Name of the form", actions, true), true, 24, 6,
                            [memory] { memory->change([](PrivacyPaneLocal& l) { l.renameFocused = true; }); })
               .padding({-4, -9, -4, 0});
    buttons.push_back(PaperButton("Cancel", {}, [memory] {
      memory->change([](PrivacyPaneLocal& l) { l.renaming.reset(); });
    }));
    buttons.push_back(PaperButton("Done", {}, [memory, send, form] { commitRenameOf(form, *memory, send); }));
  } else {
    ui::AccessibilityInfo renameSpoken = ui::controlAccessibility(ui::ControlRole::Button, "Rename " + form.name);
    ui::AccessibilityInfo forgetSpoken = ui::controlAccessibility(ui::ControlRole::Button, "Forget " + form.name);
    const PaneAlerts alerts = env.get<PaneAlertsKey>();
    buttons.push_back(PaperButton("Rename", {}, [memory, form] {
                        memory->change([&](PrivacyPaneLocal& l) {
                          // The draft is filled in the same edit that opens the field, so no
                          // redraw can show the field with another form's text.
                          l.draft = form.name;
                          l.renaming = form.id;
                          l.renameFocused = true;
                        });
                      }).accessibility(renameSpoken));
    buttons.push_back(PaperButton("Forget…", {}, [memory, form, alerts, send] {
                        // The form is held as `forgetting` while the question is open, and either
                        // answer clears it. The intent goes out on yes alone.
                        memory->change([&](PrivacyPaneLocal& l) { l.forgetting = form; });
                        alerts.ask({"Forget “" + form.name + "”?",
                                    "Tavilune will no longer recognize this form. This cannot be undone.", "Forget",
                                    true},
                                   [memory, form, send](bool yes) {
                                     if (yes) send(SettingsIntent{PrivacyIntent{P::ForgetForm{form.id}}});
                                     memory->change([](PrivacyPaneLocal& l) { l.forgetting.reset(); });
                                   });
                      }).accessibility(forgetSpoken));
  }
  std::vector<ui::Node> run{ui::VStack({name, ui::view(Fine{detail(form), 2})}, 0, ui::HAlign::Leading)
                                .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, std::nullopt,
                                                           std::nullopt, std::nullopt, ui::Alignment::leading()})};
  for (auto& b : buttons) run.push_back(std::move(b));
  ui::node::FlexFrame tall;
  // Equal to formRowLeast, the height assumed for a row not yet measured; the two have to change
  // together.
  tall.minHeight = 44;
  return ui::HStack(std::move(run), 8).padding({7, 16, 7, 14}).frame(tall).fixedSize(false, true).id("form:" + form.id);
}

ui::Node PrivacyPane::forms(const ui::Environment& env) const {
  if (state.forms.empty())
    return FormRow("No remembered forms",
                   "After Destination Mode has filled a form, Tavilune can remember it. It is then listed here.", false,
                   ui::Empty());
  // A row's height is known once it was laid out; the rows above the first
  // shown were, when the list was scrolled to them.
  const auto memory = this->memory;
  const auto& forms = state.forms;
  // A copy of the heights as they are at this build, shared by the copies of `height`. The
  // geometry reader keeps one of those after this method returns, so the vector cannot be a plain
  // local held by reference.
  auto heights = std::make_shared<std::vector<double>>();
  heights->reserve(forms.size());
  for (const RememberedForm& f : forms) heights->push_back(memory->formRowHeight(f.id));
  const std::function<double(std::size_t)> height = [heights](std::size_t i) { return (*heights)[i]; };
  const auto row = [&](std::size_t i) {
    const std::string id = forms[i].id;
    return formRow(forms[i], env).background(ui::GeometryReader([memory, id](const ui::GeometryProxy& p) {
      // Noted without `change`, so measuring a row does not ask for a redraw by itself; the next
      // build picks the height up.
      memory->noteFormRowHeight(id, p.size.height);
      return ui::Empty();
    }));
  };
  return rowsAboutThePaneArea({}, forms.size(), local.firstFormShown, 16, height, row,
                              [memory](std::size_t wanted) {
                                // As in the app list, an unchanged row is not written back, or
                                // layout and redraw would keep setting each other off.
                                if (wanted != memory->now().firstFormShown)
                                  memory->change([&](PrivacyPaneLocal& l) { l.firstFormShown = wanted; });
                              });
}

}  // namespace tavilune::paper
