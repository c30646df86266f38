// Recognising a large page among a person's remembered forms, and
// remembering one more form into a full store with its synchronous write.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "app/Services/remembered_forms_store.h"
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
  app::RememberedFormsStore store({.files = desktop.files(), .journal = journal});
  for (int n = 0; n < 50; ++n) store.remember(formOf(n, n * 20, "com.example.app" + std::to_string(n)));
  int next = 50;
  for (auto _ : state) {
    state.PauseTiming();
    store.forget("FORM-" + std::to_string(next - 1));
    state.ResumeTiming();
    benchmark::DoNotOptimize(store.remember(formOf(next, next * 20, "com.example.new")));
    ++next;
  }
}
BENCHMARK(BM_StoreRemember50)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::kit
