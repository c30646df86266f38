// The steps of a spreadsheet and its cells, of a field that keeps the focus
// on Tab and of the event monitors refused, on the simulated desktop.
#include "app/Scenario/forward_runner.h"

#include <variant>

#include "app/Interface/notif_panel_controller.h"
#include "app/Scenario/scenario_tokens.h"
#include "base/overloaded.h"
#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/spoken_place.h"

namespace tavilune::app::scenario {

ForwardRunner::ForwardRunner(const RunnerNeeds& needs) : StepRunnerBase(needs) {}

// The lambdas return a plain Outcome, where std::nullopt means passed. The visit's result is
// wrapped on return, so a passed sheet step stays distinct from the none given for another family.
std::optional<Outcome> ForwardRunner::step(const Action& action) {
  const auto* step = std::get_if<SheetStep>(&action);
  if (!step) return std::nullopt;
  platform::sim::TextApps& apps = desktop_.textApps();
  const auto noSheet = [](const std::string& app) {
    return Mismatch{"a spreadsheet named " + quoted(app), "none"};
  };
  return std::visit(
      base::overloaded{
          [&](const SheetStep::Launch& s) -> Outcome {
            // A refused launch is reported as the name being in use already.
            if (!apps.launchSheet(s.app, s.rows, s.columns)) {
              return Mismatch{"no application named " + quoted(s.app), "one already running"};
            }
            return std::nullopt;
          },
          [&](const SheetStep::ClickCell& s) -> Outcome {
            // The sheet is checked before the cell, so a failure tells a missing spreadsheet from
            // a missing cell.
            if (!apps.cells(s.app)) return noSheet(s.app);
            // Cells go through the same focus and text calls as the fields of a form, with the
            // cell's name as the field's.
            if (!apps.focus(s.app, s.cell)) return Mismatch{"a cell " + quoted(s.cell) + " in " + s.app, "none"};
            return std::nullopt;
          },
          [&](const SheetStep::ExpectCell& s) -> Outcome {
            if (!apps.cells(s.app)) return noSheet(s.app);
            const auto text = apps.text(s.app, s.cell);
            if (!text) return Mismatch{"a cell " + quoted(s.cell) + " in " + s.app, "none"};
            // The match is exact, spaces and case included, and an empty expected text asks for an
            // empty cell.
            if (*text != s.text) return Mismatch{quoted(s.text), quoted(*text)};
            return std::nullopt;
          },
          [&](const SheetStep::ShowCells& s) -> Outcome {
            const auto cells = apps.cells(s.app);
            if (!cells) return noSheet(s.app);
            out_ << "cells of " << s.app << ":\n";
            // Indices count from 0 and the printed rows from 1: text at [1][1] and [1][2] prints
            // as row "2:" with B2 and C2. Empty cells are skipped and a row without text prints
            // nothing, so a blank sheet shows its heading alone.
            for (std::size_t r = 0; r < cells->size(); ++r) {
              bool any = false;
              std::string row = "  " + std::to_string(r + 1) + ":";
              for (std::size_t c = 0; c < (*cells)[r].size(); ++c) {
                const std::string& text = (*cells)[r][c];
                if (text.empty()) continue;
                any = true;
                row += " " + platform::sim::TextApps::cellName(static_cast<int>(r), static_cast<int>(c)) + " " +
                       quoted(text);
              }
              if (any) out_ << row << "\n";
            }
            return std::nullopt;
          },
          [&](const SheetStep::TabStays& s) -> Outcome {
            if (!apps.app(s.app)) return Mismatch{"an application named " + quoted(s.app), "none"};
            if (!apps.keepFocusOnTab(s.app, s.field)) return Mismatch{"a field " + quoted(s.field) + " in " + s.app, "none"};
            return std::nullopt;
          },
          [&](const SheetStep::RefuseMonitors&) -> Outcome {
            // This branch only turns the refusal on; no step handled here lifts it again.
            desktop_.eventMonitors().refuse(true);
            return std::nullopt;
          },
          [&](const SheetStep::ClickInPile& s) -> Outcome { return clickTheChooser(s.label); },
      },
      step->value);
}

// The control's centre on the screen, pressed and let go as the person does.
Outcome ForwardRunner::clickTheChooser(const std::string& label) {
  if (!application_.running()) return notRunning();
  NotifPanelController* panels = application_.notifPanels();
  if (!panels) return Mismatch{"Tavilune's bar", "an application without one"};
  const auto& laid = panels->laidPile();
  const Mismatch closed{"the Fill Forward chooser in the open pile", "the pile is closed"};
  // Both are needed: the layout gives the targets, the zone their place on the screen.
  if (!panels->openZone() || !laid) return closed;
  // Gathers the names passed over, so that a failed match can list what the chooser did offer.
  std::string shown;
  for (const kit::PileSlot& slot : laid->slots) {
    for (const kit::PileTarget& target : slot.targets) {
      const auto* hit = std::get_if<kit::PileHit::Forward>(&target.hit.value);
      if (!hit) continue;
      // A direction goes by its title, such as "Grid". Fewer is the minus sign U+2212, not the
      // keyboard's hyphen, so a step must write that very character to match it.
      const std::string named = std::visit(
          base::overloaded{[](const kit::ForwardHit::Direction& d) { return std::string(kit::title(d.direction)); },
                           [](const kit::ForwardHit::Fewer&) { return std::string("\u2212"); },
                           [](const kit::ForwardHit::More&) { return std::string("+"); }},
          hit->hit.value);
      if (named != label) {
        shown += (shown.empty() ? "" : ", ") + quoted(named);
        continue;
      }
      // The target's rectangle belongs to the pile's layout, while the pointer works in screen
      // points, hence the conversion through the capsule and the open zone.
      const ui::Rect place = kit::SpokenPlace::onScreen(target.rect, panels->capsule(), panels->openZone());
      const platform::Point at{place.midX(), place.midY()};
      desktop_.pointer().down(at);
      // The press is handled before the release is sent. The point was worked out beforehand, so a
      // layout changed by the press doesn't move the release.
      settle();
      desktop_.pointer().up(at);
      settle();
      return std::nullopt;
    }
  }
  // Reached when no name matched. An empty list means that no target of the pile belonged to the
  // chooser.
  return Mismatch{"a control " + quoted(label) + " of the Fill Forward chooser",
                  shown.empty() ? "no chooser in the pile" : shown};
}

}  // namespace tavilune::app::scenario
