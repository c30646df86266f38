// Real files under the simulation's root, through plain POSIX calls so that
// modes and renames behave as the application relies on.
#include "platform/sim/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <string>

#include "platform/sim/entry_opening.h"

namespace tavilune::platform::sim {

namespace {

// A temporary is named after its target: "<file>.tmp-<process>-<number>".
constexpr std::string_view temporaryInfix = ".tmp-";

// Reads `errno`, so it has to be called right after the failing call, before a `close` or `unlink`
// can overwrite the value.
std::error_code lastError() {
  return {errno, std::generic_category()};
}

// One `write` may take fewer bytes than offered, so what it took is dropped from the front and the
// rest offered again: of 10 bytes with 4 taken, the next pass offers 6. Empty text succeeds
// without a call.
std::error_code writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t wrote = ::write(fd, bytes.data(), bytes.size());
    if (wrote < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    bytes.remove_prefix(static_cast<size_t>(wrote));
  }
  return {};
}

}  // namespace

Files::Files(std::filesystem::path root) : root_(std::move(root)) {}

std::filesystem::path Files::applicationSupport() const {
  return root_ / "Library" / "Application Support";
}

// Failures queue up behind those already waiting for the same operation and come out in that
// order. A `times` of zero or less queues nothing.
void Files::failNext(Operation operation, std::error_code error, int times) {
  std::lock_guard guard(lock_);
  for (int i = 0; i < times; ++i) failures_[operation].push_back(error);
}

// Takes the oldest queued failure out, so each one is spent on a single call. Callers ask before
// they touch the disk, except for the rename inside `writeAtomically`.
std::optional<std::error_code> Files::injected(Operation operation) {
  std::lock_guard guard(lock_);
  auto& queued = failures_[operation];
  if (queued.empty()) return std::nullopt;
  const std::error_code error = queued.front();
  queued.erase(queued.begin());
  return error;
}

// Makes the path part by part: for "a/b" first "a", then "a/b". `mode`, less the bits of the
// creation mask, goes only to folders made here; existing ones keep theirs. A failure midway
// leaves the folders already made.
std::error_code Files::createFolders(const std::filesystem::path& folder, unsigned mode) {
  if (auto error = injected(Operation::createFolder)) return *error;
  std::filesystem::path built;
  for (const auto& part : folder) {
    built /= part;
    if (::mkdir(built.c_str(), static_cast<mode_t>(mode)) == 0) continue;
    if (errno != EEXIST) return lastError();
    // EEXIST says only that something stands there. `stat` follows links, so a link to a folder
    // counts as a folder.
    struct stat status {};
    if (::stat(built.c_str(), &status) != 0) return lastError();
    if (!S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  }
  return {};
}

// Fills a temporary in the target's own folder and renames it over the target, so a reader finds
// the old bytes or all the new ones. The same folder matters because a rename cannot cross file
// systems.
std::error_code Files::writeAtomically(const std::filesystem::path& file, std::string_view bytes,
                                       unsigned mode) {
  if (auto error = injected(Operation::write)) return *error;
  // Shared by all instances in the process, so two writes to one file get different names; the
  // process id separates processes. The first write of "data" in process 812 uses
  // "data.tmp-812-0".
  static std::atomic<uint64_t> counter{0};
  std::filesystem::path temporary = file;
  temporary += std::string(temporaryInfix) + std::to_string(::getpid()) + "-" +
               std::to_string(counter++);

  // O_EXCL refuses a name that is already taken. The early return below skips the `unlink`, as
  // that entry is not this call's own.
  const int fd =
      ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return lastError();
  // The creation mask may have taken bits away; the file gets exactly its mode.
  std::error_code error;
  if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) error = lastError();
  if (!error) error = writeAll(fd, bytes);
  // The bytes are synced before the rename, or a crash could leave the new name on unfinished
  // content.
  if (!error && ::fsync(fd) != 0) error = lastError();
  // Closes even after a failure, to free the descriptor, but an earlier error is the one reported.
  if (::close(fd) != 0 && !error) error = lastError();
  if (!error) {
    // Asked only once the temporary is complete, so a write that failed earlier leaves a queued
    // rename failure for the next call.
    if (auto injectedRename = injected(Operation::rename)) {
      error = *injectedRename;
    } else if (::rename(temporary.c_str(), file.c_str()) != 0) {
      error = lastError();
    }
  }
  if (error) ::unlink(temporary.c_str());
  return error;
}

// Matches by prefix, whatever the process or number: for "data" it takes "data.tmp-812-0" but not
// "data2.tmp-812-0". It must not run during a write of the same file, whose temporary would match
// too.
std::error_code Files::removeLeftoverTemporaries(const std::filesystem::path& file) {
  if (auto error = injected(Operation::remove)) return *error;
  const std::string prefix = file.filename().string() + std::string(temporaryInfix);
  std::error_code error;
  std::filesystem::directory_iterator entries(file.parent_path(), error);
  if (error == std::errc::no_such_file_or_directory) return {};
  if (error) return error;
  std::error_code first;
  for (; entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string name = entries->path().filename().string();
    if (!name.starts_with(prefix)) continue;
    // One stubborn entry does not stop the sweep; the first failure is kept for the end.
    if (::unlink(entries->path().c_str()) != 0 && !first) first = lastError();
  }
  return error ? error : first;
}

std::variant<std::string, std::error_code> Files::read(const std::filesystem::path& file,
                                                      std::uintmax_t largest) {
  if (auto error = injected(Operation::read)) return *error;
  auto opened = openEntry(file);
  if (const auto* error = std::get_if<std::error_code>(&opened)) return *error;
  const OpenedEntry& entry = std::get<OpenedEntry>(opened);
  if (entry.isFolder()) return std::make_error_code(std::errc::is_a_directory);
  if (!entry.isRegularFile()) return std::make_error_code(std::errc::invalid_argument);
  // `largest` is inclusive, and the check comes before memory is set aside for the file.
  if (entry.size() > largest) return std::make_error_code(std::errc::file_too_large);
  // Read straight into a text of the file's size: a large file is held once,
  // never grown through copies of itself.
  std::string bytes(static_cast<size_t>(entry.size()), '\0');
  size_t filled = 0;
  char more[16384];
  while (true) {
    // Past the size it had: the end, or what the file grew by meanwhile.
    const bool room = filled < bytes.size();
    // For a file that grows from 10 to 12 bytes while being read, 10 go straight into `bytes`, 2
    // arrive through `more` and are appended, and the next read returns 0.
    const ssize_t got = room ? ::read(entry.fd(), bytes.data() + filled, bytes.size() - filled)
                             : ::read(entry.fd(), more, sizeof more);
    if (got < 0) {
      if (errno == EINTR) continue;
      return lastError();
    }
    if (got == 0) break;
    if (!room) bytes.append(more, static_cast<size_t>(got));
    filled += static_cast<size_t>(got);
    // Growth counts against the bound as well.
    if (filled > largest) return std::make_error_code(std::errc::file_too_large);
  }
  // Cuts off the zero fill when the file turned out shorter than its first size.
  bytes.resize(filled);
  return bytes;
}

std::error_code Files::remove(const std::filesystem::path& file) {
  if (auto error = injected(Operation::remove)) return *error;
  if (::unlink(file.c_str()) != 0) return lastError();
  return {};
}

std::error_code Files::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (auto error = injected(Operation::rename)) return *error;
  if (::rename(from.c_str(), to.c_str()) != 0) return lastError();
  return {};
}

std::error_code Files::changeMode(const std::filesystem::path& path, unsigned mode) {
  if (auto error = injected(Operation::changeMode)) return *error;
  // Through the descriptor of what stands at the path, so a link is refused
  // rather than followed to a file elsewhere.
  auto opened = openEntry(path);
  if (const auto* error = std::get_if<std::error_code>(&opened)) return *error;
  if (::fchmod(std::get<OpenedEntry>(opened).fd(), static_cast<mode_t>(mode)) != 0) return lastError();
  return {};
}

// Follows links, unlike `changeMode`. The mask drops the file type: 0100644 becomes 0644.
std::variant<unsigned, std::error_code> Files::mode(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return lastError();
  return static_cast<unsigned>(status.st_mode & 07777);
}

namespace {

class DescriptorLock final : public FileLock {
 public:
  explicit DescriptorLock(int fd) : fd_(fd) {}
  ~DescriptorLock() override { ::close(fd_); }  // closing releases the lock

 private:
  int fd_;
};

}  // namespace

// Never waits: a lock held elsewhere is an error at once. The file is created if missing, and
// `mode` matters only then. O_CLOEXEC keeps a program started meanwhile from inheriting the
// descriptor and holding the lock on.
std::variant<std::unique_ptr<FileLock>, std::error_code> Files::lockExclusively(
    const std::filesystem::path& file, unsigned mode) {
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, static_cast<mode_t>(mode));
  if (fd < 0) return lastError();
  // Each open is its own holder, so two holders in one process exclude each other too.
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    // Saved before `close`, which may change `errno`.
    const auto error = lastError();
    ::close(fd);
    return error;
  }
  return std::make_unique<DescriptorLock>(fd);
}

// A link whose target is missing counts as absent, and so does a path that cannot be looked up.
bool Files::exists(const std::filesystem::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0;
}

}  // namespace tavilune::platform::sim
