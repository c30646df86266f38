// What the file checks before a hand-over may learn of a file: its status
// without following a final link, whether opening and reading it is refused,
// and the per-user temporary folder. Errors are the system's error numbers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tavilune::platform {

struct FileStatus {
  enum class Kind { Regular, Folder, SymbolicLink, Other };
  Kind kind = Kind::Regular;
  std::uint64_t device = 0;
  // A placeholder whose content is not on the disk.
  bool dataless = false;
};

class FileProbe {
 public:
  virtual ~FileProbe() = default;
  // The status of the path itself (a final symbolic link is not followed),
  // or the error number.
  virtual std::variant<FileStatus, int> status(std::string_view path) = 0;
  // A plain existence test, following links.
  virtual bool exists(std::string_view path) = 0;
  // Opens read-only, non-blocking, refusing a symbolic link anywhere in the
  // path, and reads one byte when asked; closes again. 0 or the error number.
  struct Opening {
    int openError = 0;
    int readError = 0;
  };
  virtual Opening open(std::string_view path, bool readOneByte) = 0;
  // The per-user temporary folder, when the system names one.
  virtual std::optional<std::string> userTemporaryFolder() = 0;
};

}  // namespace tavilune::platform
