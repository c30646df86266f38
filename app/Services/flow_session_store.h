// The session file: the engine's snapshot kept in one file of the
// application-support folder, written through a temporary file on its own
// serial queue, restored at launch. A file that cannot be restored is moved
// aside, never deleted; the three most recent are kept. A save that fails is
// journalled, and the next one tries again, making the folder if it went.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "app/Services/private_folder.h"
#include "core/engine/tavilune_engine.h"
#include "kit/Diagnostics/journal.h"
#include "platform/executor.h"
#include "platform/files.h"
#include "platform/notifications.h"

namespace tavilune::app {

class FlowSessionStore {
 public:
  static constexpr std::string_view queueName = "com.tavilune.flow-session-store";
  static constexpr std::string_view fileName = "flow-session.bin";
  static constexpr std::string_view asideSuffix = ".bad";
  static constexpr int asideKept = 3;
  static constexpr unsigned folderMode = PrivateFolder::mode;
  static constexpr unsigned fileMode = 0600;

  struct Needs {
    std::shared_ptr<core::TaviluneEngine> engine{};
    std::string fileName{};
    platform::Files& files;
    platform::Executor& executor;
    platform::NotificationCenter& localNotifications;
    // Where a failed save is told; optional.
    kit::Journal* journal = nullptr;
  };

  explicit FlowSessionStore(Needs needs);
  FlowSessionStore(const FlowSessionStore&) = delete;
  FlowSessionStore& operator=(const FlowSessionStore&) = delete;

  const std::filesystem::path& fileURL() const { return fileURL_; }
  // The `number`th most recent file kept aside, from 1.
  std::filesystem::path asideURL(int number = 1) const;

  // Takes the Flow now (under the engine's lock, sharing the copies' bytes)
  // and leaves writing the snapshot and the file to the queue.
  void save();
  // Deletes the file, and what interrupted writes left of earlier ones, once
  // every write queued before has run.
  void clear();
  bool restoreIfExists();
  bool hasPersistedSession();
  // Returns once every piece of work queued before has run.
  void drain();

 private:
  void keepAside();

  std::shared_ptr<core::TaviluneEngine> engine_;
  kit::Journal* journal_;
  platform::Files& files_;
  platform::Executor& executor_;
  platform::Queue& ioQueue_;
  std::filesystem::path fileURL_;
  platform::Subscription willTerminate_;
};

}  // namespace tavilune::app
