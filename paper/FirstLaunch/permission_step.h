// The guide's first page, and the whole guide when it is reopened to check
// the permissions: a picture of where to act, where things stand, one row
// per permission (and Screen Recording when reopened), and the foot's
// buttons. Every control sends one intent; the page draws only its state.
#pragma once

#include <functional>
#include <string>
#include <variant>

#include "paper/Model/first_launch_intent.h"
#include "paper/Model/first_launch_state.h"
#include "ui/node.h"

namespace tavilune::paper {

using SendFirstLaunch = std::function<void(const FirstLaunchIntent&)>;

// Which picture stands above the permissions: a System Settings pane with
// the application's switch, or macOS's question about the pasteboard.
struct PanePicture {
  std::string pane;
  std::string summary;
  bool aimed = false;
  bool taviluneIsOn = false;
  friend bool operator==(const PanePicture&, const PanePicture&) = default;
};
struct QuestionPicture {
  friend bool operator==(QuestionPicture, QuestionPicture) = default;
};
using PermissionPicture = std::variant<PanePicture, QuestionPicture>;

// The one rule for that picture, by the three permissions.
PermissionPicture permissionPicture(const FirstLaunchState& state);
// The picture in its stage: 192 points high and centred for a pane, 214
// and top-leading for the question.
ui::Node PermissionStage(const FirstLaunchState& state);

struct PermissionStep {
  // How the application works without ⌘V, by whether it may paste.
  static std::string withoutLine(const FirstLaunchState& state);
  static std::string headline(const FirstLaunchState& state);
  static std::string lede(const FirstLaunchState& state);
  static std::string statusWord(const FirstLaunchState& state, PermissionKind kind);
  static std::string how(const FirstLaunchState& state, PermissionKind kind);

  static ui::Node of(const FirstLaunchState& state, SendFirstLaunch send);
};

}  // namespace tavilune::paper
