// Files under the simulation's root: folders, modes of atomic writes, reads,
// removal, and injected failures that leave earlier files as they were.
#include "platform/sim/files.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace tavilune::platform::sim {
namespace {

// Gives each test a root of its own, named after the process and the test, so that test processes
// running side by side do not share files. The folder goes away with the fixture.
class FilesTest : public testing::Test {
 protected:
  // Static because it runs while the members are still being set up. It clears the folder first,
  // in case an earlier run with the same process id left one behind.
  static std::filesystem::path freshRoot() {
    auto root = std::filesystem::temp_directory_path() /
                ("tavilune-files-" + std::to_string(::getpid()) + "-" +
                 testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root);
    return root;
  }
  ~FilesTest() override { std::filesystem::remove_all(root_); }

  // Asks the system directly rather than `Files::mode`, so a mode check does not rest on the class
  // under test.
  static unsigned modeOf(const std::filesystem::path& path) {
    struct stat status {};
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
  }
  // An error becomes "<error>", so a comparison fails with a readable difference instead of an
  // exception from `std::get`.
  std::string text(const std::filesystem::path& file) {
    auto got = files_.read(file);
    return std::holds_alternative<std::string>(got) ? std::get<std::string>(got) : "<error>";
  }

  // Must stay declared before `files_`: members are set up in this order, and `Files` needs a root
  // that exists.
  std::filesystem::path root_ = freshRoot();
  Files files_{root_};
};

TEST_F(FilesTest, FoldersAndModedAtomicWrites) {
  const auto folder = files_.applicationSupport() / "Tavilune";
  EXPECT_TRUE(folder.string().starts_with(root_.string()));
  // An error code is true when it holds an error, so "false" means success throughout these tests.
  ASSERT_FALSE(files_.createFolders(folder, 0700));
  EXPECT_FALSE(files_.createFolders(folder, 0700));  // existing is no error
  EXPECT_EQ(modeOf(folder), 0700u);

  const auto file = folder / "flow-session.bin";
  // With this mask a plain create would turn 0644 into 0600. The mask belongs to the whole
  // process, so it is put back before the ASSERT, which may leave the test early.
  const mode_t mask = ::umask(077);
  const auto error = files_.writeAtomically(file, "first", 0644);
  ::umask(mask);
  ASSERT_FALSE(error);
  EXPECT_EQ(modeOf(file), 0644u);  // exactly the mode asked, despite the mask
  // The length is given because the text holds a zero byte: 6 for "second", 1 for the zero and 5
  // for "bytes" make 12. Without it the string would end after "second".
  ASSERT_FALSE(files_.writeAtomically(file, std::string("second\0bytes", 12), 0600));
  EXPECT_EQ(modeOf(file), 0600u);
  EXPECT_EQ(text(file), std::string("second\0bytes", 12));
  // One entry in the folder means that neither write left its temporary behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);

  EXPECT_TRUE(files_.exists(file));
  EXPECT_FALSE(files_.remove(file));
  EXPECT_FALSE(files_.exists(file));
  EXPECT_EQ(files_.remove(file), std::errc::no_such_file_or_directory);
  EXPECT_EQ(std::get<std::error_code>(files_.read(file)), std::errc::no_such_file_or_directory);
}

TEST_F(FilesTest, FolderInsideAFileFails) {
  ASSERT_FALSE(files_.writeAtomically(root_ / "plain", "x", 0644));
  // `mkdir` on "plain" reports that it exists, and only the `stat` after it shows that it is no
  // folder.
  EXPECT_EQ(files_.createFolders(root_ / "plain" / "below", 0755), std::errc::not_a_directory);
  // Here the temporary itself cannot be opened, since its parent is a regular file.
  EXPECT_TRUE(files_.writeAtomically(root_ / "plain" / "file", "x", 0644));
}

TEST_F(FilesTest, InjectedFailuresLeaveTheEarlierFile) {
  const auto file = root_ / "data";
  ASSERT_FALSE(files_.writeAtomically(file, "kept", 0600));
  const auto full = std::make_error_code(std::errc::no_space_on_device);
  struct Case {
    Files::Operation operation;
  } cases[] = {{Files::Operation::write}, {Files::Operation::rename}};
  // The two cases fail at different points: `write` before a temporary exists, `rename` after it
  // has been filled. The count of one entry below therefore checks the cleanup in the second case.
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.operation));
    files_.failNext(c.operation, full);
    EXPECT_EQ(files_.writeAtomically(file, "lost", 0600), full);
    EXPECT_EQ(text(file), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root_), {}), 1);
  }
  files_.failNext(Files::Operation::read, std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(std::get<std::error_code>(files_.read(file)), std::errc::permission_denied);
  EXPECT_EQ(text(file), "kept");  // only the next call failed
  // Two failures are queued, so the first two calls spend them and the third makes the folder.
  files_.failNext(Files::Operation::createFolder, full, 2);
  EXPECT_EQ(files_.createFolders(root_ / "a", 0700), full);
  EXPECT_EQ(files_.createFolders(root_ / "a", 0700), full);
  EXPECT_FALSE(files_.createFolders(root_ / "a", 0700));
  // The injected failure comes before the `unlink`, so the file has to be there still.
  files_.failNext(Files::Operation::remove, full);
  EXPECT_EQ(files_.remove(file), full);
  EXPECT_TRUE(files_.exists(file));
}

}  // namespace
}  // namespace tavilune::platform::sim

namespace tavilune::platform::sim {
namespace {

// Names its root after the process alone, so its tests rely on running one after another within a
// process. The constructor empties what an earlier test may have left.
class FileModesTest : public testing::Test {
 protected:
  FileModesTest() {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  ~FileModesTest() override { std::filesystem::remove_all(root_); }
  std::filesystem::path root_ = std::filesystem::temp_directory_path() /
                                ("tavilune-modes-" + std::to_string(::getpid()));
  Files files_{root_};
};

// A rename carries the mode along with the content: "b" had 0644 and reads back as 0600, the mode
// of "a".
TEST_F(FileModesTest, RenameReplacesAndModesReadBack) {
  const auto a = root_ / "a", b = root_ / "b";
  ASSERT_FALSE(files_.writeAtomically(a, "new", 0600));
  ASSERT_FALSE(files_.writeAtomically(b, "old", 0644));
  EXPECT_FALSE(files_.rename(a, b));
  EXPECT_FALSE(files_.exists(a));
  EXPECT_EQ(std::get<std::string>(files_.read(b)), "new");
  EXPECT_EQ(std::get<unsigned>(files_.mode(b)), 0600u);
  EXPECT_FALSE(files_.changeMode(b, 0640));
  EXPECT_EQ(std::get<unsigned>(files_.mode(b)), 0640u);
  EXPECT_TRUE(std::holds_alternative<std::error_code>(files_.mode(root_ / "missing")));
  // A missing source is an error, though the target exists.
  EXPECT_TRUE(files_.rename(root_ / "missing", b));
}

// Whatever stands in a file's place is read only when it is a regular file
// within the bound: a link is not followed, a pipe or device is neither read
// nor waited on, and a file larger than asked is refused before it is read.
TEST_F(FileModesTest, OnlyARegularFileWithinItsBoundIsRead) {
  const auto outside = root_ / "outside";
  ASSERT_FALSE(files_.writeAtomically(outside, "elsewhere", 0644));
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    std::uintmax_t largest;
    std::variant<std::string, std::errc> read;
  };
  // The first two cases sit on either side of the bound: with a limit of 4, four bytes are read
  // and five are refused. `read` holds either the expected text or the expected error.
  const Case cases[] = {
      {"a regular file", [&](const auto& at) { ASSERT_FALSE(files_.writeAtomically(at, "1234", 0600)); }, 4,
       std::string("1234")},
      {"a file over the bound", [&](const auto& at) { ASSERT_FALSE(files_.writeAtomically(at, "12345", 0600)); },
       4, std::errc::file_too_large},
      {"a link to a file", [&](const auto& at) { std::filesystem::create_symlink(outside, at); }, 100,
       std::errc::too_many_symbolic_link_levels},
      {"a link to an endless device", [](const auto& at) { std::filesystem::create_symlink("/dev/zero", at); }, 100,
       std::errc::too_many_symbolic_link_levels},
      {"a named pipe with no writer", [](const auto& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0600), 0); }, 100,
       std::errc::invalid_argument},
      {"a folder", [](const auto& at) { std::filesystem::create_directory(at); }, 100, std::errc::is_a_directory},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto at = root_ / "entry";
    // All cases use the same path, so the last one's entry has to go first. For a link this
    // removes the link and leaves its target alone.
    std::filesystem::remove_all(at);
    c.make(at);
    const auto got = files_.read(at, c.largest);
    if (const auto* text = std::get_if<std::string>(&c.read)) {
      EXPECT_EQ(std::get<std::string>(got), *text);
    } else {
      // `std::get` throws when the result is of the other kind, so a read that succeeds where an
      // error is expected fails the test too.
      EXPECT_EQ(std::get<std::error_code>(got), std::get<std::errc>(c.read));
    }
  }
}

// A mode is changed on what stands at the path: a link is refused and the
// file it names keeps its mode.
TEST_F(FileModesTest, AModeChangeNeverFollowsALink) {
  const auto outside = root_ / "outside", link = root_ / "link", folder = root_ / "folder";
  ASSERT_FALSE(files_.writeAtomically(outside, "elsewhere", 0644));
  std::filesystem::create_symlink(outside, link);
  EXPECT_EQ(files_.changeMode(link, 0600), std::errc::too_many_symbolic_link_levels);
  // `mode` follows links and `changeMode` does not, so the mode is read from the file itself.
  EXPECT_EQ(std::get<unsigned>(files_.mode(outside)), 0644u);
  ASSERT_FALSE(files_.createFolders(folder, 0755));
  // Folders can be opened for a mode change as well; only `read` turns them away.
  EXPECT_FALSE(files_.changeMode(folder, 0700));
  EXPECT_EQ(std::get<unsigned>(files_.mode(folder)), 0700u);
}

TEST_F(FileModesTest, InjectedRenameAndModeFailuresReport) {
  const auto a = root_ / "a";
  ASSERT_FALSE(files_.writeAtomically(a, "x", 0600));
  // Each operation has its own queue, so both failures can wait together and the rename does not
  // spend the one meant for the mode change.
  files_.failNext(Files::Operation::rename, std::make_error_code(std::errc::io_error));
  files_.failNext(Files::Operation::changeMode, std::make_error_code(std::errc::permission_denied));
  EXPECT_EQ(files_.rename(a, root_ / "b"), std::errc::io_error);
  EXPECT_EQ(files_.changeMode(a, 0700), std::errc::permission_denied);
  EXPECT_TRUE(files_.exists(a));
  // The refused change to 0700 never reached the file.
  EXPECT_EQ(std::get<unsigned>(files_.mode(a)), 0600u);
}

}  // namespace
}  // namespace tavilune::platform::sim

namespace tavilune::platform::sim {
namespace {

TEST_F(FileModesTest, AnExclusiveLockHasOneHolderUntilItIsDropped) {
  const auto file = root_ / "instance.lock";
  auto first = files_.lockExclusively(file, 0600);
  ASSERT_TRUE(std::holds_alternative<std::unique_ptr<FileLock>>(first));
  // The second attempt comes from the same process and is still refused, because the lock belongs
  // to the open descriptor and not to the process.
  EXPECT_TRUE(std::holds_alternative<std::error_code>(files_.lockExclusively(file, 0600)));
  // Destroying the holder closes its descriptor, which frees the lock. The file stays, and the
  // next call locks it again.
  std::get<std::unique_ptr<FileLock>>(first).reset();
  EXPECT_TRUE(std::holds_alternative<std::unique_ptr<FileLock>>(files_.lockExclusively(file, 0600)));
}

}  // namespace
}  // namespace tavilune::platform::sim
