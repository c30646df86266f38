// Pictures of the simulated screen with Tavilune's windows on it, written
// to their files.
#include "app/Scenario/screen_runner.h"

#include "app/Scenario/picture_file.h"

namespace tavilune::app::scenario {
namespace {

// The words complete "a picture of …" in a mismatch.
const char* named(SaveScreenPicture::Of of) {
  switch (of) {
    case SaveScreenPicture::Of::screen: return "the screen";
    case SaveScreenPicture::Of::bar: return "the bar";
    case SaveScreenPicture::Of::pile: return "the open pile";
  }
  return "the screen";
}

}  // namespace

ScreenRunner::ScreenRunner(const RunnerNeeds& needs) : StepRunnerBase(needs) {}

Outcome ScreenRunner::picture(const SaveScreenPicture& picture) {
  // Settled first, so that keys still in flight and work due now have landed before the screen is
  // drawn.
  settle();
  auto taken = application_.screenPicture(picture.of);
  // Text in place of bytes says why there is no picture, and becomes what was found: expected "a
  // picture of the bar", found "no bar shown".
  if (const auto* instead = std::get_if<std::string>(&taken)) {
    return Mismatch{std::string("a picture of ") + named(picture.of), *instead};
  }
  return savePng(std::get<std::vector<uint8_t>>(taken), picture.file, pictures_);
}

}  // namespace tavilune::app::scenario
