#include <algorithm>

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

std::string PrivacyPane::detail(const RememberedForm& form) {
  if (form.holds) return form.place + ". " + *form.holds;
  return form.place + ", " + std::to_string(form.fieldCount) + (form.fieldCount == 1 ? " field" : " fields");
}

namespace {

ui::RGBA tint(const Paper& paper) { return paper.dark ? ui::RGBA::white(0.09) : ui::RGBA::black(0.08); }

ui::Node icon(const ExcludedApp& app, const Paper& paper) {
  if (app.icon)
    if (auto image = ui::Image::decoded(*app.icon, 2)) return ui::ImageNode(*image, true, ui::ContentMode::Stretch).frame(22, 22);
  return ui::Fill(ui::Shape::roundedRectangle(5), tint(paper)).frame(22, 22);
}

std::string trimmed(const std::string& s) {
  const auto space = [](unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
  std::size_t b = 0, e = s.size();
  while (b < e && space(static_cast<unsigned char>(s[b]))) ++b;
  while (e > b && space(static_cast<unsigned char>(s[e - 1]))) --e;
  return s.substr(b, e - b);
}

// The minus button and the delete command alike: the intent, then no selection.
void removeApp(const std::function<void(const SettingsIntent&)>& send, PrivacyPaneMemory& memory, const std::string& id) {
  send(SettingsIntent{PrivacyIntent{P::RemoveExcludedApp{id}}});
  memory.change([](PrivacyPaneLocal& l) { l.selectedApp.reset(); });
}

// The first row to lay out for the list's top at `top` in the pane area: a
// pane area's worth of rows before the first one showing, so a scroll moves
// it only now and then.
std::size_t firstRowFor(double top, std::size_t count) {
  const double hidden = std::max(0.0, -top);
  const auto showing = static_cast<std::size_t>(hidden / PrivacyPane::appRowPitch);
  const std::size_t half = PrivacyPane::appRowsLaidOut / 2;
  const std::size_t first = showing > half / 2 ? (showing - half / 2) / (half / 2) * (half / 2) : 0;
  const std::size_t last = count > PrivacyPane::appRowsLaidOut ? count - PrivacyPane::appRowsLaidOut : 0;
  return std::min(first, last);
}

ui::Node room(double height) {
  return ui::Fill(ui::Shape::rectangle(), ui::RGBA::clear()).frame(std::nullopt, height).accessibilityHidden();
}

}  // namespace

ui::Node PrivacyPane::apps(const ui::Environment& env) const {
  const Paper paper = paperOf(env);
  const auto memory = this->memory;
  const auto send = this->send;
  std::vector<ui::Node> rows;
  const std::size_t count = state.excludedApps.size();
  const std::size_t first = std::min(local.firstAppShown, count);
  const std::size_t end = std::min(count, first + appRowsLaidOut);
  if (state.excludedApps.empty()) {
    rows.push_back(ui::view(PText("No app is excluded.", 13, FontWeight::Regular, std::nullopt, PaperTone::secondary()))
                       .padding({0, 12, 0, 12})
                       .frame(ui::node::FlexFrame{std::nullopt, std::nullopt, ui::kInfinity, 34, std::nullopt, 34,
                                                  ui::Alignment::leading()}));
  }
  if (first > 0) rows.push_back(room(appRowPitch * static_cast<double>(first)));
  for (std::size_t i = first; i < end; ++i) {
    const ExcludedApp& app = state.excludedApps[i];
    if (i > 0) rows.push_back(RowLine(12));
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
                                  l.selectedApp = l.selectedApp == id ? std::nullopt : std::optional<std::string>(id);
                                });
                              },
                              [label](const ui::ControlState&) { return label; });
    rows.push_back(ui::WithDeleteCommand(row, [send, memory, id] { removeApp(send, *memory, id); })
                       .accessibility(spoken)
                       .id("app:" + id));
  }
  if (end < count) rows.push_back(room(appRowPitch * static_cast<double>(count - end)));
  // Where the rows stand in the pane area says which to lay out next time.
  ui::Node list = ui::VStack(std::move(rows), 0, ui::HAlign::Leading)
                      .background(ui::GeometryReader([memory, count](const ui::GeometryProxy& p) {
                        const std::size_t wanted = firstRowFor(p.frameIn(paneArea).y, count);
                        if (wanted != memory->now().firstAppShown)
                          memory->change([&](PrivacyPaneLocal& l) { l.firstAppShown = wanted; });
                        return ui::Empty();
                      }));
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

void PrivacyPane::commitRename(const RememberedForm& form) const {
  const std::string name = trimmed(memory->now().draft);
  if (!name.empty() && name != form.name) send(SettingsIntent{PrivacyIntent{P::RenameForm{form.id, name}}});
  memory->change([](PrivacyPaneLocal& l) { l.renaming.reset(); });
}

ui::Node PrivacyPane::formRow(const RememberedForm& form, const ui::Environment& env) const {
  const auto memory = this->memory;
  const bool renaming = local.renaming == form.id;
  const PrivacyPane self = *this;
  ui::Node name = ui::view(PText(form.name, 13, FontWeight::Medium, 16).withLineLimit(1));
  std::vector<ui::Node> buttons;
  if (renaming) {
    TextLineActions actions{[memory](const std::string& text) { memory->change([&](PrivacyPaneLocal& l) { l.draft = text; }); },
                            [self, form] { self.commitRename(form); },
                            [memory] { memory->change([](PrivacyPaneLocal& l) { l.renaming.reset(); }); }};
    name = PaperFieldChrome(TextLine(local.draft, "Name of the form", actions, true), true, 24, 6,
                            [memory] { memory->change([](PrivacyPaneLocal& l) { l.renameFocused = true; }); })
               .padding({-4, -9, -4, 0});
    buttons.push_back(PaperButton("Cancel", {}, [memory] {
      memory->change([](PrivacyPaneLocal& l) { l.renaming.reset(); });
    }));
    buttons.push_back(PaperButton("Done", {}, [self, form] { self.commitRename(form); }));
  } else {
    ui::AccessibilityInfo renameSpoken = ui::controlAccessibility(ui::ControlRole::Button, "Rename " + form.name);
    ui::AccessibilityInfo forgetSpoken = ui::controlAccessibility(ui::ControlRole::Button, "Forget " + form.name);
    const PaneAlerts alerts = env.get<PaneAlertsKey>();
    const auto send = this->send;
    buttons.push_back(PaperButton("Rename", {}, [memory, form] {
                        memory->change([&](PrivacyPaneLocal& l) {
                          l.draft = form.name;
                          l.renaming = form.id;
                          l.renameFocused = true;
                        });
                      }).accessibility(renameSpoken));
    buttons.push_back(PaperButton("Forget…", {}, [memory, form, alerts, send] {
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
  tall.minHeight = 44;
  return ui::HStack(std::move(run), 8).padding({7, 16, 7, 14}).frame(tall).fixedSize(false, true).id("form:" + form.id);
}

ui::Node PrivacyPane::forms(const ui::Environment& env) const {
  if (state.forms.empty())
    return FormRow("No remembered forms",
                   "After Destination Mode has filled a form, Tavilune can remember it. It is then listed here.", false,
                   ui::Empty());
  std::vector<ui::Node> rows;
  for (const RememberedForm& f : state.forms) {
    if (!rows.empty()) rows.push_back(RowLine(16));
    rows.push_back(formRow(f, env));
  }
  return ui::VStack(std::move(rows), 0, ui::HAlign::Leading);
}

}  // namespace tavilune::paper
