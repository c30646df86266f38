// Alerts and the open panel. Each shows as a sheet on a shown window of ours,
// answered when the sheet ends, or application-modal, answered before the
// call returns.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/view.h"

namespace tavilune::platform {

struct AlertButton {
  std::string title;
  bool destructive = false;
  friend bool operator==(const AlertButton&, const AlertButton&) = default;
};

struct Alert {
  std::string message;
  std::string informativeText{};
  // In order; the first is the default button.
  std::vector<AlertButton> buttons{};
  friend bool operator==(const Alert&, const Alert&) = default;

  // The response of the button at `index`.
  static constexpr int64_t firstButton = 1000;
  // An alert stopped without any button (Escape with no "Cancel" button).
  static constexpr int64_t stopped = -1000;
};

struct OpenPanelRequest {
  // Uniform type identifiers an item may have; empty allows every item.
  std::vector<std::string> allowedContentTypes{};
  bool allowsMultipleSelection = false;
  bool canChooseDirectories = false;
  // The folder it opens on.
  std::string directory{};
  std::string message{};
  // The default button's title.
  std::string prompt{};
  friend bool operator==(const OpenPanelRequest&, const OpenPanelRequest&) = default;
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  // A sheet on `sheetOn` when it is given and shown, else modal; `answer`
  // gets the pressed button's response, once.
  virtual void runAlert(const Alert& alert, TitledWindow* sheetOn, std::function<void(int64_t response)> answer) = 0;
  // `answer` gets the chosen item's path, or none when cancelled, once.
  virtual void runOpenPanel(const OpenPanelRequest& request, TitledWindow* sheetOn,
                            std::function<void(std::optional<std::string> path)> answer) = 0;
};

}  // namespace tavilune::platform
