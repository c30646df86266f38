// Printing a run: the steps, the failed one, the journal and the fields.
#include "app/Scenario/scenario_report.h"

#include "app/Scenario/scenario_tokens.h"
#include "ui/visible_text.h"

namespace tavilune::app::scenario {

// Writes a run's progress as plain text to the injected stream: a line for each step, a three-line
// block for a failure, and on request the journal and the fields. Only the journal printing
// carries state, the sequence number to go on from, so repeated calls continue where the last one
// stopped. Stream, desktop and application are held by reference and must outlive the report.
ScenarioReport::ScenarioReport(std::ostream& out, platform::sim::Desktop& desktop,
                               const ScenarioApplication& application)
    : out_(out), desktop_(desktop), application_(application) {}

void ScenarioReport::step(const Step& step) { out_ << "line " << step.line << ": " << step.source << "\n"; }

void ScenarioReport::fail(const Step& step, const Mismatch& mismatch) {
  out_ << "FAILED line " << step.line << ": " << step.source << "\n"
       << "  expected: " << ui::visibleText(mismatch.expected) << "\n"
       << "  found:    " << ui::visibleText(mismatch.found) << "\n";
}

void ScenarioReport::journal() {
  out_ << "journal:\n";
  for (const auto& event : application_.journal().tail(kit::Journal::sharedCapacity)) {
    // The tail can include events printed before. Once an event with seq 7 is out, the mark is 8,
    // so the next call skips everything up to 7.
    if (event.seq < journalPrinted_) continue;
    out_ << "  " << event.ms << " ms  " << event.kind;
    for (const auto& [name, value] : event.fields) {
      out_ << "  " << name << "=" << ui::visibleText(value);
    }
    out_ << "\n";
    journalPrinted_ = event.seq + 1;
  }
}

void ScenarioReport::fields() {
  using platform::sim::TextApps;
  out_ << "fields:\n";
  for (const TextApps::App& app : desktop_.textApps().apps()) {
    for (const TextApps::Field& field : app.fields) {
      out_ << "  " << ui::visibleText(app.name) << " " << quoted(field.name) << ": " << quoted(field.shown()) << "\n";
    }
  }
}

}  // namespace tavilune::app::scenario
