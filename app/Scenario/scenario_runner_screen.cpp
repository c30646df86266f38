// Pictures of the simulated screen with Tavilune's windows on it, and
// writing a picture to its file.
#include <fstream>

#include "app/Scenario/scenario_runner.h"

namespace tavilune::app::scenario {
namespace {

// Takes a picture of the screen, the bar or the open pile from the application and writes its
// bytes to a file. Either half can fail, and both report it as a mismatch that the step returns.
const char* named(SaveScreenPicture::Of of) {
  switch (of) {
    case SaveScreenPicture::Of::screen: return "the screen";
    case SaveScreenPicture::Of::bar: return "the bar";
    case SaveScreenPicture::Of::pile: return "the open pile";
  }
  return "the screen";
}

}  // namespace

ScenarioRunner::Outcome ScenarioRunner::screenPicture(const SaveScreenPicture& picture) {
  // Work still pending is finished first, so the picture shows the state the earlier steps led to.
  settle();
  auto taken = application_.screenPicture(picture.of);
  // A string in place of bytes is the application's account of why there is no picture; it becomes
  // the found half.
  if (const auto* instead = std::get_if<std::string>(&taken)) {
    return Mismatch{std::string("a picture of ") + named(picture.of), *instead};
  }
  return savePng(std::get<std::vector<uint8_t>>(taken), picture.file);
}

ScenarioRunner::Outcome ScenarioRunner::savePng(const std::vector<uint8_t>& bytes, const std::string& file) {
  std::ofstream out(file, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // One test after the write covers a file that did not open as well, because the stream stays
  // failed.
  if (!out) return Mismatch{"a picture written to \"" + file + "\"", "the file could not be written"};
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
