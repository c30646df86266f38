/*
 * Runs the store on a simulated file system rooted in a temporary folder and an executor whose
 * queued work waits until a test drains or settles it. A test prepares the folder, opens a store,
 * makes a change, settles, and then compares what was published, what was journalled and what the
 * file holds. The journal is cleared at the point from which its events count: before opening
 * where the load's own events are wanted, after it where only the change's are. Failures come from
 * files_.failNext or from what is put in the file's place.
 */
#include "app/Services/remembered_forms_store.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "kit/Destination/remembered_forms_file.h"
#include "platform/executor.h"
#include "platform/sim/files.h"
#include "platform/virtual_clock.h"

namespace tavilune::app {
namespace remembered_forms_store_test {
namespace {

using namespace std::chrono_literals;
using kit::RememberedFormRecord;
using Field = RememberedFormRecord::Field;
using Event = kit::Journal::Event;
using Fields = kit::Journal::Fields;

// Fixed, so no record depends on when the tests run.
const RememberedFormRecord::Time kNow = std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} + 9h;

// The fields differ only in their label, so two forms with the same labels and bundle repeat each
// other's fields for the store.
RememberedFormRecord form(std::string id, std::string name, std::vector<std::string> labels,
                          std::string bundle = "com.example.mail") {
  std::vector<Field> fields;
  for (auto& label : labels) {
    fields.emplace_back(kit::DestinationFieldFingerprint({.role = "AXTextField", .label = label}),
                        kit::FormField::Nature::Text, kit::FitKind::Text);
  }
  return RememberedFormRecord(std::move(id), std::move(name), "Mail", std::move(bundle), kNow, std::move(fields), {});
}

// Members are built in the order they are declared: files_ needs the root and executor_ needs the
// clock. The stores are locals of the tests, so their destructors, which wait on the executor's
// queue, run while all of this still exists.
class RememberedFormsStoreTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep runs side by side apart; clearing first removes what
  // an earlier run with the same id left.
  static std::filesystem::path freshRoot() {
    auto root = std::filesystem::temp_directory_path() /
                ("tavilune-forms-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    return root;
  }
  ~RememberedFormsStoreTest() override { std::filesystem::remove_all(root_); }

  // The mask keeps the permission bits with set-id and sticky and drops the file type. stat
  // follows links, so for one it tells the target's mode.
  static unsigned modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
  }
  // A store whose file has been read.
  std::unique_ptr<RememberedFormsStore> open() {
    auto store = std::make_unique<RememberedFormsStore>(
        RememberedFormsStore::Needs{.files = files_, .journal = journal_, .executor = executor_});
    // Drained rather than settled: the read is taken here, so forms.loaded is in the journal
    // before the caller clears it.
    store->drain();
    return store;
  }
  // Runs what the store's queue was given and what it told the main thread.
  void settle() { executor_.runUntilIdle(); }
  // The file's forms as (id, name); none when there is no file or it does not read.
  std::optional<std::vector<std::pair<std::string, std::string>>> onDisk(const RememberedFormsStore& store) {
    auto bytes = files_.read(store.fileURL());
    if (!std::holds_alternative<std::string>(bytes)) return std::nullopt;
    auto file = kit::RememberedFormsFile::decode(std::get<std::string>(bytes));
    if (!file) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& f : file->forms) out.emplace_back(f.id, f.name);
    return out;
  }
  std::vector<std::pair<std::string, std::string>> listed(const RememberedFormsStore& store) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& f : store.forms().value()) out.emplace_back(f.id, f.name);
    return out;
  }
  // Only kind and fields, oldest first; the fields hold their values as text, so a count of 2
  // compares as "2" and a flag as "true".
  std::vector<std::pair<std::string, Fields>> events() {
    std::vector<std::pair<std::string, Fields>> out;
    for (const Event& e : journal_.tail(100)) out.emplace_back(e.kind, e.fields);
    return out;
  }

  std::filesystem::path root_ = freshRoot();
  platform::sim::Files files_{root_};
  kit::Journal journal_{100, [] { return uint64_t{0}; }};
  platform::VirtualClock clock_;
  platform::Executor executor_{clock_};
};

using Listed = std::vector<std::pair<std::string, std::string>>;
using Journalled = std::vector<std::pair<std::string, Fields>>;

// Each case puts `before` on disk, makes one call and checks four things: the list, the journal,
// how often the list was published and the file.
TEST_F(RememberedFormsStoreTest, EveryChangeKeepsTheListTheJournalAndTheFileInStep) {
  const auto mail = form("M1", "Form in Mail", {"Email", "Zip"});
  const auto mail2 = form("M2", "Form in Mail 2", {"Name", "Phone"});
  struct Case {
    const char* name;
    std::vector<RememberedFormRecord> before;
    std::function<void(RememberedFormsStore&)> call;
    Listed after;
    Journalled journal;
    bool written = true;  // else the file holds the list before
  };
  // The first case repeats M1's labels in M1's application, so NEW is stored as M1 under its old
  // name and moves ahead of X. With one more label it is a new form and only its name gives way:
  // "Form in Mail" and "Form in Mail 2" are taken, so it becomes "Form in Mail 3". In the cut case
  // the name is 69 letters and an accented e of two code points, 70 characters in all, of which 60
  // stay.
  const Case cases[] = {
      {"replaces the same fields, keeping id and name", {form("X", "Other", {"A", "B"}), mail},
       [](RememberedFormsStore& s) { s.remember(form("NEW", "Form in Mail", {"Email", "Zip"})); },
       {{"M1", "Form in Mail"}, {"X", "Other"}},
       {{"forms.remember", {{"fields", "2"}, {"filled", "2"}, {"others", "0"}, {"replaced", "true"}, {"count", "2"}}}}},
      {"another application replaces nothing", {mail},
       [](RememberedFormsStore& s) { s.remember(form("NEW", "Form in Mail", {"Email", "Zip"}, "com.example.other")); },
       {{"NEW", "Form in Mail 2"}, {"M1", "Form in Mail"}},
       {{"forms.remember", {{"fields", "2"}, {"filled", "2"}, {"others", "0"}, {"replaced", "false"}, {"count", "2"}}}}},
      {"one more field replaces nothing", {mail, mail2},
       [](RememberedFormsStore& s) { s.remember(form("NEW", "Form in Mail", {"Email", "Zip", "Town"})); },
       {{"NEW", "Form in Mail 3"}, {"M1", "Form in Mail"}, {"M2", "Form in Mail 2"}},
       {{"forms.remember", {{"fields", "3"}, {"filled", "3"}, {"others", "0"}, {"replaced", "false"}, {"count", "3"}}}}},
      {"a numbered name gets its own number", {mail, mail2},
       [](RememberedFormsStore& s) { s.remember(form("NEW", "Form in Mail 2", {"Q", "R"})); },
       {{"NEW", "Form in Mail 2 2"}, {"M1", "Form in Mail"}, {"M2", "Form in Mail 2"}},
       {{"forms.remember", {{"fields", "2"}, {"filled", "2"}, {"others", "0"}, {"replaced", "false"}, {"count", "3"}}}}},
      {"replacing a changed form in one step", {mail, mail2},
       [](RememberedFormsStore& s) {
         // Name, Phone and Town together match no stored form, so it is the id M2 that finds the
         // one to replace; the incoming id and name are dropped for M2's.
         const auto stored = s.remember(form("NEW", "Form in Mail", {"Name", "Phone", "Town"}), "M2");
         EXPECT_EQ(stored.id, "M2");
       },
       {{"M2", "Form in Mail 2"}, {"M1", "Form in Mail"}},
       {{"forms.remember", {{"fields", "3"}, {"filled", "3"}, {"others", "0"}, {"replaced", "true"}, {"count", "2"}}}}},
      {"rename trimmed", {mail}, [](RememberedFormsStore& s) { s.rename("M1", "  Orders \n"); },
       {{"M1", "Orders"}}, {{"forms.rename", {{"count", "1"}}}}},
      {"rename cut at 60 characters", {mail},
       [](RememberedFormsStore& s) { s.rename("M1", std::string(69, 'x') + "e\u0301"); },
       {{"M1", std::string(60, 'x')}}, {{"forms.rename", {{"count", "1"}}}}},
      {"rename to another form's name", {mail, mail2}, [](RememberedFormsStore& s) { s.rename("M2", "Form in Mail"); },
       {{"M1", "Form in Mail"}, {"M2", "Form in Mail"}}, {{"forms.rename", {{"count", "2"}}}}},
      {"rename to spaces", {mail}, [](RememberedFormsStore& s) { s.rename("M1", "   "); }, {{"M1", "Form in Mail"}},
       {}, false},
      {"rename to the same name", {mail}, [](RememberedFormsStore& s) { s.rename("M1", " Form in Mail "); },
       {{"M1", "Form in Mail"}}, {}, false},
      {"rename to a long name already cut", {form("M1", std::string(60, 'x'), {"A", "B"})},
       [](RememberedFormsStore& s) { s.rename("M1", std::string(70, 'x')); }, {{"M1", std::string(60, 'x')}}, {},
       false},
      {"rename an unknown id", {mail}, [](RememberedFormsStore& s) { s.rename("Z", "New"); }, {{"M1", "Form in Mail"}},
       {}, false},
      {"forget one", {mail, mail2}, [](RememberedFormsStore& s) { s.forget("M1"); }, {{"M2", "Form in Mail 2"}},
       {{"forms.forget", {{"all", "false"}, {"left", "1"}}}}},
      {"forget an unknown id", {mail}, [](RememberedFormsStore& s) { s.forget("Z"); }, {{"M1", "Form in Mail"}}, {},
       false},
      {"forget the only one", {mail}, [](RememberedFormsStore& s) { s.forget("M1"); }, {},
       {{"forms.forget", {{"all", "false"}, {"left", "0"}}}}},
      {"forget all", {mail, mail2}, [](RememberedFormsStore& s) { s.forgetAll(); }, {},
       {{"forms.forget", {{"all", "true"}, {"forgotten", "2"}, {"left", "0"}}}}},
      {"forget all of none", {}, [](RememberedFormsStore& s) { s.forgetAll(); }, {}, {}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Otherwise the store would load what the previous case wrote.
    std::filesystem::remove_all(files_.applicationSupport());
    if (!c.before.empty()) {
      ASSERT_FALSE(files_.createFolders(files_.applicationSupport() / "Tavilune", 0700));
      ASSERT_FALSE(files_.writeAtomically(files_.applicationSupport() / "Tavilune" / "remembered-forms.json",
                                          *kit::RememberedFormsFile::of(c.before).encoded(), 0600));
    }
    auto store = open();
    Listed before;
    for (const auto& f : c.before) before.emplace_back(f.id, f.name);
    ASSERT_EQ(listed(*store), before);
    // Drops the load's events; c.journal lists those of the call alone.
    journal_.clear();
    int published = 0;
    auto watch = store->forms().stream().connect([&](const auto&) { ++published; });
    // Set back after connecting, so a telling on connection would not count.
    published = 0;
    c.call(*store);
    // Saving happens on the queue, so the file and any failure event can be checked only after
    // this.
    settle();
    EXPECT_EQ(listed(*store), c.after);
    EXPECT_EQ(events(), c.journal);
    // A replacement takes one form out and puts one in, yet is published once; a call that changes
    // nothing is not published at all.
    EXPECT_EQ(published, c.written ? 1 : 0);
    const auto disk = onDisk(*store);
    if (!c.written) {
      EXPECT_EQ(disk.value_or(Listed{}), before);
    } else if (c.after.empty()) {
      EXPECT_FALSE(files_.exists(store->fileURL()));
    } else {
      EXPECT_EQ(disk, c.after);
    }
  }
}

// The other application's form lies between the two in the file, so the answer shows both the
// filter and that the order is kept.
TEST_F(RememberedFormsStoreTest, LoadsOnceAndAnswersAnApplicationsForms) {
  ASSERT_FALSE(files_.createFolders(files_.applicationSupport() / "Tavilune", 0700));
  const auto other = form("O", "Other", {"A", "B"}, "com.example.other");
  ASSERT_FALSE(files_.writeAtomically(
      files_.applicationSupport() / "Tavilune" / "remembered-forms.json",
      *kit::RememberedFormsFile::of({form("M1", "a", {"A", "B"}), other, form("M2", "b", {"C", "D"})}).encoded(), 0600));
  auto store = open();
  EXPECT_EQ(events(), (Journalled{{"forms.loaded", {{"count", "3"}}}}));
  std::vector<std::string> ids;
  for (const auto& f : store->forms("com.example.mail")) ids.push_back(f.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"M1", "M2"}));
}

TEST_F(RememberedFormsStoreTest, WritesOwnerOnlyWhateverTheMask) {
  // A mask of 0 takes no bits away, so the modes found are the ones the store asked for: a file
  // created with 0666 would stay 0666 and fail. The mask belongs to the whole process and is put
  // back before the checks.
  const mode_t mask = ::umask(0);
  auto store = open();
  store->remember(form("A", "Form in Mail", {"Email", "Zip"}));
  // The folder and file are made here, on the queue, so this has to run before the mask is
  // restored.
  settle();
  ::umask(mask);
  EXPECT_EQ(modeOf(store->fileURL().parent_path()), 0700u);
  EXPECT_EQ(modeOf(store->fileURL()), 0600u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(store->fileURL().parent_path()), {}), 1);
}

TEST_F(RememberedFormsStoreTest, AFailedWriteKeepsTheChangeAndTheEarlierFile) {
  auto store = open();
  store->remember(form("A", "Form in Mail", {"Email", "Zip"}));
  settle();
  journal_.clear();
  // Fails one write only, so the later rename reaches the disk.
  files_.failNext(platform::sim::Files::Operation::write, std::make_error_code(std::errc::no_space_on_device));
  store->remember(form("B", "Form in Mail", {"Name", "Phone"}));
  settle();
  EXPECT_EQ(listed(*store), (Listed{{"B", "Form in Mail 2"}, {"A", "Form in Mail"}}));
  // Event 0 is forms.remember, journalled with the change itself; the failure follows when the
  // queue runs.
  EXPECT_EQ(events()[1], (std::pair<std::string, Fields>{"forms.notWritten", {{"count", "2"}}}));
  EXPECT_EQ(onDisk(*store), (Listed{{"A", "Form in Mail"}}));
  // The next change writes the whole list.
  store->rename("A", "Orders");
  settle();
  EXPECT_EQ(onDisk(*store), (Listed{{"B", "Form in Mail 2"}, {"A", "Orders"}}));
}

TEST_F(RememberedFormsStoreTest, AnUnreadableFileIsSetAsideBeforeTheFirstWrite) {
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Well formed but of a version decode refuses. The text replaced is the 12 characters from the
  // opening quote to the 1; were it not found, replace would throw instead of testing the wrong
  // thing.
  std::string otherVersion = *kit::RememberedFormsFile::of({form("M1", "a", {"A", "B"})}).encoded();
  otherVersion.replace(otherVersion.find("\"version\": 1"), 12, "\"version\": 2");
  const Case cases[] = {{"damaged", "{\"forms\": [{"}, {"another version", otherVersion}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(files_.applicationSupport());
    const auto folder = files_.applicationSupport() / "Tavilune";
    ASSERT_FALSE(files_.createFolders(folder, 0700));
    // Open to others on purpose: the check for 0600 after the move needs a mode that has to
    // change.
    ASSERT_FALSE(files_.writeAtomically(folder / "remembered-forms.json", c.bytes, 0644));
    // Before opening this time, as the load's own events are among the four expected.
    journal_.clear();
    auto store = open();
    EXPECT_TRUE(store->forms().value().empty());
    // Forgetting nothing writes nothing: the file stays where it was.
    store->forgetAll();
    settle();
    EXPECT_EQ(std::get<std::string>(files_.read(store->fileURL())), c.bytes);
    store->remember(form("A", "Form in Mail", {"Email", "Zip"}));
    settle();
    EXPECT_EQ(std::get<std::string>(files_.read(store->asideURL())), c.bytes);
    EXPECT_EQ(store->asideURL().filename(), "remembered-forms.unreadable.json");
    EXPECT_EQ(modeOf(store->asideURL()), 0600u);
    EXPECT_EQ(onDisk(*store), (Listed{{"A", "Form in Mail"}}));
    const Journalled journalled = events();
    // Event 2, not compared, is forms.remember: it is journalled in the call, before the queue's
    // save moves the file.
    ASSERT_EQ(journalled.size(), 4u);
    EXPECT_EQ(journalled[0], (std::pair<std::string, Fields>{"forms.unreadable", {{"reason", "damaged"}}}));
    EXPECT_EQ(journalled[1], (std::pair<std::string, Fields>{"forms.loaded", {{"count", "0"}}}));
    EXPECT_EQ(journalled[3],
              (std::pair<std::string, Fields>{"forms.setAside", {{"file", "remembered-forms.unreadable.json"}}}));
  }
}

// The file is read on the store's queue, not in the constructor: the forms
// arrive with the queue's turn, told once more to the list's observers.
TEST_F(RememberedFormsStoreTest, TheFileIsReadOnTheStoresQueue) {
  ASSERT_FALSE(files_.createFolders(files_.applicationSupport() / "Tavilune", 0700));
  ASSERT_FALSE(files_.writeAtomically(files_.applicationSupport() / "Tavilune" / "remembered-forms.json",
                                      *kit::RememberedFormsFile::of({form("M1", "a", {"A", "B"})}).encoded(), 0600));
  // Built directly, because open() would drain the queue and hide the moment before the read.
  RememberedFormsStore store({.files = files_, .journal = journal_, .executor = executor_});
  EXPECT_TRUE(store.forms().value().empty());
  EXPECT_TRUE(events().empty());
  settle();
  EXPECT_EQ(listed(store), (Listed{{"M1", "a"}}));
  EXPECT_EQ(events(), (Journalled{{"forms.loaded", {{"count", "1"}}}}));
}

// Whatever stands in the file's place is read only when it is a regular file
// within the store's bound: a link is not followed (its target keeps its
// bytes and its mode), a pipe does not hold the launch, a device is never
// read. Each is set aside before the first write, as a damaged file is.
TEST_F(RememberedFormsStoreTest, OnlyARegularFileWithinTheBoundIsRead) {
  // Holds forms that decode, so a link that was followed would show up as a list that is not
  // empty.
  const auto outside = root_ / "outside.json";
  const std::string forms = *kit::RememberedFormsFile::of({form("O", "Outside", {"A", "B"})}).encoded();
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::string reason;
  };
  const Case cases[] = {
      {"a link to an endless device", [](const auto& at) { std::filesystem::create_symlink("/dev/zero", at); },
       std::make_error_code(std::errc::too_many_symbolic_link_levels).message()},
      {"a link to forms elsewhere", [&](const auto& at) { std::filesystem::create_symlink(outside, at); },
       std::make_error_code(std::errc::too_many_symbolic_link_levels).message()},
      {"a named pipe with no writer", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); },
       std::make_error_code(std::errc::invalid_argument).message()},
      {"a file past the bound",
       [](const auto& at) {
         // An empty file stretched to one byte past the bound: 16 shifted by 20 is 16777216, so it
         // is 16777217 bytes long.
         ASSERT_TRUE(std::ofstream(at).good());
         std::filesystem::resize_file(at, RememberedFormsStore::largestFile + 1);
       },
       std::make_error_code(std::errc::file_too_large).message()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(files_.applicationSupport());
    // Written afresh for each case with 0644, so that a mode changed through the link would show
    // at the end.
    ASSERT_FALSE(files_.writeAtomically(outside, forms, 0644));
    const auto folder = files_.applicationSupport() / "Tavilune";
    ASSERT_FALSE(files_.createFolders(folder, 0700));
    c.make(folder / "remembered-forms.json");
    journal_.clear();
    // Returning at all is part of the check: opening a pipe without a writer for plain reading
    // would block.
    auto store = open();
    EXPECT_TRUE(store->forms().value().empty());
    EXPECT_EQ(events()[0], (std::pair<std::string, Fields>{"forms.unreadable", {{"reason", c.reason}}}));
    store->remember(form("A", "Form in Mail", {"Email", "Zip"}));
    settle();
    EXPECT_EQ(onDisk(*store), (Listed{{"A", "Form in Mail"}}));
    // symlink_status looks at the entry itself, so a link counts whether or not its target exists.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(store->asideURL())));
    EXPECT_EQ(std::get<std::string>(files_.read(outside)), forms);
    EXPECT_EQ(modeOf(outside), 0644u);
  }
}

// A set-aside that cannot be made writes nothing: the unreadable file stays
// where it was, the failure is journalled and told, and the next change tries
// again. A name already taken (by an earlier file or a folder) is passed over.
TEST_F(RememberedFormsStoreTest, AnUnreadableFileIsNeverWrittenOverWhenItCannotBeSetAside) {
  const auto folder = files_.applicationSupport() / "Tavilune";
  ASSERT_FALSE(files_.createFolders(folder, 0700));
  ASSERT_FALSE(files_.writeAtomically(folder / "remembered-forms.json", "{damaged", 0600));
  // Takes the first name for set-aside files, which leaves number 2 as the first free one.
  std::filesystem::create_directory(folder / "remembered-forms.unreadable.json");
  auto store = open();
  int told = 0;
  store->onNotSaved([&] { ++told; });
  journal_.clear();
  files_.failNext(platform::sim::Files::Operation::rename, std::make_error_code(std::errc::permission_denied));
  store->remember(form("A", "Form in Mail", {"Email", "Zip"}));
  settle();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(std::get<std::string>(files_.read(store->fileURL())), "{damaged");
  EXPECT_EQ(events()[1], (std::pair<std::string, Fields>{
                             "forms.notSetAside",
                             {{"error", std::make_error_code(std::errc::permission_denied).message()}}}));
  journal_.clear();
  // This change saves again with the file still marked unreadable, so the move is tried a second
  // time.
  store->rename("A", "Orders");
  settle();
  EXPECT_EQ(told, 1);
  EXPECT_EQ(store->asideURL(2).filename(), "remembered-forms.unreadable-2.json");
  EXPECT_EQ(std::get<std::string>(files_.read(store->asideURL(2))), "{damaged");
  EXPECT_EQ(events()[1], (std::pair<std::string, Fields>{"forms.setAside",
                                                         {{"file", "remembered-forms.unreadable-2.json"}}}));
  EXPECT_EQ(onDisk(*store), (Listed{{"A", "Orders"}}));
}

// Texts from other applications that are not well-formed UTF-8 are stored
// with U+FFFD in their place: the form is written, and every later one too.
TEST_F(RememberedFormsStoreTest, ATextNotInUtf8IsStoredWellFormed) {
  auto store = open();
  // \xC3 opens a sequence that never continues and \xFF is never valid in UTF-8. In the next line
  // \xE2\x82 is the start of a three-byte character cut short, which becomes one U+FFFD and not
  // two.
  RememberedFormRecord bad = form("A", "Form in \xC3", {"E\xFFmail", "Zip"});
  bad.appName = "Ma\xE2\x82il";
  store->remember(bad);
  store->remember(form("B", "Form in Notes", {"Name", "Phone"}));
  settle();
  EXPECT_EQ(onDisk(*store), (Listed{{"B", "Form in Notes"}, {"A", "Form in \uFFFD"}}));
  EXPECT_EQ(store->forms().value()[1].appName, "Ma\uFFFDil");
  // The label is repaired when its fingerprint is made; the store's own pass covers id, name,
  // application name and bundle ID.
  EXPECT_EQ(store->forms().value()[1].fields[0].fingerprint.label(), "E\uFFFDmail");
  store->rename("B", "Notes \xF0\x9F");
  settle();
  EXPECT_EQ(onDisk(*store), (Listed{{"B", "Notes \uFFFD"}, {"A", "Form in \uFFFD"}}));
}

// Temporaries of writes killed before their rename are whole copies of the
// forms: they go at launch and with Forget All. An earlier folder open to
// others is made the owner's own at the next write.
TEST_F(RememberedFormsStoreTest, LeftoverCopiesGoAndTheFolderIsMadePrivate) {
  const auto folder = files_.applicationSupport() / "Tavilune";
  ASSERT_FALSE(files_.createFolders(folder, 0755));
  // chmod is not narrowed by the process's mask, as creating a folder is, so the folder is surely
  // open to others here.
  ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
  const auto leftover = [&](const char* tail) {
    ASSERT_FALSE(files_.writeAtomically(folder / (std::string("remembered-forms.json.tmp-") + tail), "{}", 0600));
  };
  leftover("1-0");
  auto store = open();
  // No change has been made yet, so it was the load that removed it.
  EXPECT_FALSE(files_.exists(folder / "remembered-forms.json.tmp-1-0"));
  store->remember(form("A", "Form in Mail", {"Email", "Zip"}));
  settle();
  EXPECT_EQ(modeOf(folder), 0700u);
  // Put there after the load, so only the save of an empty list can remove it.
  leftover("2-0");
  store->forgetAll();
  settle();
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 0);
}

}  // namespace
}  // namespace remembered_forms_store_test
}  // namespace tavilune::app
