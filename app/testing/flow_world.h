// The test application launched for the tests of the Flow controller's
// collaborators (switch, copy intake, announcer, paste handout, Tab after
// paste's books) and parts (card actions, offers, its own pastes, the Next
// command): the application's Flow store, feedback, session file, paste chain
// and environment, with the bar a recording stand-in. The part under test is
// made by the test over the application's `FlowServices` and a recording
// stand-in for the rest of the controller (`flow`).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Features/testing/destination_model_standin.h"
#include "app/Features/testing/flow_model_standin.h"
#include "app/Features/flow_services.h"
#include "app/Interface/testing/pile_presenter_standin.h"
#include "app/testing/test_application.h"

namespace tavilune::app::testing {

struct FlowWorld : TestApplication {
  FlowWorld();

  // The Flow turned on (or off) in the engine, without the controller.
  void flowOn(bool on = true);
  // A copy of `text` joins the Flow; its id.
  std::string copy(const std::string& text, std::optional<core::SourceData> source = std::nullopt);
  // A copy of these representations joins the Flow; its id.
  std::string copy(const FlowModel::Reading& reading,
                   std::optional<core::SourceData> source = std::nullopt);
  // The permissions of the commandV tier (or of Next pastes when `inputMonitoring` is false).
  void grant(bool inputMonitoring = true);
  // A paste task that runs until it is cancelled, as a Paste All does.
  void runABatch(bool shaped);
  // The waiting copies' previews, in Flow order.
  std::vector<std::string> waiting() const;

  std::unique_ptr<AppUnderTest> app;
  // The application's paste chain.
  struct Paste {
    TestApplication& application;
    platform::sim::Pasteboard& board;
    PasteboardWriter& writer;
    std::shared_ptr<ClipboardMonitor> monitor;
    FileValidation& files;
    kit::PasteboardAccess& access;
    kit::PasteSettle& settle;
    std::vector<kit::Journal::Event> events(std::string_view kind) const { return application.events(kind); }
    void bringToFront(std::string bundleID, std::string name) {
      application.bringToFront(std::move(bundleID), std::move(name));
    }
  } paste;
  PasteFlowStore& store = app->store();
  SettingsStore& settingsStore = app->settingsStore();
  FlowSessionStore& sessionStore = app->sessionStore();
  SessionPersister& session = app->session();
  PilePresenterStandIn& bar = static_cast<PilePresenterStandIn&>(app->notif());
  DestinationModelStandIn& destinations = static_cast<DestinationModelStandIn&>(app->destinations());
  Feedback& feedback = app->feedback();
  EnvironmentModel* environment = &app->environment();
  FlowModelStandIn flow;
  FlowServices services;

 private:
  std::unique_ptr<AppUnderTest> launchForTheParts();
};

}  // namespace tavilune::app::testing
