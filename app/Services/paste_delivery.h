// The application's paste delivery: write the prepared payload, check the
// pasteboard still holds our write, post the synthetic Command-V; run through
// the paste transactor, one delivery after another.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/Services/clipboard_monitor.h"
#include "app/Services/paste_form.h"
#include "app/Services/paste_keystroke.h"
#include "app/Services/pasteboard_writer.h"
#include "kit/Paste/paste_transactor.h"

namespace tavilune::app {

class PasteDelivering {
 public:
  using Outcome = kit::PasteTransaction::Outcome;
  using Payload = std::optional<std::vector<core::Representation>>;
  virtual ~PasteDelivering() = default;
  // Main thread; `done` gets the outcome once the delivery ran. `settle` is
  // the write's: `done` when the caller settled the clipboard monitor already.
  virtual void deliver(std::string via, std::function<bool()> isTargetReady,
                       std::function<Payload()> payload, std::function<PasteForm()> form,
                       PasteboardWriter::Settle settle, std::function<void()> didSend,
                       std::function<void(Outcome)> done) = 0;
  void deliver(std::string via, std::function<bool()> isTargetReady,
               std::function<Payload()> payload, std::function<void()> didSend,
               std::function<void(Outcome)> done) {
    deliver(std::move(via), std::move(isTargetReady), std::move(payload),
            [] { return PasteForm{}; }, PasteboardWriter::Settle::first, std::move(didSend),
            std::move(done));
  }
};

class PasteDelivery final : public PasteDelivering {
 public:
  struct Needs {
    ClipboardMonitor& monitor;
    PasteboardWriter& writer;
    PasteKeystroke& keystroke;
    kit::PasteboardAccess& access;
    platform::Pasteboard& pasteboard;
    kit::PasteTransactor& transactor;
  };
  explicit PasteDelivery(Needs needs);

  using PasteDelivering::deliver;
  void deliver(std::string via, std::function<bool()> isTargetReady,
               std::function<Payload()> payload, std::function<PasteForm()> form,
               PasteboardWriter::Settle settle, std::function<void()> didSend,
               std::function<void(Outcome)> done) override;

 private:
  ClipboardMonitor& monitor_;
  PasteboardWriter& writer_;
  PasteKeystroke& keystroke_;
  kit::PasteboardAccess& access_;
  platform::Pasteboard& pasteboard_;
  kit::PasteTransactor& transactor_;
};

}  // namespace tavilune::app
