// The Next command: moves the Flow on by one copy. With Accessibility it
// pastes the next copy through the Flow controller's own Paste Next. Without
// it, it puts the next copy on the clipboard for the person to paste, and
// takes that copy as used only when the next press finds it still there.
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "app/Features/next_command.h"
#include "core/item/representation.h"
#include "kit/Paste/paste_transaction.h"
#include "platform/published.h"

namespace tavilune::app {

class NextCommandRunner final : public NextCommand {
 public:
  using Representations = std::vector<core::Representation>;

  // Every member required.
  struct Hooks {
    // The general pasteboard's change count now, read under the pasteboard
    // lock within its limit; -1 when the lock stayed busy.
    std::function<int64_t()> changeCount;
    // Writes a payload to the general pasteboard with a plain form.
    std::function<kit::PasteTransaction::Written(const Representations&)> write;
    // The first file of a payload that no longer exists, if any.
    std::function<std::optional<std::string>(const Representations&)> missingFile;
  };

  NextCommandRunner(FlowServices& services, FlowModel& flow, Hooks hooks);
  NextCommandRunner(const NextCommandRunner&) = delete;
  NextCommandRunner& operator=(const NextCommandRunner&) = delete;

  // `source` names who asked: "hotkey", "menu", "notif", "find".
  void run(const std::string& source) override;
  void forget() override;
  std::optional<std::string> handedID() const override;
  const platform::Published<kit::CopyNext>& state() const override { return state_; }

 private:
  void handOverOrMoveOn();
  void handOver();
  void consume(const std::string& id);
  std::vector<std::string> waiting() const;
  bool tierCopiesOnly() const;
  void present(const Notice& notice);
  int64_t pending() const;

  FlowServices& services_;
  FlowModel& flow_;
  Hooks hooks_;
  platform::Published<kit::CopyNext> state_{};
  platform::Subscription flowWatch_;
};

}  // namespace tavilune::app
