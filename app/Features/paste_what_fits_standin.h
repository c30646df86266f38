// A recording stand-in for Paste What Fits until the real one comes.
#pragma once

#include "app/Features/paste_what_fits.h"
#include "app/Support/call_log.h"

namespace tavilune::app {

class PasteWhatFitsStandIn : public PasteWhatFits {
 public:
  platform::Task<> run(std::string source) override;

  CallLog calls;
};

}  // namespace tavilune::app
