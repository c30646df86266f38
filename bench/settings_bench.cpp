// The shortcut recorder's reading of one key press, as it runs for every key
// while a shortcut is recorded: a letter with Option and Command that becomes
// a chord named by what the key types (a Latin letter, and one of another
// script that takes full case mapping), a key with a fixed name, and a plain
// letter that only beeps.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "app/testing/settings_world.h"
#include "paper/Model/chord.h"
#include "paper/Model/recorder_key.h"

namespace {

using tavilune::paper::Chord;

void BM_ChordRecorded(benchmark::State& state) {
  const Chord::Modifiers optionCommand = Chord::Modifiers::option | Chord::Modifiers::command;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Chord::recorded(40, optionCommand, "k"));
    benchmark::DoNotOptimize(Chord::recorded(40, optionCommand, "ж"));
    benchmark::DoNotOptimize(Chord::recorded(76, Chord::Modifiers::command, "\x03"));
    benchmark::DoNotOptimize(Chord::recorded(0, Chord::Modifiers{}, "a"));
  }
  state.SetItemsProcessed(state.iterations() * 4);
}
BENCHMARK(BM_ChordRecorded)->Unit(benchmark::kNanosecond);

}  // namespace

// The settings adapter over 50 excluded applications, 100 remembered forms and
// eight chords: a refresh that finds nothing new, one setting changed, and one
// chord recorded (rules, persisted, hot keys applied on the simulated registrar).
namespace settings_adapter_bench {

using tavilune::app::AppSettings;
using tavilune::app::testing::FormToRemember;
using tavilune::app::ShortcutCommand;
using tavilune::app::testing::SettingsWorld;
namespace paper = tavilune::paper;

std::unique_ptr<SettingsWorld> fullWorld() {
  auto w = std::make_unique<SettingsWorld>();
  AppSettings s = w->store.settings();
  for (int i = 0; i < 50; ++i) s.excludedApplications.push_back("com.example.app" + std::to_string(i));
  const std::pair<ShortcutCommand::Value, int64_t> chords[] = {
      {ShortcutCommand::showFlow, 1},      {ShortcutCommand::capture, 2},
      {ShortcutCommand::fillForward, 4},   {ShortcutCommand::pasteWhatFits, 5},
      {ShortcutCommand::pasteAllAs, 6},    {ShortcutCommand::destinationMode, 7}};
  for (const auto& [command, keyCode] : chords) {
    using tavilune::app::StoredChord;
    s.chords[command] = StoredChord{keyCode, StoredChord::control | StoredChord::command};
  }
  w->store.setSettings(s);
  std::vector<FormToRemember> forms;
  for (int i = 0; i < 100; ++i) {
    forms.push_back({.id = "form" + std::to_string(i), .name = "Form " + std::to_string(i),
                     .appName = "Mail", .fields = {"Name", "Street", "Town"}});
  }
  tavilune::app::testing::rememberForms(w->formsStore, forms);
  w->adapter();
  w->desktop.runUntilIdle();
  return w;
}

int published(SettingsWorld& w, std::vector<tavilune::platform::Subscription>& watches, int& count) {
  auto counting = [&count](const auto&) { ++count; };
  watches.push_back(w.adapter().general().changes().connect(counting));
  watches.push_back(w.adapter().privacy().changes().connect(counting));
  watches.push_back(w.adapter().shortcuts().changes().connect(counting));
  return count;
}

void BM_SettingsRefreshUnchanged(benchmark::State& state) {
  auto w = fullWorld();
  std::vector<tavilune::platform::Subscription> watches;
  int count = 0;
  published(*w, watches, count);
  for (auto _ : state) w->adapter().refresh();
  state.counters["published"] = count;
}
BENCHMARK(BM_SettingsRefreshUnchanged)->Unit(benchmark::kMicrosecond);

void BM_SettingChange(benchmark::State& state) {
  auto w = fullWorld();
  std::vector<tavilune::platform::Subscription> watches;
  int count = 0;
  published(*w, watches, count);
  bool speak = true;
  for (auto _ : state) {
    speak = !speak;
    w->adapter().send(paper::GeneralIntents::SetSpeak{speak});
    w->desktop.runUntilIdle();
  }
  state.counters["publishedPerChange"] =
      static_cast<double>(count) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_SettingChange)->Unit(benchmark::kMicrosecond);

void BM_RecordShortcut(benchmark::State& state) {
  auto w = fullWorld();
  const paper::Chord chords[] = {{11, paper::Chord::Modifiers{9}, "B"},
                                 {13, paper::Chord::Modifiers{9}, "W"}};
  size_t i = 0;
  for (auto _ : state) {
    w->adapter().send(paper::ShortcutsIntents::Record{paper::ShortcutAction::capture, chords[i++ % 2]});
    w->desktop.runUntilIdle();
  }
}
BENCHMARK(BM_RecordShortcut)->Unit(benchmark::kMicrosecond);

}  // namespace settings_adapter_bench
