#include "app/Services/remembered_forms_store.h"

#include <algorithm>
#include <variant>

#include "core/item/unicode_text.h"
#include "kit/Destination/form_memory.h"
#include "kit/Destination/remembered_forms_file.h"
#include "ui/text.h"

namespace tavilune::app {

namespace {

using kit::RememberedFormRecord;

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

std::string uniqueName(const std::vector<RememberedFormRecord>& forms, const std::string& name) {
  if (!nameTaken(forms, name)) return name;
  for (int n = 2;; ++n) {
    std::string numbered = name + " " + std::to_string(n);
    if (!nameTaken(forms, numbered)) return numbered;
  }
}

std::string firstGraphemes(const std::string& text, std::size_t count) {
  const std::vector<std::size_t> bounds = ui::graphemeBounds(text);
  if (bounds.size() <= count) return text;
  return text.substr(0, bounds[count]);
}

}  // namespace

RememberedFormsStore::RememberedFormsStore(Needs needs)
    : files_(needs.files),
      journal_(needs.journal),
      fileURL_(needs.directory.value_or(defaultDirectory(needs.files)) / fileName) {
  const auto bytes = files_.read(fileURL_);
  if (const auto* text = std::get_if<std::string>(&bytes)) {
    if (auto file = kit::RememberedFormsFile::decode(*text)) {
      forms_ = std::move(file->forms);
    } else {
      unreadableOnDisk_ = true;
    }
  }
  journal_.record("forms.loaded", {{"count", static_cast<int64_t>(forms_.value().size())}});
}

std::filesystem::path RememberedFormsStore::defaultDirectory(const platform::Files& files) {
  return files.applicationSupport() / "Tavilune";
}

std::vector<RememberedFormRecord> RememberedFormsStore::forms(const std::string& bundleID) const {
  std::vector<RememberedFormRecord> out;
  for (const auto& form : forms_.value()) {
    if (form.bundleID == bundleID) out.push_back(form);
  }
  return out;
}

RememberedFormRecord RememberedFormsStore::remember(RememberedFormRecord record) {
  const auto& list = forms_.value();
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& f) { return repeatsFields(f, record); });
  return store(std::move(record), found == list.end() ? nullptr : &*found);
}

RememberedFormRecord RememberedFormsStore::remember(RememberedFormRecord record, const std::string& replacing) {
  const auto& list = forms_.value();
  const auto found = std::find_if(list.begin(), list.end(), [&](const auto& f) { return f.id == replacing; });
  if (found == list.end()) return remember(std::move(record));
  return store(std::move(record), &*found);
}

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

void RememberedFormsStore::rename(const std::string& id, const std::string& name) {
  const std::string trimmed(core::trim_white_space(name));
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
  std::vector<RememberedFormRecord> next = forms_.value();
  if (std::erase_if(next, [&](const auto& f) { return f.id == id; }) == 0) return;
  journal_.record("forms.forget", {{"all", false}, {"left", static_cast<int64_t>(next.size())}});
  forms_ = std::move(next);
  write();
}

void RememberedFormsStore::forgetAll() {
  const auto forgotten = static_cast<int64_t>(forms_.value().size());
  if (forgotten == 0) return;
  journal_.record("forms.forget", {{"all", true}, {"forgotten", forgotten}, {"left", int64_t{0}}});
  forms_ = std::vector<RememberedFormRecord>{};
  write();
}

void RememberedFormsStore::setAsideUnreadable() {
  if (!unreadableOnDisk_) return;
  unreadableOnDisk_ = false;
  const std::filesystem::path aside = asideURL();
  if (files_.rename(fileURL_, aside)) return;
  // What the person's forms were is as private as the forms themselves.
  files_.changeMode(aside, fileMode);
  journal_.record("forms.setAside", {{"file", std::string(asideName)}});
}

void RememberedFormsStore::write() {
  const std::vector<RememberedFormRecord>& list = forms_.value();
  setAsideUnreadable();
  if (list.empty()) {
    files_.remove(fileURL_);
    return;
  }
  // A failure here shows in the write that follows.
  files_.createFolders(fileURL_.parent_path(), folderMode);
  const auto bytes = kit::RememberedFormsFile::of(list).encoded();
  const std::error_code error =
      bytes ? files_.writeAtomically(fileURL_, *bytes, fileMode) : std::make_error_code(std::errc::invalid_argument);
  if (error) journal_.record("forms.notWritten", {{"count", static_cast<int64_t>(list.size())}});
}

}  // namespace tavilune::app
