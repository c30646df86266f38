// What the application shell uses of the Next command.
#pragma once

#include <optional>
#include <string>

#include "kit/Environment/copy_next.h"
#include "platform/published.h"

namespace tavilune::app {

class NextCommand {
 public:
  virtual ~NextCommand() = default;

  // Puts the next copy on the clipboard in the tier without Accessibility,
  // otherwise pastes it; `source` is journalled ("menu", "hotkey").
  virtual void run(const std::string& source) = 0;
  // Clears the hand-over; called on every tier change.
  virtual void forget() = 0;
  // The copy handed over to the clipboard, if any.
  virtual std::optional<std::string> handedID() const = 0;
  // The hand-over to the clipboard in the tier without Accessibility.
  virtual const platform::Published<kit::CopyNext>& state() const = 0;
};

}  // namespace tavilune::app
