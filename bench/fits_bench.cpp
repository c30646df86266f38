// How long pairing a form of 20 fields with 500 waiting copies takes; the
// goal is well under 5 ms, so each copy must be read once, not once per field.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/fits/fits_plan.h"

namespace tavilune::core {
namespace {

std::vector<FitCopy> waiting_copies(size_t count) {
  const char* const texts[] = {
      "Leave at the door",
      "+33 6 12 34 56 78",
      "https://example.com/orders/42",
      "1 234,50 €",
      "12/05/2024",
      "SW1A 1AA",
      "12 rue de la Gare",
      "Anna Berg",
      "Springfield",
      "Meeting notes for Tuesday, see the attached plan",
      "1234567",
      "42",
  };
  std::vector<FitCopy> copies;
  for (size_t i = 0; i < count; ++i) {
    copies.push_back({.id = "copy-" + std::to_string(i),
                      .text = texts[i % std::size(texts)],
                      .is_text = i % 17 != 0});
  }
  // One e-mail address among them, so the form's e-mail field is paired by its
  // label and the other fields go on to be paired by order.
  copies[count / 2].text = "anna.berg@example.com";
  return copies;
}

std::vector<FitField> form_fields() {
  const char* const labels[] = {"First name", "Last name",     "E-mail",         "Phone",
                                "Mobile",     "Website",       "Street address", "City",
                                "Post code",  "Date of birth", "Amount",         "Quantity",
                                "Company",    "Notes",         "Password",       "Fax number",
                                "Country",    "Reference",     "Comment",        "Notes 2"};
  std::vector<FitField> fields;
  for (const char* label : labels) {
    fields.push_back({.id = label, .sign = {.label = label}, .takes_text = true});
  }
  return fields;
}

void BM_FitsPlan20FieldsBy500Copies(benchmark::State& state) {
  const std::vector<FitCopy> copies = waiting_copies(500);
  const std::vector<FitField> fields = form_fields();
  size_t pairs = 0;
  for (auto _ : state) {
    const auto plan = fits_plan(copies, fields);
    pairs = plan ? plan->size() : 0;
    benchmark::DoNotOptimize(pairs);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}
BENCHMARK(BM_FitsPlan20FieldsBy500Copies)->Unit(benchmark::kMillisecond);

// Paste What Fits' question for one field over 500 waiting copies of 1 KiB
// each, their readings kept from an earlier run, as every run after the
// first asks it; the goal is within 1 ms.
void BM_WhatFits500Question(benchmark::State& state) {
  std::vector<FitCopy> copies = waiting_copies(500);
  for (FitCopy& copy : copies) {
    if (copy.text.size() < 1024 && copy.text != "anna.berg@example.com") copy.text.resize(1024, 'x');
  }
  std::vector<TextReading> readings;
  readings.reserve(copies.size());
  std::vector<ReadFitCopy> kept;
  for (const FitCopy& copy : copies) {
    readings.push_back(read_text(copy.text));
    kept.push_back({.copy = &copy, .reading = copy.is_text ? &readings.back() : nullptr});
  }
  const FieldSign sign{.label = "E-mail"};
  for (auto _ : state) {
    const FitAnswer answer = what_fits(kept, sign);
    benchmark::DoNotOptimize(answer);
  }
}
BENCHMARK(BM_WhatFits500Question)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tavilune::core
