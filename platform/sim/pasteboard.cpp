// The simulated pasteboards. The server's own lock is never held while a
// provider is waited for or while another application's write runs.
#include "platform/sim/pasteboard.h"

#include <algorithm>

#include "base/idle_path.h"

namespace tavilune::platform::sim {

namespace {
constexpr std::string_view kFileURL = "public.file-url";

// A copy of the bytes, as a server hands them between processes; counted in `total`.
PasteboardBytes copied(const PasteboardBytes& bytes, std::atomic<uint64_t>& total) {
  // Null stays null and counts nothing. A reader then gets an optional that holds a value, but a
  // null one.
  if (!bytes) return nullptr;
  total += bytes->size();
  return std::make_shared<const std::vector<std::uint8_t>>(*bytes);
}

// A written entry's pieces copied into one buffer of the server's.
PasteboardBytes copied(const PasteboardItem::Entry& entry, std::atomic<uint64_t>& total) {
  // With nothing appended, the overload for plain bytes does the copying and counting. Otherwise
  // both pieces go into one buffer and are counted once, and the first piece may be null.
  if (!entry.appended || entry.appended->empty()) return copied(entry.bytes, total);
  std::vector<std::uint8_t> whole;
  whole.reserve((entry.bytes ? entry.bytes->size() : 0) + entry.appended->size());
  if (entry.bytes) whole.insert(whole.end(), entry.bytes->begin(), entry.bytes->end());
  whole.insert(whole.end(), entry.appended->begin(), entry.appended->end());
  total += whole.size();
  return std::make_shared<const std::vector<std::uint8_t>>(std::move(whole));
}
}  // namespace

OfferedItem& OfferedItem::with(std::string type, std::string_view text) {
  return with(std::move(type), pasteboardBytes(text));
}

OfferedItem& OfferedItem::with(std::string type, PasteboardBytes bytes) {
  entries.push_back({std::move(type), std::move(bytes), std::nullopt});
  return *this;
}

OfferedItem& OfferedItem::lazy(std::string type, Provider provider) {
  // The bytes stay null here; copyOut looks for a provider before it looks at the bytes.
  entries.push_back({std::move(type), nullptr, std::move(provider)});
  return *this;
}

Pasteboard::Pasteboard(Clock& clock, std::string name) : clock_(clock), name_(std::move(name)) {}

int64_t Pasteboard::changeCount() const {
  std::lock_guard guard(lock_);
  // Asking is itself recorded, so this const method changes a mutable counter. Code that must not
  // disturb the tally takes a snapshot instead.
  ++countReads_;
  return count_;
}

int64_t Pasteboard::clearContents() {
  int64_t count = 0;
  {
    std::lock_guard guard(lock_);
    items_.clear();
    ++clears_;
    // Only a clear grants the right to write, and copy takes it away. A pasteboard that was never
    // cleared refuses writeObjects.
    ownedByWriter_ = true;
    count = ++count_;
  }
  // Fired after the lock is released, because the action may call copy, which takes the same
  // non-recursive mutex. The count was saved beforehand: if the clear made it 5 and the action's
  // copy makes it 6, the caller still gets 5.
  fire(Moment::AfterClear);
  return count;
}

bool Pasteboard::writeObjects(const std::vector<PasteboardItem>& items) {
  std::lock_guard guard(lock_);
  // A planned failure is used up before ownership is looked at. It leaves the items, the count and
  // the ownership alone, so a retry can succeed without another clear.
  if (failWrites_ > 0) {
    --failWrites_;
    return false;
  }
  // Another application's write since our clear took the pasteboard over.
  if (!ownedByWriter_) return false;
  for (const auto& item : items) {
    OfferedItem offered;
    for (const auto& entry : item.entries) {
      if (dropFiles_ && entry.type == kFileURL) continue;
      offered.with(entry.type, copied(entry, bytesWritten_));
    }
    // Items are added to what is there, so two writes after one clear accumulate. The count stays
    // where the clear put it, and an item whose every entry was dropped is still added, empty.
    items_.push_back(std::move(offered));
  }
  return true;
}

std::optional<std::vector<std::vector<std::string>>> Pasteboard::itemTypes() {
  std::optional<std::vector<std::vector<std::string>>> out;
  {
    std::lock_guard guard(lock_);
    ++listReads_;
    // A withheld list still counts as a read, but returns before AfterListing fires, so an action
    // waiting for that moment stays queued.
    if (withholdList_) return std::nullopt;
    out.emplace();
    for (const auto& item : items_) {
      auto& types = out->emplace_back();
      for (const auto& entry : item.entries) types.push_back(entry.type);
    }
  }
  // The list is already filled, so an action that writes now changes the pasteboard but not the
  // answer. That leaves the caller with a list that no longer matches the data.
  fire(Moment::AfterListing);
  return out;
}

std::optional<PasteboardBytes> Pasteboard::data(std::size_t item, std::string_view type) {
  std::optional<OfferedItem::Entry> entry;
  {
    std::lock_guard guard(lock_);
    if (item < items_.size()) {
      for (const auto& candidate : items_[item].entries) {
        if (candidate.type == type) {
          // The entry is copied out so that its provider can be waited for without the lock, even
          // if copy replaces the items meanwhile. If a type occurs twice, the first one wins.
          entry = candidate;
          break;
        }
      }
    }
  }
  if (!entry) return std::nullopt;
  return read(*entry);
}

std::optional<PropertyList> Pasteboard::propertyList(std::string_view type) {
  auto bytes = data(0, type);
  // Two ways to have nothing: no optional when the type is absent or its provider gave up, and a
  // null buffer when the entry has no bytes.
  if (!bytes || !*bytes) return std::nullopt;
  return decodePropertyList(**bytes);
}

std::optional<PasteboardBytes> Pasteboard::read(const OfferedItem::Entry& entry) {
  auto bytes = copyOut(entry);
  // The bytes are already taken, so an action that writes here leaves the reader with the old
  // content on a pasteboard that has moved on. It fires even when the read gave nothing.
  fire(Moment::DuringRead);
  return bytes;
}

std::optional<PasteboardBytes> Pasteboard::copyOut(const OfferedItem::Entry& entry) {
  // Counted before the provider is asked, so reads that time out or are cancelled are included.
  noteRead(entry.type);
  if (!entry.provider) return copied(entry.bytes, bytesRead_);
  const auto& provider = *entry.provider;
  // A provider that never gives costs the full time-out, whatever its `takes` says.
  if (!provider.gives) {
    pass(providerTimeout);
    return std::nullopt;
  }
  if (!pass(std::min(provider.takes, providerTimeout))) return std::nullopt;
  // The wait above was capped, so a provider taking 3 s has used up 1 s and now counts as missing.
  // One taking exactly the time-out is missing too.
  if (provider.takes >= providerTimeout) return std::nullopt;
  return copied(*provider.gives, bytesRead_);
}

void Pasteboard::noteRead(std::string_view type) {
  std::lock_guard guard(lock_);
  auto found = reads_.find(type);
  if (found == reads_.end()) found = reads_.emplace(std::string(type), 0).first;
  ++found->second;
}

bool Pasteboard::pass(Nanoseconds duration) {
  std::unique_lock held(waits_->lock);
  // No time passes on the clock, but cancellation still counts: after cancelReads even an instant
  // provider gives nothing.
  if (duration <= Nanoseconds::zero()) return !readsCancelled_;
  // Waits under the wait room's lock and not `lock_`, so others can use the pasteboard meanwhile.
  return !clock_.waitUntil(waits_, held, clock_.uptime() + duration,
                           [this] { return readsCancelled_; });
}

void Pasteboard::cancelReads() {
  std::lock_guard held(waits_->lock);
  // Set under the lock the waiting read holds when it tests the flag, so the wake-up cannot be
  // missed. Nothing sets it back.
  readsCancelled_ = true;
  waits_->wake.notify_all();
}

void Pasteboard::copy(std::vector<OfferedItem> items) {
  std::lock_guard guard(lock_);
  ++count_;
  // A writer that cleared before this copy and writes after it is refused, so it cannot add to
  // content that is not its own.
  ownedByWriter_ = false;
  items_ = std::move(items);
}

void Pasteboard::copyText(std::string_view text) {
  copy({OfferedItem().with("public.utf8-plain-text", text)});
}

void Pasteboard::setChangeCount(int64_t count) {
  std::lock_guard guard(lock_);
  count_ = count;
}

void Pasteboard::at(Moment moment, std::function<void()> action) {
  std::lock_guard guard(lock_);
  actions_.emplace(moment, std::move(action));
}

void Pasteboard::fire(Moment moment) {
  std::function<void()> action;
  {
    std::lock_guard guard(lock_);
    auto found = actions_.find(moment);
    if (found == actions_.end()) return;
    action = std::move(found->second);
    // Taken out before it runs, so an action that brings about the same moment again does not call
    // itself, and it can register a successor. Each occurrence uses up one action.
    actions_.erase(found);
  }
  action();
}

void Pasteboard::failWrites(int times) {
  std::lock_guard guard(lock_);
  failWrites_ = times;
}

void Pasteboard::dropFileItems(bool drop) {
  std::lock_guard guard(lock_);
  dropFiles_ = drop;
}

void Pasteboard::withholdItemList(bool withhold) {
  std::lock_guard guard(lock_);
  withholdList_ = withhold;
}

int Pasteboard::readsOf(std::string_view type) const {
  std::lock_guard guard(lock_);
  auto found = reads_.find(type);
  return found == reads_.end() ? 0 : found->second;
}

int Pasteboard::itemListReads() const {
  std::lock_guard guard(lock_);
  return listReads_;
}

int Pasteboard::changeCountReads() const {
  std::lock_guard guard(lock_);
  return countReads_;
}

int Pasteboard::clears() const {
  std::lock_guard guard(lock_);
  return clears_;
}

std::vector<OfferedItem> Pasteboard::items() const {
  std::lock_guard guard(lock_);
  return items_;
}

Pasteboard::Snapshot Pasteboard::snapshot() const {
  std::lock_guard guard(lock_);
  return {count_, items_};
}

TAVILUNE_IDLE_PATH std::optional<Pasteboard::Snapshot> Pasteboard::snapshotUnless(int64_t count) const {
  // The watch asks this every tick: an unchanged count answers without the lock.
  if (count_.load() == count) return std::nullopt;
  std::lock_guard guard(lock_);
  // The count is compared again because the first look was without the lock. Count and items are
  // then copied under one lock, so they belong together.
  if (count_ == count) return std::nullopt;
  return Snapshot{count_, items_};
}

namespace {

// Answers from the snapshot taken when it was made or last synchronized, not from the live
// pasteboard. Reads still go through the board, which counts them and waits for providers. It
// holds the board by reference and must not outlive it.
class Reference final : public PasteboardReference {
 public:
  explicit Reference(Pasteboard& board) : board_(board), snapshot_(board.snapshot()) {}

  TAVILUNE_IDLE_PATH bool synchronize() override {
    auto now = board_.snapshotUnless(snapshot_.count);
    if (!now) return false;
    snapshot_ = std::move(*now);
    return true;
  }
  std::optional<std::size_t> itemCount() override { return snapshot_.items.size(); }
  std::optional<std::vector<std::string>> flavors(std::size_t item) override {
    if (item >= snapshot_.items.size()) return std::nullopt;
    std::vector<std::string> out;
    for (const auto& entry : snapshot_.items[item].entries) out.push_back(entry.type);
    return out;
  }
  std::optional<PasteboardBytes> data(std::size_t item, std::string_view flavor) override {
    if (item >= snapshot_.items.size()) return std::nullopt;
    for (const auto& entry : snapshot_.items[item].entries) {
      if (entry.type == flavor) return board_.read(entry);
    }
    return std::nullopt;
  }
  bool clear() override {
    board_.clearContents();
    return true;
  }
  bool put(PasteboardBytes bytes, std::string_view flavor, std::uint64_t itemID) override {
    // Item IDs start at 1, so 0 names no item.
    if (itemID == 0) return false;
    auto items = board_.items();
    // An ID past the end grows the list: ID 3 on a pasteboard with one item leaves the second
    // empty and fills the third.
    if (items.size() < itemID) items.resize(itemID);
    items[itemID - 1].with(std::string(flavor), std::move(bytes));
    std::vector<PasteboardItem> written;
    for (const auto& item : items) {
      PasteboardItem out;
      for (const auto& entry : item.entries) out.set(entry.type, entry.bytes);
      written.push_back(std::move(out));
    }
    // writeObjects needs a clear first and only appends, so the whole content is written anew. The
    // clear moves the count by one; putting the old number back keeps an added flavor from looking
    // like a new copy.
    const auto count = board_.changeCount();
    board_.clearContents();
    const bool ok = board_.writeObjects(written);
    board_.setChangeCount(count);
    return ok;
  }

 private:
  Pasteboard& board_;
  Pasteboard::Snapshot snapshot_;
};

}  // namespace

Pasteboards::Pasteboards(Clock& clock)
    : clock_(clock), general_(clock, "Apple CFPasteboard general"), drag_(clock, "Apple CFPasteboard drag") {}

void Pasteboards::cancelReads() {
  general_.cancelReads();
  drag_.cancelReads();
  // Only the unique pasteboards need the lock, as their list can grow; the other two are fixed
  // members.
  std::lock_guard guard(lock_);
  for (const auto& board : unique_) board->cancelReads();
}

Pasteboard& Pasteboards::unique() {
  std::lock_guard guard(lock_);
  // The list never shrinks, so the numbers, starting at 1, do not repeat. Each pasteboard is
  // allocated on its own, so references handed out earlier stay valid when the vector grows.
  unique_.push_back(std::make_unique<Pasteboard>(
      clock_, "com.tavilune.unique-" + std::to_string(unique_.size() + 1)));
  return *unique_.back();
}

std::unique_ptr<PasteboardReference> Pasteboards::reference(std::string_view managerName) {
  if (refuseReferences_) return nullptr;
  if (managerName == clipboardName) return std::make_unique<Reference>(general_);
  if (managerName == drag_.name()) return std::make_unique<Reference>(drag_);
  std::lock_guard guard(lock_);
  for (const auto& board : unique_) {
    if (board->name() == managerName) return std::make_unique<Reference>(*board);
  }
  return nullptr;
}

}  // namespace tavilune::platform::sim
