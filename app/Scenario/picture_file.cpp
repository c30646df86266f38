// Writing a step's picture to its file.
#include "app/Scenario/picture_file.h"

#include <fstream>

namespace tavilune::app::scenario {

Outcome savePng(const std::vector<uint8_t>& bytes, const std::string& file, const std::filesystem::path& folder) {
  const std::filesystem::path named(file);
  // An absolute file name is used as it stands, whatever the folder.
  std::ofstream out(named.is_relative() && !folder.empty() ? folder / named : named, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A failed open leaves the stream failed and the write does nothing, so this also catches a
  // folder that does not exist.
  if (!out) return Mismatch{"a picture written to \"" + file + "\"", "the file could not be written"};
  return std::nullopt;
}

}  // namespace tavilune::app::scenario
