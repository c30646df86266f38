#include "app/Services/flow_session_store.h"

#include <optional>
#include <variant>

#include "base/check.h"
#include "core/flow/snapshot_error.h"
#include "platform/application.h"

namespace tavilune::app {
FlowSessionStore::FlowSessionStore(Needs needs)
    : engine_(std::move(needs.engine)),
      files_(base::required(needs.files)),
      executor_(base::required(needs.executor)),
      ioQueue_(executor_.serialQueue(std::string(queueName))) {
  TAVILUNE_CHECK(engine_ != nullptr);
  TAVILUNE_CHECK(!needs.fileName.empty());
  const std::filesystem::path folder = files_.applicationSupport() / "Tavilune";
  (void)files_.createFolders(folder, folderMode);  // an existing folder is fine; a failure shows at write
  fileURL_ = folder / needs.fileName;
  willTerminate_ = base::required(needs.localNotifications)
                       .observe(platform::Application::willTerminateNotification,
                                [this](const platform::UserInfo&) { drain(); });
}

std::filesystem::path FlowSessionStore::asideURL() const {
  std::filesystem::path aside = fileURL_;
  aside += std::string(asideSuffix);
  return aside;
}

void FlowSessionStore::save() {
  auto taken = std::make_shared<core::TakenSnapshot>(engine_->take_snapshot());
  ioQueue_.post([taken, file = fileURL_, &files = files_] {
    const std::vector<std::uint8_t> bytes = taken->bytes();
    if (bytes.empty()) return;  // the state could not be written out
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (files.writeAtomically(file, text, fileMode)) return;  // the previous file stays
    (void)files.changeMode(file, fileMode);
  });
}

void FlowSessionStore::clear() {
  ioQueue_.runSync([&] { (void)files_.remove(fileURL_); });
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
  auto moveAside = [&] { ioQueue_.runSync([&] { (void)files_.rename(fileURL_, asideURL()); }); };
  if (std::holds_alternative<std::error_code>(read)) {
    moveAside();
    return false;
  }
  const std::string& bytes = std::get<std::string>(read);
  if (bytes.empty()) {
    clear();
    return false;
  }
  try {
    engine_->import_snapshot(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
  } catch (const core::SnapshotErrorKind&) {
    moveAside();
    return false;
  }
  return true;
}

}  // namespace tavilune::app
