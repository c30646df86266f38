// The stand-in proposes nothing and finishes at once.
#include "app/Features/paste_what_fits_standin.h"

namespace tavilune::app {
namespace {

platform::Task<> finished() {
  co_return;
}

}  // namespace

platform::Task<> PasteWhatFitsStandIn::run(std::string source) {
  calls.add("run", source);
  return finished();
}

}  // namespace tavilune::app
