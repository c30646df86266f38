/*
 * Answers questions about files from a table that put and remove maintain, without touching a
 * disk. Status, existence and opening first resolve the path they are given and then look it up
 * under lock_, which also guards the counters and the temporary folder.
 */
#include "platform/sim/file_probe.h"

#include <cerrno>
#include <utility>

namespace tavilune::platform::sim {

// A reference that yields no path is kept as given and looked up like an ordinary one. Callers do
// this before taking lock_, so the resolver runs outside it.
std::string FileProbe::resolved(std::string_view path) const {
  if (references_ && platform::isFileReference(path)) {
    FileReferenceAnswer answer = references_->resolveFileReference(path);
    if (auto* found = std::get_if<file_reference::Path>(&answer)) return std::move(found->path);
  }
  return std::string(path);
}

std::variant<FileStatus, int> FileProbe::status(std::string_view asked) {
  const std::string path = resolved(asked);
  // A copy, so that the wait below runs without lock_: other calls go on meanwhile, and a put or
  // remove during the wait does not change this answer.
  std::optional<Entry> entry;
  {
    std::lock_guard guard(lock_);
    ++statusCalls_;
    if (auto found = entries_.find(path); found != entries_.end()) entry = found->second;
  }
  if (entry && entry->statusTakes > Nanoseconds::zero()) {
    auto room = std::make_shared<WaitRoom>();
    std::unique_lock held(room->lock);
    // The condition never holds, so only the clock can end the wait.
    clock_.waitUntil(room, held, clock_.uptime() + entry->statusTakes, [] { return false; });
  }
  if (!entry) return ENOENT;
  if (entry->statusError != 0) return entry->statusError;
  return entry->status;
}

// Neither counted as a status call nor delayed by statusTakes; an entry with a status error is
// reported as not existing.
bool FileProbe::exists(std::string_view asked) {
  const std::string path = resolved(asked);
  std::lock_guard guard(lock_);
  auto found = entries_.find(path);
  return found != entries_.end() && found->second.statusError == 0;
}

FileProbe::Opening FileProbe::open(std::string_view asked, bool readOneByte) {
  const std::string resolvedPath = resolved(asked);
  const std::string_view path = resolvedPath;
  std::lock_guard guard(lock_);
  ++openings_;
  // A symbolic link anywhere in the path refuses the opening.
  for (auto slash = path.find('/', 1); ; slash = path.find('/', slash + 1)) {
    // For /a/b/c this tries /a, /a/b and then the whole path, as substr with npos takes
    // everything. The search starts at 1 to pass over the root slash.
    auto prefix = path.substr(0, slash);
    if (auto found = entries_.find(prefix); found != entries_.end() &&
        found->second.status.kind == FileStatus::Kind::SymbolicLink) {
      return {.openError = ELOOP, .readError = 0};
    }
    if (slash == std::string_view::npos) break;
  }
  auto found = entries_.find(path);
  if (found == entries_.end()) return {.openError = ENOENT, .readError = 0};
  if (found->second.openError != 0) return {.openError = found->second.openError, .readError = 0};
  const bool isFile = found->second.status.kind == FileStatus::Kind::Regular;
  // A read error shows only when a byte was asked for and the entry is a regular file; a folder
  // opens with none.
  return {.openError = 0, .readError = readOneByte && isFile ? found->second.readError : 0};
}

std::optional<std::string> FileProbe::userTemporaryFolder() {
  std::lock_guard guard(lock_);
  return temporary_;
}

void FileProbe::put(std::string path, Entry entry) {
  std::lock_guard guard(lock_);
  entries_.insert_or_assign(std::move(path), entry);
}

void FileProbe::remove(const std::string& path) {
  std::lock_guard guard(lock_);
  entries_.erase(path);
}

void FileProbe::setUserTemporaryFolder(std::optional<std::string> folder) {
  std::lock_guard guard(lock_);
  temporary_ = std::move(folder);
}

int FileProbe::statusCalls() const {
  std::lock_guard guard(lock_);
  return statusCalls_;
}

int FileProbe::openings() const {
  std::lock_guard guard(lock_);
  return openings_;
}

}  // namespace tavilune::platform::sim
