// The live application looks at the front window for its remembered forms
// while that window's application never answers: the longest single turn
// the look gave the main thread, from the activation until every read ran
// into its time-out (within 100 ms: a look's waits belong to the reader's
// own queue, never to the main thread's).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Services/remembered_forms_store.h"
#include "app/Services/testing/big_form.h"
#include "bench/worlds/live_flow_app.h"
#include "kit/Destination/form_memory.h"
#include "platform/sim/desktop.h"

namespace {

using namespace tavilune;
using Clock = std::chrono::steady_clock;

// One form remembered for `bundleID`, written before the application starts.
void rememberAFormOf(platform::sim::Desktop& desktop, const std::string& appName, const std::string& bundleID) {
  kit::Journal journal{100, [] { return uint64_t{0}; }};
  app::RememberedFormsStore store({.files = desktop.files(), .journal = journal, .executor = desktop.executor()});
  std::vector<kit::RememberedFormRecord::Field> fields;
  for (int n = 1; n <= 20; ++n) {
    fields.emplace_back(
        kit::DestinationFieldFingerprint({.role = "AXTextField", .label = "Label " + std::to_string(n)}),
        kit::FormField::Nature::Text, kit::FitKind::Text);
  }
  store.remember(kit::RememberedFormRecord("FORM-1", "Orders", appName, bundleID, {}, std::move(fields), {}));
}

// A folder of its own, gone after the desktop over it: the live desktop's
// usual one is the person's.
struct Folder {
  Folder() { std::filesystem::remove_all(root); }
  ~Folder() { std::filesystem::remove_all(root); }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("tavilune-forms-look-" + std::to_string(::getpid()));
};

void BM_LookAtAHungApplication(benchmark::State& state) {
  const Folder folder;
  platform::sim::Desktop desktop(platform::sim::Desktop::Mode::Live, folder.root);
  desktop.textApps().launch("Notes", {"Body"});
  desktop.textApps().launch(app::testing::bigForm("Browser", 200, 2000));
  const auto browser = desktop.textApps().app("Browser");
  const auto notes = desktop.textApps().app("Notes");
  rememberAFormOf(desktop, browser->name, browser->bundleID);

  bench::LiveFlowApp live(desktop);
  desktop.pasteboards().general().copy({platform::sim::OfferedItem().with("public.utf8-plain-text", "Dana Reyes")});
  live.idleFor(std::chrono::seconds(1));  // the start's own work and the copy settle
  desktop.accessibility().hang(browser->pid, true);

  std::chrono::nanoseconds longest{0};
  desktop.executor().timeMainTurns([&](std::chrono::nanoseconds took) { longest = std::max(longest, took); });
  double longestMs = 0;
  for (auto _ : state) {
    longest = std::chrono::nanoseconds{0};
    desktop.workspace().activate(notes->pid);
    live.idleFor(std::chrono::milliseconds(100));
    desktop.workspace().activate(browser->pid);
    // The look comes 0.6 s after the activation; every read then times out.
    live.idleFor(std::chrono::seconds(4));
    longestMs = std::max(longestMs, std::chrono::duration<double, std::milli>(longest).count());
    state.SetIterationTime(std::chrono::duration<double>(longest).count());
  }
  desktop.executor().timeMainTurns(nullptr);
  desktop.accessibility().hang(browser->pid, false);
  live.quit();
  std::size_t looks = 0;
  std::string found = "no look";
  for (const auto& event : live.application().journal().tail(4000)) {
    if (event.kind != "forms.look") continue;
    ++looks;
    found = "found=" + event.fields.at("found");
  }
  state.counters["longest_turn_ms"] = longestMs;
  state.counters["looks_journaled"] = static_cast<double>(looks);
  state.SetLabel(found);
}
BENCHMARK(BM_LookAtAHungApplication)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
