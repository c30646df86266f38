// The remembered forms, newest first, kept in step with their file: loaded
// once at creation, the whole file rewritten (owner-only from the first byte)
// after every change and deleted when no form is left. A file that cannot be
// read is moved aside before it would be overwritten, never lost unseen.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Destination/remembered_form_record.h"
#include "kit/Diagnostics/journal.h"
#include "platform/files.h"
#include "platform/published.h"

namespace tavilune::app {

class RememberedFormsStore {
 public:
  static constexpr std::string_view fileName = "remembered-forms.json";
  static constexpr std::string_view asideName = "remembered-forms.unreadable.json";
  static constexpr unsigned folderMode = 0700;
  static constexpr unsigned fileMode = 0600;
  // A name the person gives is cut to this many characters as they see them.
  static constexpr std::size_t longestName = 60;

  struct Needs {
    platform::Files& files;
    kit::Journal& journal;
    // Where the file lives; the application's own support folder without one.
    std::optional<std::filesystem::path> directory{};
  };

  explicit RememberedFormsStore(Needs needs);
  RememberedFormsStore(const RememberedFormsStore&) = delete;
  RememberedFormsStore& operator=(const RememberedFormsStore&) = delete;

  static std::filesystem::path defaultDirectory(const platform::Files& files);

  const platform::Published<std::vector<kit::RememberedFormRecord>>& forms() const { return forms_; }
  const std::filesystem::path& fileURL() const { return fileURL_; }
  std::filesystem::path asideURL() const { return fileURL_.parent_path() / asideName; }

  // The records of one application, newest first.
  std::vector<kit::RememberedFormRecord> forms(const std::string& bundleID) const;

  // Stores the record at the front; it takes over the id and name of the
  // record whose fields it repeats, else gets a name no record has. Answers
  // the record as stored.
  kit::RememberedFormRecord remember(kit::RememberedFormRecord record);
  // Stores the record in the place of the one with `replacing` (its id and
  // name kept) in one step: one change, one write. Without such a record it
  // is remembered as new.
  kit::RememberedFormRecord remember(kit::RememberedFormRecord record, const std::string& replacing);
  // Trimmed and cut; an empty text, an unknown id or the same name change nothing.
  void rename(const std::string& id, const std::string& name);
  void forget(const std::string& id);
  void forgetAll();

 private:
  kit::RememberedFormRecord store(kit::RememberedFormRecord record,
                                  const kit::RememberedFormRecord* replaced);
  void write();
  void setAsideUnreadable();

  platform::Files& files_;
  kit::Journal& journal_;
  std::filesystem::path fileURL_;
  // The file at launch could not be read: it goes aside before the first write.
  bool unreadableOnDisk_ = false;
  platform::Published<std::vector<kit::RememberedFormRecord>> forms_;
};

}  // namespace tavilune::app
