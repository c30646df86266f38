// What the Flow controller and its parts (pasting, card actions, offers) are
// given: the services they stand on, every member required.
#pragma once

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
  PasteFlowStore& store;
  // Shared with its watch queue; the parts keep it only weakly.
  ClipboardMonitor& monitor;
  SettingsStore& settingsStore;
  PasteDelivering& delivery;
  PasteboardWriter& writer;
  SessionPersister& session;
  EntryThumbnails& thumbnails;
  EnvironmentModel& environment;
  DestinationModel& destinations;
  Feedback& feedback;
  FloatingBar& bar;
  SystemProbe probe{};
  platform::Executor& executor;
  platform::Workspace& workspace;
  platform::Application& application;
  kit::Journal& journal;
};

}  // namespace tavilune::app
