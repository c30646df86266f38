// The session file on the simulated desktop: written through the queue with
// its modes, restored at the next launch, kept aside when it cannot be, and
// the debounced saves of the persister on virtual time.
#include "app/Services/flow_session_store.h"

#include <gtest/gtest.h>

#include "app/Features/session_persister.h"
#include "app/testing/hostile_entries.h"
#include "platform/application.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;

// Drives the session store over a simulated desktop, where queued work runs only when a test lets
// the queue run or a call of the store waits for it. A typical test copies text into the fixture's
// engine, saves, runs the queue, then inspects the file or relaunches. A relaunch builds a second
// store and a fresh engine over the same desktop, so the folder is all that carries the Flow
// across. Failures are armed just before the operation they should hit. The last tests reach the
// store through the persister, whose delay is stepped by hand on virtual time.
core::SettingsData engineSettings() {
  core::SettingsData s;
  s.max_items = 500;
  // 100 shifted left by 20 bits is 104,857,600 bytes, or 100 MiB.
  s.max_memory_bytes = 100ull << 20;
  return s;
}

class FlowSessionStoreTest : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the store and the persister already exist here.
  // Recovery is turned on because saveSoon writes nothing while it is off.
  FlowSessionStoreTest() {
    engine->set_enabled(true);
    AppSettings s = settings.settings();
    s.sessionRecoveryEnabled = true;
    settings.setSettings(s);
  }

  // Every store made here shares the fixture's desktop, file name and journal and differs only in
  // its engine, so each resolves to the same session file.
  std::unique_ptr<FlowSessionStore> storeOver(std::shared_ptr<core::TaviluneEngine> over) {
    return std::make_unique<FlowSessionStore>(
        FlowSessionStore::Needs{.engine = std::move(over),
                                .fileName = std::string(FlowSessionStore::fileName),
                                .files = desktop.files(),
                                .executor = desktop.executor(),
                                .localNotifications = desktop.localNotifications(),
                                .journal = &journal});
  }
  // The id comes from the text, so copy("one") and copy("two") are two different entries, "id-one"
  // and "id-two".
  void copy(const std::string& text) {
    engine->observe_copy("id-" + text, 1,
                         {{"public.utf8-plain-text", std::vector<std::uint8_t>(text.begin(), text.end()), {}}},
                         false, std::nullopt);
  }
  bool fileExists() { return desktop.files().exists(store->fileURL()); }
  // std::get throws when the read gave an error instead of text, so a missing file fails the test
  // rather than passing for an empty one.
  std::string fileText() { return std::get<std::string>(desktop.files().read(store->fileURL())); }
  unsigned modeOf(const std::filesystem::path& p) { return std::get<unsigned>(desktop.files().mode(p)); }
  // The folder is made first, as no save may have run yet. A failed ASSERT leaves only this
  // helper; the calling test goes on.
  void writeFile(std::string_view bytes, unsigned mode = 0600) {
    ASSERT_FALSE(desktop.files().createFolders(store->fileURL().parent_path(), 0700));
    ASSERT_FALSE(desktop.files().writeAtomically(store->fileURL(), bytes, mode));
  }
  // A later launch: a fresh engine restoring from the same folder.
  std::pair<bool, std::shared_ptr<core::TaviluneEngine>> relaunch() {
    // The later store dies on return, while the engine it restored into lives on in the pair for
    // the caller to examine.
    auto fresh = core::TaviluneEngine::create(engineSettings());
    auto later = storeOver(fresh);
    return {later->restoreIfExists(), fresh};
  }

  // The order of these members matters: the store borrows the desktop and the journal, and the
  // persister borrows the store and the settings. Destruction runs in reverse, so each borrower
  // goes before what it refers to.
  platform::sim::Desktop desktop;
  kit::Journal journal;
  SettingsStore settings{{.defaults = desktop.defaults()}};
  std::shared_ptr<core::TaviluneEngine> engine = core::TaviluneEngine::create(engineSettings());
  std::unique_ptr<FlowSessionStore> store = storeOver(engine);
  SessionPersister persister{{.sessionStore = *store, .settingsStore = settings,
                              .executor = desktop.executor()}};
};

TEST_F(FlowSessionStoreTest, ASavedFlowComesBackAtTheNextLaunchWithPrivateModes) {
  copy("one");
  copy("two");
  store->save();
  EXPECT_FALSE(fileExists());  // the write waits for the queue
  desktop.runUntilIdle();
  // Nothing was copied since the save, so exporting again must give the very bytes that were
  // written.
  EXPECT_EQ(fileText(), [&] {
    auto b = engine->export_snapshot();
    return std::string(b.begin(), b.end());
  }());
  EXPECT_EQ(modeOf(store->fileURL()), 0600u);
  EXPECT_EQ(modeOf(store->fileURL().parent_path()), 0700u);
  auto [restored, fresh] = relaunch();
  EXPECT_TRUE(restored);
  EXPECT_EQ(fresh->all_entries(), engine->all_entries());
}

TEST_F(FlowSessionStoreTest, TheSnapshotIsTheFlowAsItWasWhenSaved) {
  copy("one");
  store->save();
  // The save has already taken its copy of the Flow, so this second entry must not reach the file:
  // the relaunch finds one entry, not two.
  copy("two");  // after the save was asked for, before the queue ran
  desktop.runUntilIdle();
  auto [restored, fresh] = relaunch();
  ASSERT_TRUE(restored);
  EXPECT_EQ(fresh->status().total, 1u);
}

TEST_F(FlowSessionStoreTest, AWriteReplacesAnOlderFileAndItsMode) {
  writeFile("old", 0644);
  // A leftover temporary with a wider mode must neither block the write nor pass its 0644 on to
  // the new file.
  ASSERT_FALSE(desktop.files().writeAtomically(store->fileURL().string() + ".tmp", "leftover", 0644));
  copy("one");
  store->save();
  desktop.runUntilIdle();
  EXPECT_EQ(modeOf(store->fileURL()), 0600u);
  EXPECT_TRUE(relaunch().first);
}

TEST_F(FlowSessionStoreTest, AFailedWriteLeavesThePreviousFile) {
  copy("one");
  store->save();
  desktop.runUntilIdle();
  const std::string before = fileText();
  copy("two");
  // Armed only after the first save has run, so it strikes the second write at its last step, when
  // the new bytes would take over the file's name.
  desktop.files().failNext(platform::sim::Files::Operation::rename,
                           std::make_error_code(std::errc::io_error));
  store->save();
  desktop.runUntilIdle();
  EXPECT_EQ(fileText(), before);
}

TEST_F(FlowSessionStoreTest, AClearRightAfterASaveLeavesNoFile) {
  copy("one");
  store->save();
  store->clear();
  // No queue run comes before this check: clear itself waits for the queued write and then
  // deletes. The check after the idle run shows that no write was left behind to bring the file
  // back.
  EXPECT_FALSE(fileExists());
  desktop.runUntilIdle();
  EXPECT_FALSE(fileExists());
}

TEST_F(FlowSessionStoreTest, FilesThatCannotBeRestoredAreKeptAside) {
  auto snapshot = [&] {
    copy("kept");
    auto b = engine->export_snapshot();
    return std::string(b.begin(), b.end());
  }();
  std::string newer = snapshot;
  // Both strings are 11 characters long, so only the digit changes and the rest of the snapshot
  // stays valid. Were the text missing, replace would throw and end the test.
  newer.replace(newer.find("\"version\":1"), 11, "\"version\":9");
  struct Case {
    const char* name;
    std::string bytes;
    bool readFails;
  } cases[] = {
      {"malformed", "{not a snapshot", false},
      {"written by a newer build", newer, false},
      {"a read that fails", snapshot, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    (void)desktop.files().remove(store->asideURL());
    writeFile(c.bytes);
    if (c.readFails) {
      // Armed after the file is written, so the restore's own read uses it up. The bytes are a
      // good snapshot here, and the later read of the file kept aside succeeds.
      desktop.files().failNext(platform::sim::Files::Operation::read,
                               std::make_error_code(std::errc::io_error));
    }
    auto [restored, fresh] = relaunch();
    EXPECT_FALSE(restored);
    EXPECT_EQ(fresh->status().total, 0u);
    EXPECT_FALSE(fileExists());
    EXPECT_EQ(std::get<std::string>(desktop.files().read(store->asideURL())), c.bytes);
  }
}

// What stands in the session file's place at launch is read only when it is
// a regular file: a link to an endless device or a pipe with no writer
// neither crashes nor holds the launch, and is kept aside like a damaged file.
TEST_F(FlowSessionStoreTest, OnlyARegularFileIsRestored) {
  for (const auto& c : testing::hostileEntries()) {
    SCOPED_TRACE(c.name);
    (void)desktop.files().remove(store->asideURL());
    ASSERT_FALSE(desktop.files().createFolders(store->fileURL().parent_path(), 0700));
    ASSERT_TRUE(c.make(store->fileURL()));
    auto [restored, fresh] = relaunch();
    EXPECT_FALSE(restored);
    EXPECT_EQ(fresh->status().total, 0u);
    // symlink_status looks at the entry itself. A plain exists would follow a link and answer for
    // its target, hiding a link left in place or one moved aside.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(store->fileURL())));
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(store->asideURL())));
  }
}

TEST_F(FlowSessionStoreTest, OnlyTheThreeMostRecentDamagedFilesAreKeptAsideNumbered) {
  for (const char* bytes : {"{first", "{second", "{third", "{fourth"}) {
    writeFile(bytes);
    // Each launch moves its damaged file aside as number 1 and pushes the earlier ones up by one.
    EXPECT_FALSE(relaunch().first);
  }
  // After four launches the fourth file is number 1, the third 2 and the second 3; the first has
  // dropped out, and no number 4 appears.
  EXPECT_EQ(std::get<std::string>(desktop.files().read(store->asideURL(1))), "{fourth");
  EXPECT_EQ(std::get<std::string>(desktop.files().read(store->asideURL(2))), "{third");
  EXPECT_EQ(std::get<std::string>(desktop.files().read(store->asideURL(3))), "{second");
  EXPECT_FALSE(desktop.files().exists(store->asideURL(4)));
}

TEST_F(FlowSessionStoreTest, TemporariesLeftByKilledWritesGoAtLaunchAndAtClearAndAreNeverRestored) {
  copy("old");
  const auto bytes = engine->export_snapshot();
  const std::string earlierFlow(bytes.begin(), bytes.end());
  const auto folder = store->fileURL().parent_path();
  const std::filesystem::path leftovers[] = {
      folder / "flow-session.bin.tmp-4242-0", folder / "flow-session.bin.tmp-4242-7"};
  // It has the same kind of ending but another base name, so it shows that the cleaning is limited
  // to the session file's own temporaries.
  const std::filesystem::path unrelated = folder / "other.bin.tmp-4242-0";
  auto leave = [&] {
    ASSERT_FALSE(desktop.files().createFolders(folder, 0700));
    for (const auto& file : leftovers) {
      ASSERT_FALSE(desktop.files().writeAtomically(file, earlierFlow, 0600));
    }
    ASSERT_FALSE(desktop.files().writeAtomically(unrelated, "kept", 0600));
  };
  auto left = [&] {
    int count = 0;
    for (const auto& file : leftovers) count += desktop.files().exists(file) ? 1 : 0;
    return count;
  };

  // The leftovers hold a complete snapshot and there is no session file, so a restore that
  // succeeded could only have read a temporary.
  leave();
  auto [restored, fresh] = relaunch();
  EXPECT_FALSE(restored);
  EXPECT_EQ(fresh->status().total, 0u);
  EXPECT_EQ(left(), 0);
  EXPECT_TRUE(desktop.files().exists(unrelated));

  leave();
  store->clear();  // recovery turned off, or the Flow cleared on quit
  EXPECT_EQ(left(), 0);
  EXPECT_TRUE(desktop.files().exists(unrelated));
}

TEST_F(FlowSessionStoreTest, AFolderRemovedWhileRunningIsMadeAgainAtTheNextSave) {
  copy("one");
  store->save();
  desktop.runUntilIdle();
  // Removed directly on disk, behind the store's back, so the next save cannot rely on the folder
  // made by the first.
  std::filesystem::remove_all(store->fileURL().parent_path());
  copy("two");
  store->save();
  desktop.runUntilIdle();
  ASSERT_TRUE(fileExists());
  EXPECT_EQ(modeOf(store->fileURL().parent_path()), 0700u);
  auto [restored, fresh] = relaunch();
  ASSERT_TRUE(restored);
  // Both entries return although the first file is gone, because a save writes the whole Flow and
  // not just what changed.
  EXPECT_EQ(fresh->status().total, 2u);
}

TEST_F(FlowSessionStoreTest, AFailedSaveIsJournalledAndTheNextChangeSavesAgain) {
  copy("one");
  desktop.files().failNext(platform::sim::Files::Operation::createFolder,
                           std::make_error_code(std::errc::permission_denied));
  store->save();
  desktop.runUntilIdle();
  // The queue has run dry and there is still no file: the store does not retry by itself, but
  // waits for the next save.
  EXPECT_FALSE(fileExists());
  const auto events = journal.tail(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, "session.saveFailed");
  EXPECT_EQ(events[0].fields.at("error"), std::make_error_code(std::errc::permission_denied).message());
  copy("two");
  store->save();
  desktop.runUntilIdle();
  EXPECT_TRUE(fileExists());
}

TEST_F(FlowSessionStoreTest, AFolderOpenToOthersIsMadePrivateAtTheNextSave) {
  const auto folder = store->fileURL().parent_path();
  ASSERT_FALSE(desktop.files().createFolders(folder, 0755));
  // Sets the mode outright, so the folder is open to others whatever mode it was created with.
  ASSERT_FALSE(desktop.files().changeMode(folder, 0755));
  copy("one");
  store->save();
  desktop.runUntilIdle();
  EXPECT_EQ(modeOf(folder), 0700u);
}

// A folder that is a link to one elsewhere keeps the mode its owner gave it,
// and the save still goes into it.
TEST_F(FlowSessionStoreTest, AFolderThatIsALinkIsNeitherFollowedNorRefused) {
  const auto folder = store->fileURL().parent_path();
  const auto elsewhere = desktop.files().root() / "elsewhere";
  ASSERT_FALSE(desktop.files().createFolders(elsewhere, 0755));
  ASSERT_FALSE(desktop.files().changeMode(elsewhere, 0755));
  // Only the parent is made, because the link itself must take the folder's name.
  ASSERT_FALSE(desktop.files().createFolders(folder.parent_path(), 0700));
  std::filesystem::create_directory_symlink(elsewhere, folder);
  copy("one");
  store->save();
  desktop.runUntilIdle();
  // An ordinary folder would have been narrowed to 0700; the link's target keeps its 0755.
  EXPECT_EQ(modeOf(elsewhere), 0755u);
  EXPECT_TRUE(fileExists());
}

TEST_F(FlowSessionStoreTest, AnEmptyFileIsDeletedAndNothingRestored) {
  writeFile("");
  EXPECT_FALSE(relaunch().first);
  EXPECT_FALSE(fileExists());
  // Unlike a damaged file, an empty one holds nothing worth keeping, so it takes up no place among
  // those kept aside.
  EXPECT_FALSE(desktop.files().exists(store->asideURL()));
}

TEST_F(FlowSessionStoreTest, NoFileRestoresNothing) { EXPECT_FALSE(relaunch().first); }

TEST_F(FlowSessionStoreTest, WillTerminateWaitsForQueuedWrites) {
  copy("one");
  store->save();
  desktop.localNotifications().post(platform::Application::willTerminateNotification);
  // Delivering the notice runs the store's wait, which runs the queued write.
  desktop.executor().main().post([&] { EXPECT_TRUE(fileExists()); });
  // The check above is posted to the main queue rather than made after this call, since by then
  // the idle run would have written the file anyway.
  desktop.runUntilIdle();
}

TEST_F(FlowSessionStoreTest, ABurstOfChangesIsSavedOnceAfterTheLast) {
  copy("one");
  for (int i = 0; i < 3; ++i) {
    persister.saveSoon();
    desktop.advance(100ms);
  }
  // The calls came at 0, 100 and 200 ms, and the clock now moves from 300 to 499 ms. The file
  // appears at 500, which is 300 ms after the last call; had the first call's wait not been
  // restarted, it would have appeared at 300.
  desktop.advance(199ms);
  EXPECT_FALSE(fileExists());
  desktop.advance(1ms);
  EXPECT_TRUE(fileExists());
  EXPECT_FALSE(persister.hasPendingSave());
}

TEST_F(FlowSessionStoreTest, SaveSoonWithRecoveryOffWritesNothingAndKeepsAPendingSave) {
  copy("one");
  persister.saveSoon();
  AppSettings s = settings.settings();
  s.sessionRecoveryEnabled = false;
  settings.setSettings(s);
  // With recovery off this call neither starts a wait nor cancels the one begun above.
  persister.saveSoon();
  EXPECT_TRUE(persister.hasPendingSave());
  desktop.advance(300ms);
  EXPECT_TRUE(fileExists());  // the waiting save does not look at the setting again
}

TEST_F(FlowSessionStoreTest, FlushWritesAPendingSaveAndWaitsForQueuedOnes) {
  copy("one");
  persister.saveSoon();
  persister.flush();
  EXPECT_TRUE(fileExists());
  EXPECT_FALSE(persister.hasPendingSave());
  // Removing the file makes its return proof of a new write. The same removal before the last
  // flush shows that a flush with nothing pending or queued writes nothing.
  ASSERT_FALSE(desktop.files().remove(store->fileURL()));
  store->save();
  persister.flush();  // nothing pending: no new save, but the queued one lands
  EXPECT_TRUE(fileExists());
  ASSERT_FALSE(desktop.files().remove(store->fileURL()));
  persister.flush();
  EXPECT_FALSE(fileExists());
}

}  // namespace
}  // namespace tavilune::app
