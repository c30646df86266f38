// Files of the application: the application-support folder, folders, atomic
// writes with a mode, reads and removal. Errors are the system's own codes.
#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>
#include <variant>

namespace tavilune::platform {

// Held while it lives: an exclusive lock on a file, released when dropped.
class FileLock {
 public:
  virtual ~FileLock() = default;
};

class Files {
 public:
  // The system's defaults, before the process's file-creation mask.
  static constexpr unsigned defaultFolderMode = 0777;
  static constexpr unsigned defaultFileMode = 0644;

  virtual ~Files() = default;

  // The current user's application-support folder.
  virtual std::filesystem::path applicationSupport() const = 0;

  // Makes `folder` and every missing folder above it with `mode`; a folder
  // that already exists is no error.
  virtual std::error_code createFolders(const std::filesystem::path& folder, unsigned mode) = 0;

  // Writes through a temporary file beside the target, created with exactly
  // `mode`, then renamed over it: a reader never sees half a file, and a
  // failure leaves an earlier file as it was.
  virtual std::error_code writeAtomically(const std::filesystem::path& file, std::string_view bytes,
                                          unsigned mode) = 0;
  // Removes every temporary that an atomic write of `file` left beside it
  // when the process ended before its rename; a folder that is not there
  // holds none.
  virtual std::error_code removeLeftoverTemporaries(const std::filesystem::path& file) = 0;

  // The whole of a regular file of at most `largest` bytes. A link in the
  // file's place is not followed (ELOOP), a pipe, device or folder is not read
  // (EINVAL, EISDIR) and never waited on, and a larger file is refused (EFBIG).
  virtual std::variant<std::string, std::error_code> read(const std::filesystem::path& file,
                                                          std::uintmax_t largest) = 0;
  std::variant<std::string, std::error_code> read(const std::filesystem::path& file) {
    return read(file, std::numeric_limits<std::uintmax_t>::max());
  }
  virtual std::error_code remove(const std::filesystem::path& file) = 0;
  virtual bool exists(const std::filesystem::path& path) = 0;

  // Renames `from` to `to`, replacing a file already there.
  virtual std::error_code rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
  // Changes the mode of the file or folder itself: a link in its place is
  // refused (ELOOP), never followed to what it names.
  virtual std::error_code changeMode(const std::filesystem::path& path, unsigned mode) = 0;
  // The permission bits of a file or folder.
  virtual std::variant<unsigned, std::error_code> mode(const std::filesystem::path& path) = 0;

  // Takes the file's exclusive lock at once (creating the file with `mode`),
  // or fails when another holder has it; it is never waited for.
  virtual std::variant<std::unique_ptr<FileLock>, std::error_code> lockExclusively(
      const std::filesystem::path& file, unsigned mode) = 0;
};

}  // namespace tavilune::platform
