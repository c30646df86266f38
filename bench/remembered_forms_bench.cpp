// Recognising a large page among a person's remembered forms, planning a
// recognised form over many waiting copies, and remembering one more form
// into a full store with its synchronous write.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/Features/testing/remembered_forms_world.h"
#include "app/Services/remembered_forms_store.h"
#include "app/testing/remembered_forms_filling.h"
#include "kit/Destination/form_memory.h"
#include "platform/sim/desktop.h"

namespace tavilune::kit {
namespace {

using Field = RememberedFormRecord::Field;

DestinationFieldFingerprint fieldPrint(int n) {
  return DestinationFieldFingerprint({.role = "AXTextField", .label = "Field " + std::to_string(n), .path = {0, n}});
}

// `count` text fields labelled from `first` on, each with a kind.
std::vector<Field> fieldsFrom(int first, int count) {
  std::vector<Field> fields;
  for (int n = first; n < first + count; ++n) fields.emplace_back(fieldPrint(n), FormField::Nature::Text, FitKind::Text);
  return fields;
}

RememberedFormRecord formOf(int number, int first, std::string bundle) {
  return RememberedFormRecord("FORM-" + std::to_string(number), "Form " + std::to_string(number), "Mail",
                              std::move(bundle), std::chrono::system_clock::time_point{} + std::chrono::hours(number),
                              fieldsFrom(first, 20), {});
}

// 200 page fields in rows of four; 20 records of 20 fields, each matching a
// part of the page, none all of it, so every record is tried.
void BM_Recognize200(benchmark::State& state) {
  std::vector<FormField> page;
  for (int n = 0; n < 200; ++n) {
    page.push_back(FormField{.id = "f" + std::to_string(n),
                             .frame = ui::Rect{static_cast<double>(n % 4) * 200, static_cast<double>(n / 4) * 30, 150, 22},
                             .fingerprint = fieldPrint(n),
                             .isInPage = true});
  }
  std::vector<RememberedFormRecord> records;
  for (int r = 0; r < 20; ++r) records.push_back(formOf(r, r * 10, "com.example.mail"));
  for (auto _ : state) {
    benchmark::DoNotOptimize(FormMemory::recognize(page, "com.example.mail", records));
  }
}
BENCHMARK(BM_Recognize200)->Unit(benchmark::kMicrosecond);

// Each iteration remembers a new form into a store of 50 and writes the file.
void BM_StoreRemember50(benchmark::State& state) {
  platform::sim::Desktop desktop;
  Journal journal{100, [] { return uint64_t{0}; }};
  app::RememberedFormsStore store({.files = desktop.files(), .journal = journal, .executor = desktop.executor()});
  for (int n = 0; n < 50; ++n) store.remember(formOf(n, n * 20, "com.example.app" + std::to_string(n)));
  int next = 50;
  for (auto _ : state) {
    state.PauseTiming();
    store.forget("FORM-" + std::to_string(next - 1));
    store.drain();
    state.ResumeTiming();
    benchmark::DoNotOptimize(store.remember(formOf(next, next * 20, "com.example.new")));
    store.drain();  // the write itself, on the store's queue
    ++next;
  }
}
BENCHMARK(BM_StoreRemember50)->Unit(benchmark::kMicrosecond);

// A recognised form of 20 fields planned over 500 waiting copies, every one
// arrived after the recognition, as Destination Mode asks at each planning;
// each copy's kinds are read once and kept.
void BM_RememberedPlan500(benchmark::State& state) {
  app::testing::RememberedFormsWorld w;
  const char* const texts[] = {"ann@example.com", "+47 912 34 567", "https://example.com/a", "0150",
                               "Storgata 1, Oslo", "Ann Lee",        "12/05/2024",            "1 234,50"};
  std::vector<std::pair<std::string, std::string>> filled;
  for (int n = 0; n < 20; ++n) filled.emplace_back("Field " + std::to_string(n), texts[n % std::size(texts)]);
  const app::FormFilled form = app::testing::goodFill(filled);
  w.fillAndLeave(form, "undoOver");
  w.forms.answer();
  w.copy(texts[0]);
  w.copy(texts[1]);
  const auto picked = w.destinations.hooks().recognizes(form.all, form.window);
  std::vector<FormCopy> copies;
  for (int n = 0; n < 500; ++n) {
    const std::string text = texts[n % std::size(texts)] + std::string(n % 3 == 0 ? "" : " ");
    copies.push_back(FormCopy{.id = "C" + std::to_string(n),
                              .utf8 = core::Bytes(std::vector<uint8_t>(text.begin(), text.end()))});
  }
  std::size_t pairs = 0;
  for (auto _ : state) {
    const auto pairings = w.forms.pairings(copies, picked.value_or(std::vector<FormField>{}), form.window);
    pairs = pairings ? pairings->size() : 0;
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_RememberedPlan500)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::kit
