#include "app/Features/testing/remembered_forms_world.h"

#include <chrono>

#include "app/Services/paste_flow_store.h"

namespace tavilune::app::testing {

// The initialisers follow the declaration order: reader gets its null before app is made, so the
// launch can overwrite it, and the references are bound only once app exists.
RememberedFormsWorld::RememberedFormsWorld()
    : app(launchWithAReader()),
      bar(static_cast<PilePresenterStandIn&>(app->notif())),
      destinations(static_cast<DestinationModelStandIn&>(app->destinations())),
      forms(app->forms()),
      store(app->store()) {
  desktop.system().setAccessibility(true);
  store.setOn(true);
  desktop.runUntilIdle();
}

std::unique_ptr<AppUnderTest> RememberedFormsWorld::launchWithAReader() {
  AppState::Replacements replacements;
  replacements.bar = std::make_unique<PilePresenterStandIn>();
  replacements.barMeasurer = &measurer;
  replacements.destinations = [](DestinationModeCoordinator& mode) {
    return std::make_unique<DestinationModelStandIn>(mode);
  };
  // The application owns the reader; the world keeps a raw pointer to it, good only while app
  // lives.
  replacements.formsReader = [this] {
    auto made = std::make_unique<SetFormReader>();
    reader = made.get();
    return made;
  };
  return launch(std::move(replacements));
}

std::string RememberedFormsWorld::copy(const std::string& text) {
  store.observeCopy({{std::string(core::kUtf8PlainText), std::vector<uint8_t>(text.begin(), text.end())}}, false,
                    std::nullopt);
  desktop.runUntilIdle();
  return newestCopy(store);
}

void RememberedFormsWorld::wait(double seconds) {
  // Fractions of a second survive the cast: 0.25 becomes 250,000,000 nanoseconds.
  desktop.advance(std::chrono::duration_cast<platform::Nanoseconds>(std::chrono::duration<double>(seconds)));
  desktop.runUntilIdle();
}

std::vector<std::string> RememberedFormsWorld::formsJournal() const {
  std::vector<std::string> lines;
  // seen_ is an index into this same full-capacity tail, so both reads must ask for the same
  // length.
  const std::vector<kit::Journal::Event> events = journal.tail(journal.capacity());
  for (std::size_t n = seen_; n < events.size(); ++n) {
    const kit::Journal::Event& event = events[n];
    if (!event.kind.starts_with("forms.") && !event.kind.starts_with("fits.")) continue;
    std::string line = event.kind;
    for (const auto& [name, value] : event.fields) line += " " + name + "=" + value;
    lines.push_back(line);
  }
  return lines;
}

void RememberedFormsWorld::inFront(const FormFilled& filled) {
  reader->front = filled.window;
  reader->windowFrame = filled.window.frame;
  reader->fields_ = filled.all;
}

void RememberedFormsWorld::fillAndLeave(const FormFilled& filled, const std::string& reason) {
  // The fill is reported before the leaving, so the controller has the fields when the mode ends.
  destinations.hooks().onFilled(filled);
  destinations.hooks().onLeft(reason);
}

}  // namespace tavilune::app::testing
