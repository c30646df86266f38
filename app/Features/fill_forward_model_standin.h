// A settable, recording stand-in for Fill Forward until the real one comes.
#pragma once

#include "app/Features/fill_forward_model.h"
#include "app/Support/call_log.h"
#include "base/check.h"

namespace tavilune::app {

class FillForwardModelStandIn : public FillForwardModel {
 public:
  void open(const std::string& source) override { calls.add("open", source); }
  void pileClosed() override { calls.add("pileClosed"); }
  void connect(Connections given) override {
    TAVILUNE_CHECK(given.refuse && given.openPile && given.closePile &&
                   given.onRunChanged);
    connections.emplace(std::move(given));
  }

  CallLog calls;
  std::optional<Connections> connections;
};

}  // namespace tavilune::app
