#include "platform/sim/entry_opening.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace tavilune::platform::sim {

OpenedEntry::~OpenedEntry() {
  if (fd_ >= 0) ::close(fd_);
}

std::variant<OpenedEntry, std::error_code> openEntry(const std::filesystem::path& path) {
  // Non-blocking: a named pipe with no writer would hold the open for ever.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::error_code(errno, std::generic_category());
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const std::error_code error(errno, std::generic_category());
    ::close(fd);
    return error;
  }
  return OpenedEntry(fd, status);
}

}  // namespace tavilune::platform::sim
