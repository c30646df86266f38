// What the Flow controller and its parts (pasting, card actions, offers) are
// given: the services they stand on, every member required.
#pragma once

#include <memory>

#include "app/Features/destination_model.h"
#include "app/Features/entry_thumbnails.h"
#include "app/Features/feedback.h"
#include "app/Features/environment_model.h"
#include "app/Features/floating_bar.h"
#include "app/Features/session_persister.h"
#include "app/Features/system_probe.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/paste_delivery.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/pasteboard_writer.h"
#include "app/Services/settings_store.h"
#include "kit/Diagnostics/journal.h"
#include "platform/application.h"
#include "platform/executor.h"
#include "platform/workspace.h"

namespace tavilune::app {

struct FlowServices {
  PasteFlowStore* store = nullptr;
  std::shared_ptr<ClipboardMonitor> monitor;
  SettingsStore* settingsStore = nullptr;
  PasteDelivering* delivery = nullptr;
  PasteboardWriter* writer = nullptr;
  SessionPersister* session = nullptr;
  EntryThumbnails* thumbnails = nullptr;
  EnvironmentModel* environment = nullptr;
  DestinationModel* destinations = nullptr;
  Feedback* feedback = nullptr;
  FloatingBar* bar = nullptr;
  SystemProbe probe{};
  platform::Executor* executor = nullptr;
  platform::Workspace* workspace = nullptr;
  platform::Application* application = nullptr;
  kit::Journal* journal = nullptr;

  // Stops the process when a member is missing.
  void check() const;
};

}  // namespace tavilune::app
