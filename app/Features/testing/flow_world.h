// The services the Flow controller's parts stand on, real where they can be
// (the Flow store, the paste delivery and its transactor, the feedback, the
// environment), over a stepped simulated desktop with a text application in
// front; the Flow model, the bar and Destination Mode are recording stand-ins.
#pragma once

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
  // The name of the text application in front, and its one field.
  static constexpr std::string_view editor = "Notes";
  static constexpr std::string_view field = "Body";

  FlowWorld();

  // The person copies `text` into the Flow.
  std::string copy(const std::string& text);
  // The person's ⌘V takes the next copy, as the paste coordinator commits it.
  void personPastes();
  // What the editor's field holds.
  std::string pasted() const;
  // The notices kept in the command slot and said on the bar, in order.
  std::optional<Notice> commandNotice() const;
  std::vector<std::string> barTitles() const;
  std::vector<std::string> waitingTexts() const;
  // Runs the queues while virtual time passes.
  void pass(platform::Nanoseconds time) { paste.desktop.advance(time); }

  PasteWorld paste;
  platform::sim::Desktop& desktop = paste.desktop;
  SettingsStore settings{{.defaults = &desktop.defaults()}};
  PasteFlowStore store{{.engineSettings = settings.asEngineSettings(), .clock = &desktop.clock()}};
  FlowSessionStore sessionStore{{.engine = store.sharedEngine(),
                                 .fileName = "flow-session.bin",
                                 .files = &desktop.files(),
                                 .executor = &desktop.executor(),
                                 .localNotifications = &desktop.localNotifications()}};
  SessionPersister session{
      {.sessionStore = &sessionStore, .settingsStore = &settings, .executor = &desktop.executor()}};
  EntryThumbnails thumbnails{
      {.representations =
           [this](const std::string& id) { return store.engine().entry_representations(id); },
       .images = &desktop.imageSource(),
       .types = &desktop.uniformTypes(),
       .icons = &desktop.icons(),
       .files = &desktop.fileProbe()}};
  PilePresenterStandIn bar;
  Feedback feedback{
      {.say = [this](const kit::NotifNotice& n, int64_t p, int64_t m) { bar.say(n, p, m); }}};
  PermissionManager permissions{desktop.workspace()};
  FocusedElement focused{desktop.accessibility(), desktop.clock(), desktop.workspace(),
                         paste.budget};
  SystemProbe probe = SystemProbe::live(desktop.system(), desktop.workspace(), focused, nullptr);
  std::unique_ptr<EnvironmentModel> environment;
  DestinationModelStandIn destinations;
  FlowModelStandIn flow;
  FlowServices services;
};

}  // namespace tavilune::app::testing
