// The remembered forms, newest first, kept in step with their file: read at
// creation and written again whole (owner-only from the first byte) after
// every change, deleted when no form is left, both on a serial queue of the
// store's own. Only a regular file within the store's bound is read; one that
// cannot be read is moved aside before it would be overwritten, never lost
// unseen, and nothing is written while it cannot be moved.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Services/private_folder.h"
#include "base/weak_callbacks.h"
#include "kit/Destination/remembered_form_record.h"
#include "kit/Diagnostics/journal.h"
#include "platform/executor.h"
#include "platform/files.h"
#include "platform/published.h"

namespace tavilune::app {

class RememberedFormsStore {
 public:
  static constexpr std::string_view queueName = "com.tavilune.remembered-forms";
  static constexpr std::string_view fileName = "remembered-forms.json";
  static constexpr std::string_view asideName = "remembered-forms.unreadable.json";
  static constexpr unsigned folderMode = PrivateFolder::mode;
  static constexpr unsigned fileMode = 0600;
  // A name the person gives is cut to this many characters as they see them.
  static constexpr std::size_t longestName = 60;
  // The largest file read or written. Forms are filled by hand: a thousand
  // forms of twenty fields with their neighbours take about 5 MB, so a file
  // past this is none the store wrote and is set aside unread; a list that
  // would write one is not written.
  static constexpr std::uintmax_t largestFile = std::uintmax_t{16} << 20;

  struct Needs {
    platform::Files& files;
    kit::Journal& journal;
    platform::Executor& executor;
    // Where the file lives; the application's own support folder without one.
    std::optional<std::filesystem::path> directory{};
  };

  explicit RememberedFormsStore(Needs needs);
  // Waits for the writes still queued: the last change reaches the file.
  ~RememberedFormsStore();
  RememberedFormsStore(const RememberedFormsStore&) = delete;
  RememberedFormsStore& operator=(const RememberedFormsStore&) = delete;

  static std::filesystem::path defaultDirectory(const platform::Files& files);

  // Empty until the file has been read; then the list, told once more.
  const platform::Published<std::vector<kit::RememberedFormRecord>>& forms() const { return forms_; }
  const std::filesystem::path& fileURL() const { return fileURL_; }
  // Where the `number`th unreadable file set aside went, from 1.
  std::filesystem::path asideURL(int number = 1) const;

  // The records of one application, newest first; waits for the file's read.
  std::vector<kit::RememberedFormRecord> forms(const std::string& bundleID);

  // Stores the record at the front; it takes over the id and name of the
  // record whose fields it repeats, else gets a name no record has. Every
  // text is made well-formed first. Answers the record as stored.
  kit::RememberedFormRecord remember(kit::RememberedFormRecord record);
  // Stores the record in the place of the one with `replacing` (its id and
  // name kept) in one step: one change, one write. Without such a record it
  // is remembered as new.
  kit::RememberedFormRecord remember(kit::RememberedFormRecord record, const std::string& replacing);
  // Trimmed and cut; an empty text, an unknown id or the same name change nothing.
  void rename(const std::string& id, const std::string& name);
  void forget(const std::string& id);
  // Every form goes, with every copy of the file that interrupted writes left.
  void forgetAll();

  // Told on the main thread when a change could not be saved; connected once.
  void onNotSaved(std::function<void()> told);
  // Returns once the read and every write queued before have run, the read's
  // forms taken; what a write tells the main thread is posted to it.
  void drain();

  // The queue's side: what is on disk, touched by the queue's work alone.
  struct Disk;

 private:
  kit::RememberedFormRecord store(kit::RememberedFormRecord record,
                                  const kit::RememberedFormRecord* replaced);
  void write();
  void finishLoading();
  void takeLoaded();

  kit::Journal& journal_;
  platform::Queue& ioQueue_;
  platform::Queue& main_;
  std::filesystem::path fileURL_;
  std::shared_ptr<Disk> disk_;
  bool loaded_ = false;
  std::function<void()> notSaved_;
  platform::Published<std::vector<kit::RememberedFormRecord>> forms_;
  base::WeakCallbacks callbacks_;
};

}  // namespace tavilune::app
