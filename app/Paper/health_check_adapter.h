// The health check's model: each run reads fresh facts, has the health report
// judge them, publishes the window's state when it changed and journals the
// facts; the rows' fixes and "Show Report" open the opener's doors. Main
// thread only.
#pragma once

#include <functional>
#include <string>

#include "kit/Diagnostics/journal.h"
#include "kit/Environment/health.h"
#include "paper/HealthCheck/health_check_state.h"

namespace tavilune::app {

// What the health check asks of the rest of the application.
struct HealthCheckDoors {
  // The guide again, at its permissions step.
  std::function<void()> checkPermissions;
  // Settings, on the Shortcuts pane.
  std::function<void()> openShortcuts;
  // The journal written to a file and shown.
  std::function<void()> showReport;
};

class HealthCheckAdapter final : public paper::HealthCheckPaperModel {
 public:
  using Read = std::function<kit::HealthFacts()>;

  // Reads and publishes once; journals nothing (the opener journals the first run).
  HealthCheckAdapter(Read read, HealthCheckDoors doors, kit::Journal& journal);
  HealthCheckAdapter(const HealthCheckAdapter&) = delete;
  HealthCheckAdapter& operator=(const HealthCheckAdapter&) = delete;

  const State& state() const override { return state_; }
  void send(const paper::HealthCheckIntent& intent) override;
  // `by` names the asker: "open", "front", "runAgain", "report".
  void run(const std::string& by);

  const kit::HealthFacts& facts() const { return facts_; }
  const kit::HealthReport& report() const { return report_; }

  static paper::HealthCheckState state(const kit::HealthReport& report);
  static void journal(kit::Journal& journal, const kit::HealthFacts& facts, const kit::HealthReport& report,
                      const std::string& by);

 private:
  void fix(const std::string& id);

  Read read_;
  HealthCheckDoors doors_;
  kit::Journal& journal_;
  kit::HealthFacts facts_;
  kit::HealthReport report_;
  State state_;
};

}  // namespace tavilune::app
