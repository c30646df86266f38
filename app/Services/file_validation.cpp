/*
 * Finds out whether the files named in a copy exist and can be reached, and what to call them in a
 * message. The missing-file and reachability checks go through one helper, which posts a job to
 * the probe queue and waits a limited time for it. A shared flag lets one such job be outstanding
 * at a time, and a check without an answer falls back to "not missing" or "unknown". Reachability
 * reads a file's status first and opens it just when the open rule permits; names come from the
 * address or the copied text, without the probe.
 */
#include "app/Services/file_validation.h"

#include <cerrno>
#include <chrono>

#include "base/check.h"
#include "core/item/representation.h"
#include "kit/Paste/file_open_rule.h"
#include "kit/Paste/file_url.h"
#include "platform/property_list.h"
#include "platform/semaphore.h"

namespace tavilune::app {

namespace {

constexpr std::string_view kFilenames = "NSFilenamesPboardType";


std::vector<std::size_t> fileIndices(const FileValidation::Representations& representations) {
  std::vector<std::size_t> out;
  for (std::size_t i = 0; i < representations.size(); ++i) {
    if (representations[i].type_identifier == core::kFileUrl) out.push_back(i);
  }
  return out;
}

}  // namespace

FileValidation::FileValidation(Needs needs)
    : probe_(needs.probe),
      clock_(needs.clock),
      budget_(needs.budget),
      post_(std::move(needs.postOnProbeQueue)) {
  TAVILUNE_CHECK(post_);
}

const std::vector<std::string>& FileValidation::quietFolders() {
  // The list is worked out at first use and then stays fixed, so calls from different threads see
  // one finished list. A temporary folder that was not found then is not asked for again.
  std::call_once(quietOnce_, [this] {
    quiet_.push_back("/private/tmp");
    if (auto temporary = probe_.userTemporaryFolder(); temporary && !temporary->empty()) {
      quiet_.push_back(*temporary);
    }
  });
  return quiet_;
}

template <typename Answer>
std::optional<Answer> FileValidation::onTheProbeQueue(std::function<Answer()> job, double within) {
  if (outstanding_->exchange(true)) return std::nullopt;
  struct Holder {
    explicit Holder(platform::Clock& clock) : done(clock) {}
    platform::Semaphore done;
    Answer answer{};
  };
  // Shared with the job, because a job that finishes after the caller gave up still writes its
  // answer here.
  auto holder = std::make_shared<Holder>(clock_);
  post_([holder, job = std::move(job), outstanding = outstanding_] {
    holder->answer = job();
    // Cleared before the signal, so the woken caller can start its next check straight away. In
    // the other order, missingFile's next file could find the flag still set and pass as present.
    outstanding->store(false);
    holder->done.signal();
  });
  const auto budgetMs = static_cast<int64_t>(within * 1000.0);
  const auto waitMs = budget_.cappedWaitMs(budgetMs);
  const auto deadline = clock_.uptime() + std::chrono::milliseconds(waitMs);
  // An answer that comes after the deadline is as good as none: the caller
  // may not have waited that long.
  if (!holder->done.waitUntil(deadline) || clock_.uptime() > deadline) return std::nullopt;
  return holder->answer;
}

std::optional<std::string> FileValidation::missingFile(const Representations& representations) {
  const auto files = fileIndices(representations);
  for (std::size_t i = 0; i < files.size(); ++i) {
    const auto path = kit::FileURL::path(representations[files[i]].data());
    // An address that gives no path is missing without a probe. The time limit applies to one
    // file, not to the whole list, so several slow answers add up.
    const bool missing = !path || !onTheProbeQueue<bool>([this, p = *path] { return probe_.exists(p); },
                                                         budgetSeconds)
                                       .value_or(true);
    if (missing) return displayName(static_cast<int>(i), representations);
  }
  for (const auto& representation : representations) {
    if (representation.type_identifier != kFilenames) continue;
    const auto list = platform::decodePropertyList(representation.data());
    const auto paths = list ? list->strings() : std::nullopt;
    if (!paths) continue;
    for (const auto& path : *paths) {
      const bool exists =
          onTheProbeQueue<bool>([this, path] { return probe_.exists(path); }, budgetSeconds)
              .value_or(true);
      if (!exists) return kit::FileURL::lastPathComponent(path);
    }
  }
  return std::nullopt;
}

std::string FileValidation::displayName(int file, const Representations& representations) {
  const auto files = fileIndices(representations);
  if (file < 0 || static_cast<std::size_t>(file) >= files.size()) return std::string(unknownFile);
  const auto index = static_cast<std::size_t>(file);
  if (files.size() == 1) return displayName(representations[files[0]].data(), representations);
  const auto from = files[index];
  // An item runs from its address up to the next address, or to the end for the last file. With
  // addresses at 0 and 1 of three representations, file 0 covers [0, 1) and file 1 covers [1, 3).
  // A lone file skips this and searches the whole copy, even text placed before its address.
  const auto to = index + 1 < files.size() ? files[index + 1] : representations.size();
  const Representations item(representations.begin() + static_cast<std::ptrdiff_t>(from),
                             representations.begin() + static_cast<std::ptrdiff_t>(to));
  return displayName(representations[from].data(), item);
}

std::string FileValidation::displayName(std::span<const std::uint8_t> address,
                                        const Representations& searched) {
  // A reference path identifies a file by id, so its last component is no name to show; the search
  // then moves on to the text.
  if (const auto path = kit::FileURL::path(address); path && !kit::FileURL::isFileReference(*path)) {
    auto name = kit::FileURL::lastPathComponent(*path);
    if (!name.empty() && name != "/") return name;
  }
  for (const auto& representation : searched) {
    if (representation.type_identifier != core::kUtf8PlainText) continue;
    // Just the first plain text counts: "  /Users/ada/Report.pdf\n" gives "Report.pdf", while a
    // blank one ends the search with the fallback name.
    const auto text = kit::FileURL::trimmed(representation.text_view());
    if (text.empty()) break;
    auto name = kit::FileURL::lastPathComponent(text);
    if (!name.empty()) return name;
    break;
  }
  return std::string(unknownFile);
}

std::vector<kit::FileReach> FileValidation::reach(const Representations& representations,
                                                  double within) {
  std::vector<core::SharedBytes> addresses;
  for (const auto& representation : representations) {
    if (representation.type_identifier == core::kFileUrl) addresses.push_back(representation.bytes);
  }
  return reach(addresses, within);
}

std::vector<kit::FileReach> FileValidation::reach(const std::vector<core::SharedBytes>& addresses,
                                                  double within) {
  if (addresses.empty()) return {};
  // One job answers the whole list, so `within` covers all files together, and a late job leaves
  // even those already checked unknown. The job keeps its own copy of the list because it may
  // outlive this call.
  auto answers = onTheProbeQueue<std::vector<kit::FileReach>>(
      [this, addresses] {
        std::vector<kit::FileReach> out;
        out.reserve(addresses.size());
        for (const auto& address : addresses) out.push_back(reachNow(*address));
        return out;
      },
      within);
  if (!answers) return std::vector<kit::FileReach>(addresses.size(), kit::FileReach::unknown);
  return *answers;
}

kit::FileReach FileValidation::reachNow(std::span<const std::uint8_t> address) {
  const auto path = kit::FileURL::path(address);
  if (!path) return kit::FileReach::gone;
  const auto status = probe_.status(*path);
  if (const auto* error = std::get_if<int>(&status)) {
    // These two errors mean that nothing is at the path; another one, such as EIO, leaves the
    // question open.
    return *error == ENOENT || *error == ENOTDIR ? kit::FileReach::gone : kit::FileReach::unknown;
  }
  const auto& file = std::get<platform::FileStatus>(status);
  using Kind = platform::FileStatus::Kind;
  if (file.kind != Kind::Regular && file.kind != Kind::Folder) return kit::FileReach::reachable;
  // A placeholder whose content is not on the disk: opening it would fetch it.
  if (file.dataless) return kit::FileReach::reachable;
  // The callback lets the rule compare devices, so a file on another volume than its quiet folder
  // can be turned down. Opening then uses the permit's path, which need not be spelled like the
  // address's.
  const auto permit =
      kit::FileOpenRule::permit(*path, quietFolders(), [&](const std::string& folder) {
        const auto folderStatus = probe_.status(folder);
        const auto* found = std::get_if<platform::FileStatus>(&folderStatus);
        return found && found->device == file.device;
      });
  if (!permit) return kit::FileReach::unknown;
  return whatOpeningTells(permit->path, file.kind == Kind::Regular);
}

kit::FileReach FileValidation::whatOpeningTells(const std::string& path, bool isAFile) {
  const auto opening = probe_.open(path, isAFile);
  auto refused = [](int error) { return error == EPERM || error == EACCES; };
  if (opening.openError != 0) {
    return refused(opening.openError) ? kit::FileReach::protected_ : kit::FileReach::unknown;
  }
  // A read that fails for another reason still counts as reachable, since the open itself
  // succeeded.
  if (refused(opening.readError)) return kit::FileReach::protected_;
  return kit::FileReach::reachable;
}

}  // namespace tavilune::app
