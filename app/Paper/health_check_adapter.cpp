/*
 * Turns a reading of the application's health into a report, the state the window shows and a
 * journal entry. run() is the centre: it replaces facts_ and report_ together, so that the state
 * and the journal entry describe the same reading. Running again and showing the report both go
 * through it, while a row's fix acts on the report already held.
 */
#include "app/Paper/health_check_adapter.h"

#include <algorithm>
#include <array>
#include <map>
#include <string_view>
#include <vector>

#include "base/check.h"
#include "base/overloaded.h"

namespace tavilune::app {

namespace {

// The "health.check" fields after "by", in order.
constexpr std::array<std::string_view, 12> journalled = {
    "tier", "accessibility", "inputMonitoring", "pasteAccess", "flow",  "waiting",
    "tap",  "tapSwitchedOff", "secureInput",    "watch",       "keys", "failing"};

}  // namespace

// Members are initialised in the order the class declares them: read_ is called to fill facts_,
// and report_ is built from facts_. Changing that order would use members before they exist.
// `read` must not be empty, since it is called before the check in the body.
HealthCheckAdapter::HealthCheckAdapter(Read read, HealthCheckDoors doors, kit::Journal& journal)
    : read_(std::move(read)), doors_(std::move(doors)), journal_(journal), facts_(read_()), report_(facts_) {
  TAVILUNE_CHECK(doors_.checkPermissions && doors_.openShortcuts && doors_.showReport);
  state_.set(state(report_));
}

void HealthCheckAdapter::run(const std::string& by) {
  TAVILUNE_CHECK_MAIN_THREAD();
  facts_ = read_();
  report_ = kit::HealthReport(facts_);
  auto next = state(report_);
  // An unchanged result is not published, so watchers are not woken for it, but the run is still
  // journalled below.
  if (next != state_.value()) state_.set(std::move(next));
  journal(journal_, facts_, report_, by);
}

void HealthCheckAdapter::send(const paper::HealthCheckIntent& intent) {
  TAVILUNE_CHECK_MAIN_THREAD();
  std::visit(base::overloaded{
                 [&](const paper::HealthCheckIntents::RunAgain&) { run("runAgain"); },
                 [&](const paper::HealthCheckIntents::ShowReport&) {
                   // The check runs first, so that its journal entry is already recorded when the
                   // report is asked for.
                   run("report");
                   doors_.showReport();
                 },
                 [&](const paper::HealthCheckIntents::Fix& fix) { this->fix(fix.id); },
             },
             intent);
}

void HealthCheckAdapter::fix(const std::string& id) {
  const auto row = std::ranges::find(report_.rows, id, &kit::HealthReport::Row::id);
  // An id that is not in the latest report, or a row without a fix, does nothing and leaves no
  // journal entry.
  if (row == report_.rows.end() || !row->fix) return;
  const kit::HealthReport::Fix fix = *row->fix;
  journal_.record("health.fix", {{"row", id}, {"fix", kit::HealthReport::rawValue(fix)}});
  if (fix == kit::HealthReport::Fix::checkPermissions) {
    doors_.checkPermissions();
  } else {
    // Every fix other than checkPermissions comes here, so a new kind needs its own branch if it
    // should open something else.
    doors_.openShortcuts();
  }
}

paper::HealthCheckState HealthCheckAdapter::state(const kit::HealthReport& report) {
  paper::HealthCheckState state;
  state.headline = report.headline;
  state.lede = report.lede;
  state.fine = std::string(kit::HealthReport::fine);
  for (const auto& row : report.rows) {
    state.rows.push_back({row.id, row.name, row.state, row.works, row.what, row.cost, row.whatToDo,
                          row.fix ? std::optional<std::string>(kit::HealthReport::title(*row.fix)) : std::nullopt});
  }
  return state;
}

void HealthCheckAdapter::journal(kit::Journal& journal, const kit::HealthFacts& facts,
                                 const kit::HealthReport& report, const std::string& by) {
  // The first pair of a key counts, as a table of unique keys keeps it.
  std::map<std::string, std::string> table;
  for (auto& [key, value] : kit::HealthReport::journalFields(facts, report)) table.emplace(key, value);
  std::vector<kit::Journal::Field> fields{{"by", by}};
  for (const std::string_view key : journalled) {
    const auto found = table.find(std::string(key));
    // Each listed key is written even when the report gives no value for it: without "tap", the
    // entry still has a "tap" field, with empty text. An entry thus has 13 fields, "by" and the
    // twelve listed, and keys outside the list are dropped.
    fields.emplace_back(key, found == table.end() ? std::string() : found->second);
  }
  journal.record("health.check", fields);
}

}  // namespace tavilune::app
