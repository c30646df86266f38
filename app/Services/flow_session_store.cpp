#include "app/Services/flow_session_store.h"

#include <optional>
#include <variant>

#include "app/Services/private_folder.h"
#include "base/check.h"
#include "core/flow/snapshot_error.h"
#include "platform/application.h"

namespace tavilune::app {

namespace {

// What the queue's work needs, copied: work still queued when the store goes
// must not reach into it.
struct Place {
  platform::Files& files;
  std::filesystem::path file;
  kit::Journal* journal;
};

// Writes killed before their rename leave temporaries: whole earlier Flows.
void removeLeftovers(const Place& at) {
  PrivateFolder::removeLeftovers(at.files, at.file, at.journal, "session.leftovers");
}

void write(const Place& at, const core::TakenSnapshot& taken) {
  const std::vector<std::uint8_t> bytes = taken.bytes();
  if (bytes.empty()) return;  // the state could not be written out
  const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  // The folder is made for each save: it may have been removed while we run.
  std::error_code error = PrivateFolder::make(at.files, at.file.parent_path());
  if (!error) error = at.files.writeAtomically(at.file, text, FlowSessionStore::fileMode);
  // The previous file stays; the next change saves again.
  if (error && at.journal) {
    at.journal->record("session.saveFailed",
                       {{"error", error.message()}, {"bytes", static_cast<int64_t>(bytes.size())}});
  }
}

}  // namespace

FlowSessionStore::FlowSessionStore(Needs needs)
    : engine_(std::move(needs.engine)),
      journal_(needs.journal),
      files_(needs.files),
      executor_(needs.executor),
      ioQueue_(executor_.serialQueue(std::string(queueName))) {
  TAVILUNE_CHECK(engine_ != nullptr);
  TAVILUNE_CHECK(!needs.fileName.empty());
  fileURL_ = files_.applicationSupport() / "Tavilune" / needs.fileName;
  // Queued before any save of this run, so only earlier runs' temporaries go.
  ioQueue_.post([at = Place{files_, fileURL_, journal_}] { removeLeftovers(at); });
  willTerminate_ = needs.localNotifications
                       .observe(platform::Application::willTerminateNotification,
                                [this](const platform::UserInfo&) { drain(); });
}

std::filesystem::path FlowSessionStore::asideURL(int number) const {
  std::filesystem::path aside = fileURL_;
  aside += std::string(asideSuffix) + "-" + std::to_string(number);
  return aside;
}

void FlowSessionStore::save() {
  auto taken = std::make_shared<core::TakenSnapshot>(engine_->take_snapshot());
  ioQueue_.post([at = Place{files_, fileURL_, journal_}, taken] { write(at, *taken); });
}

void FlowSessionStore::clear() {
  ioQueue_.runSync([&] {
    (void)files_.remove(fileURL_);
    removeLeftovers(Place{files_, fileURL_, journal_});
  });
}

bool FlowSessionStore::hasPersistedSession() {
  return ioQueue_.runSync([&] { return files_.exists(fileURL_); });
}

void FlowSessionStore::drain() {
  ioQueue_.runSync([] {});
}

bool FlowSessionStore::restoreIfExists() {
  if (!hasPersistedSession()) return false;
  auto read = ioQueue_.runSync([&] { return files_.read(fileURL_); });
  // A file that could not be read or taken may be one a newer build wrote, or
  // a passing fault: it is kept beside, since the next save writes over the name.
  auto moveAside = [&] { ioQueue_.runSync([&] { keepAside(); }); };
  if (std::holds_alternative<std::error_code>(read)) {
    moveAside();
    return false;
  }
  std::string& bytes = std::get<std::string>(read);
  if (bytes.empty()) {
    clear();
    return false;
  }
  try {
    // Handed over whole: the engine lets the text go once it has read it.
    engine_->import_snapshot(std::move(bytes));
  } catch (const core::SnapshotErrorKind&) {
    moveAside();
    return false;
  }
  return true;
}

void FlowSessionStore::keepAside() {
  // The oldest kept copy goes; each other moves one number on.
  (void)files_.remove(asideURL(asideKept));
  for (int number = asideKept - 1; number >= 1; --number) {
    if (files_.exists(asideURL(number))) (void)files_.rename(asideURL(number), asideURL(number + 1));
  }
  (void)files_.rename(fileURL_, asideURL(1));
}

}  // namespace tavilune::app
