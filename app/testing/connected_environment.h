// The environment model over the stepped simulated desktop, connected to
// nothing: for tests of the models that read the permission tier.
#pragma once

#include <memory>

#include "app/Features/environment_model.h"
#include "app/Features/focused_element.h"
#include "app/Services/paste_flow_store.h"
#include "app/Services/permission_manager.h"
#include "platform/sim/desktop.h"

namespace tavilune::app::testing {

// The caller owns the returned model, which is already connected and can be used at once.
inline std::unique_ptr<EnvironmentModel> connectedEnvironment(platform::sim::Desktop& desktop,
                                                              const PasteFlowStore& store,
                                                              const FocusedElement& focused,
                                                              PermissionManager& permissions,
                                                              kit::Journal& journal) {
  // The two store functions capture `store` by reference and ask it again at each call, so a test
  // can switch the flow on or add copies later and the model sees it. The store must therefore
  // outlive the model. Keyboard notices are dropped.
  auto environment = std::make_unique<EnvironmentModel>(EnvironmentModel::Needs{
      .store = {.isEnabled = [&store] { return store.isOn(); },
                .pending = [&store] { return static_cast<int64_t>(store.statusView().pending); }},
      .keyboardNotice = [](std::optional<EnvironmentModel::Blocker>) {},
      .probe = SystemProbe::live(desktop.system(), desktop.workspace(), focused, nullptr),
      .executor = desktop.executor(),
      .workspace = desktop.workspace(),
      .system = desktop.system(),
      .permissions = permissions,
      .journal = journal});
  // Each callback does nothing, so a lost permission or a changed tier reaches no other part; a
  // test reads the outcome from the model itself.
  environment->connect({.onPermissionsLost = [] {},
                        .onTierChange = [](kit::Tier, kit::Tier) {},
                        .keysAnnounceCopies = [](bool) {}});
  return environment;
}

}  // namespace tavilune::app::testing
