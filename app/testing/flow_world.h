// The services the Flow controller's parts stand on, real over the stepped
// simulated desktop (the Flow store, the feedback, the session file, the
// pasteboard writer, the environment), with the bar, Destination Mode and the
// Flow model as their recording stand-ins, for the tests of those parts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/Features/destination_model_standin.h"
#include "app/Features/entry_thumbnails.h"
#include "app/Features/environment_model.h"
#include "app/Features/feedback.h"
#include "app/Features/flow_model_standin.h"
#include "app/Features/flow_services.h"
#include "app/Features/focused_element.h"
#include "app/Features/session_persister.h"
#include "app/Interface/pile_presenter_standin.h"
#include "app/Services/flow_session_store.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/permission_manager.h"
#include "app/Services/settings_store.h"
#include "app/Services/testing/paste_world.h"

namespace tavilune::app::testing {

struct FlowWorld {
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
  // Journal events of this kind, in order.
  std::vector<kit::Journal::Event> events(std::string_view kind) const;
  // The kinds of every journal event, in order.
  std::vector<std::string> kinds() const;
  // The waiting copies' previews, in Flow order.
  std::vector<std::string> waiting() const;

  PasteWorld paste;
  platform::sim::Desktop& desktop = paste.desktop;
  kit::Journal& journal = paste.journal;
  SettingsStore settingsStore{{.defaults = desktop.defaults()}};
  PasteFlowStore store{{.engineSettings = settingsStore.asEngineSettings(), .clock = desktop.clock()}};
  FlowSessionStore sessionStore{{.engine = store.sharedEngine(),
                                 .fileName = std::string(FlowSessionStore::fileName),
                                 .files = desktop.files(),
                                 .executor = desktop.executor(),
                                 .localNotifications = desktop.localNotifications()}};
  SessionPersister session{
      {.sessionStore = sessionStore, .settingsStore = settingsStore, .executor = desktop.executor()}};
  PilePresenterStandIn bar;
  DestinationModelStandIn destinations;
  Feedback feedback{{.say = [this](const kit::NotifNotice& notice, int64_t pending,
                                   int64_t maxItems) { bar.say(notice, pending, maxItems); }}};
  PermissionManager permissions{desktop.workspace()};
  FocusedElement focused{desktop.accessibility(), desktop.clock(), desktop.workspace(), paste.budget};
  std::unique_ptr<EnvironmentModel> environment;
  EntryThumbnails thumbnails{{.representations =
                                  [this](const std::string& id) {
                                    return store.representationsOf(id);
                                  },
                              .images = desktop.imageSource(),
                              .types = desktop.uniformTypes(),
                              .icons = desktop.icons(),
                              .files = desktop.fileProbe(),
                              .executor = desktop.executor()}};
  FlowModelStandIn flow;
  FlowServices services{makeServices()};

 private:
  // Settles the settings, the monitor and the environment the services stand on.
  FlowServices makeServices();
};

}  // namespace tavilune::app::testing
