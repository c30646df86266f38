// The simulated pasteboard server: named pasteboards whose content other
// applications replace at any moment, lazy and slow providers, failing
// writes, and Pasteboard Manager references with their snapshots.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/pasteboard.h"

namespace tavilune::platform::sim {

// Data given only when asked: after `takes` on the clock, or never (the
// pasteboard then gives up after the provider time-out and gives nothing).
struct Provider {
  Nanoseconds takes{0};
  std::optional<PasteboardBytes> gives;
};

// An item as another application offers it.
struct OfferedItem {
  struct Entry {
    std::string type;
    PasteboardBytes bytes;             // given at once
    std::optional<Provider> provider;  // or asked for when read
  };
  std::vector<Entry> entries;

  OfferedItem& with(std::string type, std::string_view text);
  OfferedItem& with(std::string type, PasteboardBytes bytes);
  OfferedItem& lazy(std::string type, Provider provider);
};

// The moments at which a test can make another application write.
enum class Moment {
  AfterClear,    // between a writer's clear and its write
  AfterListing,  // after the item list was read, before the data
  DuringRead,    // while one type's data is being read
};

class Pasteboard final : public platform::Pasteboard {
 public:
  // How long a provider is waited for before its data counts as missing.
  static constexpr Nanoseconds providerTimeout = std::chrono::seconds(1);

  Pasteboard(Clock& clock, std::string name);

  const std::string& name() const override { return name_; }
  int64_t changeCount() const override;
  int64_t clearContents() override;
  bool writeObjects(const std::vector<PasteboardItem>& items) override;
  std::optional<std::vector<std::vector<std::string>>> itemTypes() override;
  std::optional<PasteboardBytes> data(std::size_t item, std::string_view type) override;
  std::optional<PropertyList> propertyList(std::string_view type) override;

  // What the world does.
  // Another application copies: a clear and a write, the count moves by one.
  void copy(std::vector<OfferedItem> items);
  void copyText(std::string_view text);
  void setChangeCount(int64_t count);
  // `action` runs once, the next time the moment comes.
  void at(Moment moment, std::function<void()> action);
  // The next `times` writes are refused.
  void failWrites(int times);
  // Writes keep every type but the file addresses (the marker stays).
  void dropFileItems(bool drop);
  // The item list cannot be had.
  void withholdItemList(bool withhold);

  // What the application did.
  // Every data read of that type, through this pasteboard or a reference.
  int readsOf(std::string_view type) const;
  int itemListReads() const;
  int changeCountReads() const;
  int clears() const;
  // Bytes the server copied: into its own memory on a write, out to the
  // reader on a read (the application never shares a buffer with it).
  uint64_t bytesWritten() const { return bytesWritten_.load(); }
  uint64_t bytesRead() const { return bytesRead_.load(); }
  // Each item's types and bytes as they stand now.
  std::vector<OfferedItem> items() const;

  // For references: the content at this moment.
  struct Snapshot {
    int64_t count = 0;
    std::vector<OfferedItem> items;
  };
  Snapshot snapshot() const;
  // The content, only when its count is no longer `count`.
  std::optional<Snapshot> snapshotUnless(int64_t count) const;
  // Reads one entry of a snapshot, waiting out its provider on the clock;
  // through the application's or the Pasteboard Manager's calls alike.
  std::optional<PasteboardBytes> read(const OfferedItem::Entry& entry);
  void noteRead(std::string_view type);
  // The process quits: a read waiting on a provider gives up now, and later
  // ones do not wait.
  void cancelReads();

 private:
  void fire(Moment moment);
  std::optional<PasteboardBytes> copyOut(const OfferedItem::Entry& entry);
  // Answers false when the reads were cancelled before `duration` passed.
  bool pass(Nanoseconds duration);

  Clock& clock_;
  const std::string name_;
  mutable std::mutex lock_;
  // Changed under `lock_`; read without it only to tell that nothing changed.
  std::atomic<int64_t> count_{0};
  std::vector<OfferedItem> items_;
  std::multimap<Moment, std::function<void()>> actions_;
  int failWrites_ = 0;
  bool dropFiles_ = false;
  bool ownedByWriter_ = false;
  bool withholdList_ = false;
  std::map<std::string, int, std::less<>> reads_;
  int listReads_ = 0;
  mutable int countReads_ = 0;
  int clears_ = 0;
  std::atomic<uint64_t> bytesWritten_{0};
  std::atomic<uint64_t> bytesRead_{0};
  const std::shared_ptr<WaitRoom> waits_ = std::make_shared<WaitRoom>();
  bool readsCancelled_ = false;  // under waits_->lock
};

class Pasteboards final : public platform::Pasteboards {
 public:
  explicit Pasteboards(Clock& clock);

  Pasteboard& general() override { return general_; }
  Pasteboard& drag() override { return drag_; }
  Pasteboard& unique() override;
  std::unique_ptr<PasteboardReference> reference(std::string_view managerName) override;

  // References for that name cannot be made.
  void refuseReferences(bool refuse) { refuseReferences_ = refuse; }
  // Every pasteboard's reads: see Pasteboard::cancelReads.
  void cancelReads();

 private:
  Clock& clock_;
  Pasteboard general_;
  Pasteboard drag_;
  std::mutex lock_;
  std::vector<std::unique_ptr<Pasteboard>> unique_;
  bool refuseReferences_ = false;
};

}  // namespace tavilune::platform::sim
