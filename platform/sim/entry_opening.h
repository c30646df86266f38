// Opening a path as it stands, for every file the application reads or whose
// mode it changes: a link is never followed and a pipe or device never waits,
// and what was opened is told before anything is read or changed through it.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <system_error>
#include <variant>

namespace tavilune::platform::sim {

// An open descriptor with what it refers to; closed when dropped.
class OpenedEntry {
 public:
  OpenedEntry(int fd, struct stat status) : fd_(fd), status_(status) {}
  OpenedEntry(OpenedEntry&& other) noexcept : fd_(other.fd_), status_(other.status_) { other.fd_ = -1; }
  OpenedEntry& operator=(OpenedEntry&&) = delete;
  OpenedEntry(const OpenedEntry&) = delete;
  ~OpenedEntry();

  int fd() const { return fd_; }
  bool isRegularFile() const { return S_ISREG(status_.st_mode); }
  bool isFolder() const { return S_ISDIR(status_.st_mode); }
  std::uintmax_t size() const { return static_cast<std::uintmax_t>(status_.st_size); }

 private:
  int fd_;
  struct stat status_;
};

// Opens `path` for reading without following a link in its last place
// (ELOOP) and without waiting on a pipe or device.
std::variant<OpenedEntry, std::error_code> openEntry(const std::filesystem::path& path);

}  // namespace tavilune::platform::sim
