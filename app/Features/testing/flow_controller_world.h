// The Flow controller on the stepped simulated desktop, over the real Flow
// store, settings, session, feedback, thumbnails, environment, clipboard
// monitor and pasteboard writer, with recording stand-ins for the bar and
// Destination Mode and a Tab-after-paste model whose senses a test sets.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/destination_model_standin.h"
#include "app/Features/entry_thumbnails.h"
#include "app/Features/environment_model.h"
#include "app/Features/feedback.h"
#include "app/Features/flow_controller.h"
#include "app/Features/session_persister.h"
#include "app/Interface/pile_presenter_standin.h"
#include "app/Services/flow_session_store.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/permission_manager.h"
#include "app/Services/settings_store.h"
#include "app/Services/testing/paste_world.h"
#include "app/Services/then_tab_model.h"

namespace tavilune::app::testing {

struct FlowControllerWorld : PasteWorld {
  // `settings` are stored before the settings store loads them.
  explicit FlowControllerWorld(std::optional<AppSettings> settings = std::nullopt);

  // The person copies a text in another application; the monitor reads it.
  void copy(const std::string& text);
  // Events of that kind journalled so far, each as its fields.
  std::vector<kit::Journal::Fields> fields(std::string_view kind) const;
  // Every journalled kind, in order.
  std::vector<std::string> kinds() const;
  std::string clipboardText();
  // Pastes the next copy as ⌘V does: prepared, written, committed, reported;
  // none when nothing was pasted.
  std::optional<core::FlowOutcomeKind> pasteNext();

  FocusedElement focused{desktop.accessibility(), desktop.clock(), desktop.workspace(), budget};
  PermissionManager permissions{desktop.workspace()};
  std::unique_ptr<SettingsStore> settingsStore;
  std::unique_ptr<PasteFlowStore> store;
  std::unique_ptr<FlowSessionStore> sessionStore;
  std::unique_ptr<SessionPersister> session;
  std::unique_ptr<EntryThumbnails> thumbnails;
  PilePresenterStandIn bar;
  std::unique_ptr<Feedback> feedback;
  std::unique_ptr<EnvironmentModel> environment;
  DestinationModelStandIn destinations;
  std::unique_ptr<ThenTabModel> thenTab;
  bool tabAfterPaste = false;
  // Whether copies that read as items or records get an offer.
  bool makesProposals = true;
  std::optional<std::string> front = "com.example.mail";
  std::optional<std::string> focusedRole = "AXTextArea";
  std::unique_ptr<FlowController> flow;
};

}  // namespace tavilune::app::testing
