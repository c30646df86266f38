// A settable, recording stand-in for the Next command until the real one comes.
#pragma once

#include "app/Features/next_command.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class NextCommandStandIn : public NextCommand {
 public:
  void run(const std::string& source) override { calls.add("run", source); }
  void forget() override;
  std::optional<std::string> handedID() const override;
  const platform::Published<kit::CopyNext>& state() const override { return published; }

  CallLog calls;
  std::optional<std::string> handed{};
  platform::Published<kit::CopyNext> published{};
};

}  // namespace tavilune::app
