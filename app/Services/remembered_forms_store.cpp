/*
 * Keeps the list of forms on the main thread and its file on a serial queue. Creating the store
 * queues the read, whose result waits in Disk under a lock until takeLoaded publishes it. A change
 * first makes sure that result is taken, edits a copy of the list, publishes the copy in one
 * assignment and queues a save of the whole list. Saves run in the order of the changes, so the
 * file ends up with the latest list that could be written.
 */
#include "app/Services/remembered_forms_store.h"

#include <algorithm>
#include <mutex>
#include <variant>

#include "core/engine/incoming_conversions.h"
#include "core/item/unicode_text.h"
#include "kit/Destination/form_memory.h"
#include "kit/Destination/remembered_forms_file.h"
#include "ui/text.h"

namespace tavilune::app {

namespace {

using kit::RememberedFormRecord;

// Fields are compared pairwise in order, so the same fields in another order are a different form.
// The size test comes first because the loop indexes both lists by one counter.
bool repeatsFields(const RememberedFormRecord& older, const RememberedFormRecord& record) {
  if (older.bundleID != record.bundleID || older.fields.size() != record.fields.size()) return false;
  for (std::size_t at = 0; at < record.fields.size(); ++at) {
    if (!kit::FormMemory::isSame(older.fields[at].fingerprint, record.fields[at].fingerprint)) return false;
  }
  return true;
}

bool nameTaken(const std::vector<RememberedFormRecord>& forms, const std::string& name) {
  return std::any_of(forms.begin(), forms.end(), [&](const auto& f) { return f.name == name; });
}

// The number is appended to the whole name and counts from 2: with "Form in Mail" and "Form in
// Mail 2" taken, the first gives "Form in Mail 3" and the second "Form in Mail 2 2". The list is
// finite, so the loop ends.
std::string uniqueName(const std::vector<RememberedFormRecord>& forms, const std::string& name) {
  if (!nameTaken(forms, name)) return name;
  for (int n = 2;; ++n) {
    std::string numbered = name + " " + std::to_string(n);
    if (!nameTaken(forms, numbered)) return numbered;
  }
}

// Cuts at a character bound, never inside one: for 69 letters and a count of 60, bounds[60] is
// byte 60 and the first 60 letters stay. The size test keeps that index within the vector.
std::string firstGraphemes(const std::string& text, std::size_t count) {
  const std::vector<std::size_t> bounds = ui::graphemeBounds(text);
  if (bounds.size() <= count) return text;
  return text.substr(0, bounds[count]);
}

// The record's own texts come from other applications too; its fingerprints
// are made well-formed when they are made.
RememberedFormRecord wellFormed(RememberedFormRecord record) {
  for (std::string* text : {&record.id, &record.name, &record.appName, &record.bundleID}) {
    *text = core::valid_text(std::move(*text));
  }
  return record;
}

}  // namespace

struct RememberedFormsStore::Disk {
  // What the file at launch gave: its forms, or why there are none.
  struct Loaded {
    std::vector<RememberedFormRecord> forms;
    // Set when something stood at the file's place and could not be read.
    std::optional<std::string> unreadable;
  };

  Disk(platform::Files& files, kit::Journal& journal, std::filesystem::path file)
      : files(files), journal(journal), file(std::move(file)) {}

  platform::Files& files;
  kit::Journal& journal;
  std::filesystem::path file;
  // The file at launch could not be read: it goes aside before the first write.
  bool unreadable = false;
  // The read's result, until the main thread takes it.
  std::mutex lock;
  std::optional<Loaded> loaded;

  // stem() drops only the last extension, so number 2 gives remembered-forms.unreadable plus
  // "-2.json".
  std::filesystem::path aside(int number) const {
    if (number == 1) return file.parent_path() / asideName;
    std::filesystem::path named = file.parent_path() / std::filesystem::path(asideName).stem();
    named += "-" + std::to_string(number) + ".json";
    return named;
  }

  // Runs as the queue's first task, posted by the constructor, so every save finds `unreadable`
  // already decided.
  void load() {
    PrivateFolder::removeLeftovers(files, file, &journal, "forms.leftovers");
    Loaded out;
    const auto bytes = files.read(file, largestFile);
    if (const auto* error = std::get_if<std::error_code>(&bytes)) {
      // No file is the ordinary state before the first form is stored: the list is empty and
      // nothing needs setting aside.
      if (*error != std::errc::no_such_file_or_directory) out.unreadable = error->message();
    } else if (auto decoded = kit::RememberedFormsFile::decode(std::get<std::string>(bytes))) {
      out.forms = std::move(decoded->forms);
    } else {
      out.unreadable = "damaged";
    }
    // Kept here as well because the main thread takes `loaded` away, while the saves need to know
    // until the file has been moved.
    unreadable = out.unreadable.has_value();
    std::lock_guard guard(lock);
    loaded = std::move(out);
  }

  // Moves the unreadable file to the first name free beside it; an earlier
  // one set aside is never replaced.
  bool setAside() {
    if (!unreadable) return true;
    int number = 1;
    while (files.exists(aside(number))) ++number;
    const std::filesystem::path to = aside(number);
    // On failure `unreadable` stays set, so the next save tries the move again.
    if (const std::error_code error = files.rename(file, to)) {
      journal.record("forms.notSetAside", {{"error", error.message()}});
      return false;
    }
    unreadable = false;
    // What the person's forms were is as private as the forms themselves; a
    // link set aside keeps its target's mode.
    (void)files.changeMode(to, fileMode);
    journal.record("forms.setAside", {{"file", to.filename().string()}});
    return true;
  }

  // Whether the file now holds the list.
  bool save(const std::vector<RememberedFormRecord>& list) {
    // Comes before the empty list is handled too: forgetting the last form after a failed move
    // would otherwise delete the unreadable file.
    if (!setAside()) return false;
    if (list.empty()) {
      (void)files.remove(file);
      PrivateFolder::removeLeftovers(files, file, &journal, "forms.leftovers");
      return true;
    }
    // A failure here shows in the write that follows.
    (void)PrivateFolder::make(files, file.parent_path());
    const auto bytes = kit::RememberedFormsFile::of(list).encoded();
    // Starts as the failure, so a list that cannot be encoded or is past the bound skips the write
    // and is journalled like a failed one.
    std::error_code error = std::make_error_code(std::errc::file_too_large);
    if (bytes && bytes->size() <= largestFile) error = files.writeAtomically(file, *bytes, fileMode);
    if (!error) return true;
    journal.record("forms.notWritten", {{"count", static_cast<int64_t>(list.size())}});
    return false;
  }
};

RememberedFormsStore::RememberedFormsStore(Needs needs)
    : journal_(needs.journal),
      ioQueue_(needs.executor.serialQueue(std::string(queueName))),
      main_(needs.executor.main()),
      fileURL_(needs.directory.value_or(defaultDirectory(needs.files)) / fileName),
      disk_(std::make_shared<Disk>(needs.files, needs.journal, fileURL_)) {
  // The read touches only the shared disk; takeLoaded is posted to `main` afterwards, so the list
  // is published there unless finishLoading took it earlier.
  ioQueue_.post([disk = disk_, taken = callbacks_.bind([this] { takeLoaded(); }), &main = main_] {
    disk->load();
    main.post(taken);
  });
}

RememberedFormsStore::~RememberedFormsStore() { ioQueue_.runSync([] {}); }

std::filesystem::path RememberedFormsStore::defaultDirectory(const platform::Files& files) {
  return files.applicationSupport() / "Tavilune";
}

std::filesystem::path RememberedFormsStore::asideURL(int number) const { return disk_->aside(number); }

void RememberedFormsStore::onNotSaved(std::function<void()> told) { notSaved_ = std::move(told); }

void RememberedFormsStore::drain() {
  ioQueue_.runSync([] {});
  finishLoading();
}

// Every change starts here. One made before the read was taken would be lost when takeLoaded put
// the file's list over it; the takeLoaded still posted then finds loaded_ set and does nothing.
void RememberedFormsStore::finishLoading() {
  if (loaded_) return;
  ioQueue_.runSync([] {});
  takeLoaded();
}

void RememberedFormsStore::takeLoaded() {
  if (loaded_) return;
  std::optional<Disk::Loaded> loaded;
  {
    std::lock_guard guard(disk_->lock);
    loaded.swap(disk_->loaded);
  }
  if (!loaded) return;
  loaded_ = true;
  if (loaded->unreadable) journal_.record("forms.unreadable", {{"reason", *loaded->unreadable}});
  journal_.record("forms.loaded", {{"count", static_cast<int64_t>(loaded->forms.size())}});
  if (!loaded->forms.empty()) forms_ = std::move(loaded->forms);
}

std::vector<RememberedFormRecord> RememberedFormsStore::forms(const std::string& bundleID) {
  finishLoading();
  std::vector<RememberedFormRecord> out;
  for (const auto& form : forms_.value()) {
    if (form.bundleID == bundleID) out.push_back(form);
  }
  return out;
}

RememberedFormRecord RememberedFormsStore::remember(RememberedFormRecord record) {
  finishLoading();
  // Before the search, because the stored bundle IDs are well-formed and a raw one might match
  // none of them.
  record = wellFormed(std::move(record));
  const auto& list = forms_.value();
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& f) { return repeatsFields(f, record); });
  return store(std::move(record), found == list.end() ? nullptr : &*found);
}

RememberedFormRecord RememberedFormsStore::remember(RememberedFormRecord record, const std::string& replacing) {
  finishLoading();
  const auto& list = forms_.value();
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.id == replacing; });
  // Falls back to the search by fields, so a form with the same fields can still be replaced.
  if (found == list.end()) return remember(std::move(record));
  return store(wellFormed(std::move(record)), &*found);
}

// `replaced` points into the current list and is good only until forms_ is assigned, so its id and
// name are copied first. Both edits are made on the copy `next`, which gives observers one change.
RememberedFormRecord RememberedFormsStore::store(RememberedFormRecord record, const RememberedFormRecord* replaced) {
  std::vector<RememberedFormRecord> next = forms_.value();
  if (replaced) {
    record.id = replaced->id;
    record.name = replaced->name;
    std::erase_if(next, [&](const auto& f) { return f.id == record.id; });
  } else {
    record.name = uniqueName(next, record.name);
  }
  next.insert(next.begin(), record);
  journal_.record("forms.remember", {{"fields", static_cast<int64_t>(record.fields.size())},
                                     {"filled", static_cast<int64_t>(record.filled().size())},
                                     {"others", static_cast<int64_t>(record.others.size())},
                                     {"replaced", replaced != nullptr},
                                     {"count", static_cast<int64_t>(next.size())}});
  forms_ = std::move(next);
  write();
  return record;
}

// The order is repair, trim, cut. Other forms' names are not checked, so two may end up alike, and
// the form keeps its place in the list.
void RememberedFormsStore::rename(const std::string& id, const std::string& name) {
  finishLoading();
  const std::string trimmed(core::trim_white_space(core::valid_text(name)));
  if (trimmed.empty()) return;
  // Compared as it would be stored: a long name given twice changes nothing.
  const std::string cut = firstGraphemes(trimmed, longestName);
  std::vector<RememberedFormRecord> next = forms_.value();
  const auto found = std::find_if(next.begin(), next.end(), [&](const auto& f) { return f.id == id; });
  if (found == next.end() || found->name == cut) return;
  found->name = cut;
  journal_.record("forms.rename", {{"count", static_cast<int64_t>(next.size())}});
  forms_ = std::move(next);
  write();
}

void RememberedFormsStore::forget(const std::string& id) {
  finishLoading();
  std::vector<RememberedFormRecord> next = forms_.value();
  if (std::erase_if(next, [&](const auto& f) { return f.id == id; }) == 0) return;
  journal_.record("forms.forget", {{"all", false}, {"left", static_cast<int64_t>(next.size())}});
  forms_ = std::move(next);
  write();
}

void RememberedFormsStore::forgetAll() {
  finishLoading();
  const auto forgotten = static_cast<int64_t>(forms_.value().size());
  // With no forms nothing is queued, so an unreadable file stays where it is.
  if (forgotten == 0) return;
  journal_.record("forms.forget", {{"all", true}, {"forgotten", forgotten}, {"left", int64_t{0}}});
  forms_ = std::vector<RememberedFormRecord>{};
  write();
}

void RememberedFormsStore::write() {
  // Encoded and written on the queue: the main thread only copies the list.
  ioQueue_.post([disk = disk_, list = forms_.value(), &main = main_,
                 told = callbacks_.bind([this] {
                   // Looked up when the failure is told, so a listener connected after the change
                   // still hears of it.
                   if (notSaved_) notSaved_();
                 })] {
    if (!disk->save(list)) main.post(told);
  });
}

}  // namespace tavilune::app
