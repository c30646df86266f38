/*
 * Sets up a form in a simulated application, reads it with the application's own reader and runs
 * fills and restores on it as plain blocking calls. The constructor launches the form and keeps
 * its window and fields for later calls. Asynchronous work is spawned as a coroutine on the
 * desktop's executor and writes its result into a local of the caller, while runUntil advances the
 * clock until that result is there. Durations are therefore measured on the desktop's clock.
 */
#include "app/Services/testing/fill_world.h"

#include <gtest/gtest.h>

#include <chrono>

#include "platform/task.h"

namespace tavilune::app::testing {

using platform::sim::FormElement;
using platform::sim::TextApps;
using namespace std::chrono_literals;

namespace {

// Lets plain code await the reader. `done` is set after the result is stored, so whoever waits for
// it finds `out` filled; both pointers must stay valid until then.
platform::Task<> readInto(kit::FormReading& reader, kit::FormWindow window,
                          std::optional<std::vector<kit::FormField>>* out, bool* done) {
  platform::Task<std::optional<std::vector<kit::FormField>>> reading =
      reader.fields(std::move(window));
  *out = co_await std::move(reading);
  *done = true;
}

int64_t msSince(const platform::Clock& clock, platform::Nanoseconds start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(clock.uptime() - start).count();
}

}  // namespace

TextApps::Form FillWorld::form(std::vector<FormElement> elements) {
  // Each field's placeholder names it, so a test finds the field it read by name.
  const std::function<void(FormElement&)> name = [&name](FormElement& element) {
    // A placeholder given by the test stays, and field() then finds the field under that text
    // instead of its name.
    if (element.field && !element.placeholder) element.placeholder = element.field;
    for (FormElement& child : element.children) name(child);
  };
  for (FormElement& element : elements) name(element);
  return TextApps::Form{
      .name = appName,
      .windows = {{.title = "Sign up", .frame = {100, 50, 500, 400}, .elements = std::move(elements)}},
  };
}

std::vector<FormElement> FillWorld::threeFields() {
  return {FormElement::textField("Name", {20, 20, 200, 24}),
          FormElement::textField("Email", {20, 60, 200, 24}),
          FormElement::textField("City", {20, 100, 200, 24})};
}

FillWorld::FillWorld(TextApps::Form shown) {
  // Both permissions are granted before the application starts, so they are in place when it
  // launches.
  desktop.system().setAccessibility(true);
  desktop.system().setInputMonitoring(true);
  EXPECT_TRUE(apps.launch(shown));
  launchApp();
  monitor->start();
  monitor->rememberExisting();
  desktop.runUntilIdle();
  LiveFormReader& reader = app->formReader();
  const auto front = reader.frontWindow();
  EXPECT_TRUE(front);
  // The expectation above has already failed the test; without a window there is nothing to read,
  // and `fields` stays empty.
  if (!front) return;
  window = *front;
  std::optional<std::vector<kit::FormField>> read;
  bool done = false;
  platform::spawn(desktop.executor(), readInto(reader, window, &read, &done));
  runUntil([&] { return done; });
  fields = read.value_or(std::vector<kit::FormField>{});
  // Events from setting up are dropped, so a test sees only what its own steps journal.
  journal.clear();
}

std::string FillWorld::copy(const std::string& text) {
  TestApplication::copy(*app, text);
  return newestCopy(app->store());
}

const kit::FormField& FillWorld::field(const std::string& name) const {
  for (const kit::FormField& each : fields) {
    // Placeholders are compared, which form() fills from the field names; the first of equal ones
    // wins.
    if (each.fingerprint.placeholder() == name) return each;
  }
  ADD_FAILURE() << "no field " << name;
  return fields.front();
}

std::optional<std::string> FillWorld::text(const std::string& field) const {
  return apps.text(appName, field);
}

platform::AXElement FillWorld::element(const std::string& field) const {
  return apps.fieldElement(appName, field).value_or(platform::AXElement{});
}

void FillWorld::runUntil(const std::function<bool()>& done) {
  // A limit on the desktop's clock turns work that never finishes into a failed expectation
  // instead of a hang; one-millisecond steps bound how late the end is noticed.
  const auto until = desktop.clock().uptime() + 60s;
  desktop.runUntilIdle();
  while (!done() && desktop.clock().uptime() < until) desktop.advance(1ms);
  EXPECT_TRUE(done());
}

FillWorld::Fill FillWorld::fill(const kit::FormField& field, const std::string& copyID,
                                const std::string& text, bool writes, bool keepsItsCopy,
                                std::vector<std::string> also) {
  std::optional<Fill> out;
  const auto start = desktop.clock().uptime();
  // Captures nothing: the coroutine keeps its own copies of the value parameters, whereas captures
  // would be read through the lambda object.
  auto run = [](FillWorld& w, kit::FormField field, std::string copyID, std::string text,
                bool writes, bool keepsItsCopy, std::vector<std::string> also,
                platform::Nanoseconds start, std::optional<Fill>* out) -> platform::Task<> {
    platform::Task<DestinationExecutor::Filled> filling =
        w.app->fieldExecutor().fill(std::move(field), std::move(copyID), std::move(text), w.window,
                                    writes, keepsItsCopy, std::move(also));
    auto filled = co_await std::move(filling);
    out->emplace(Fill{.filled = std::move(filled), .ms = msSince(w.desktop.clock(), start)});
  };
  platform::spawn(desktop.executor(),
                  run(*this, field, copyID, text, writes, keepsItsCopy, std::move(also), start, &out));
  runUntil([&] { return out.has_value(); });
  // Empty only after runUntil has failed the test; the default result then reads 0 ms.
  return out.value_or(Fill{});
}

FillWorld::Restore FillWorld::restore(const kit::FormField& field, const std::string& former,
                                      std::optional<std::string> after) {
  std::optional<Restore> out;
  const auto start = desktop.clock().uptime();
  auto run = [](FillWorld& w, kit::FormField field, std::string former,
                std::optional<std::string> after, platform::Nanoseconds start,
                std::optional<Restore>* out) -> platform::Task<> {
    platform::Task<DestinationExecutor::PutBack> restoring = w.app->fieldExecutor().restore(
        std::move(field), std::move(former), std::move(after), w.window);
    auto putBack = co_await std::move(restoring);
    // The time is taken when the restore returns, not when runUntil notices it.
    out->emplace(Restore{.putBack = std::move(putBack), .ms = msSince(w.desktop.clock(), start)});
  };
  platform::spawn(desktop.executor(), run(*this, field, former, std::move(after), start, &out));
  runUntil([&] { return out.has_value(); });
  return out.value_or(Restore{});
}

std::vector<kit::Journal::Fields> FillWorld::fieldsOf(std::string_view kind) const {
  std::vector<kit::Journal::Fields> found;
  for (const auto& event : events(kind)) found.push_back(event.fields);
  return found;
}

}  // namespace tavilune::app::testing
