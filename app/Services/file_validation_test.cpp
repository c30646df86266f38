// The file checks on the simulated file probe: each answer of the one-file
// check, the budget, and the one probe queue.
#include "app/Services/file_validation.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "kit/Paste/file_url.h"
#include "platform/sim/desktop.h"

namespace tavilune::app {
namespace {

using namespace std::chrono_literals;
using kit::FileReach;
using Entry = platform::sim::FileProbe::Entry;
using Kind = platform::FileStatus::Kind;

// Encodes the path as a file address, so names with a space or a % sign, as used below, come back
// unchanged when decoded.
core::Representation fileURL(std::string_view path) {
  const auto text = kit::FileURL::address(path);
  return core::Representation::adopt("public.file-url", {text.begin(), text.end()});
}

// Device 1 is also the default for folders, so a test gives a device just to put a file on another
// volume than its quiet folder.
Entry file(std::uint64_t device = 1) { return {.status = {.kind = Kind::Regular, .device = device}}; }
Entry folder(std::uint64_t device = 1) { return {.status = {.kind = Kind::Folder, .device = device}}; }

// Member order matters: `validation` is built last, from references to the probe, clock and budget
// set up above it. With holdJobs set, a posted job is kept instead of run, which plays a hung
// probe.
struct Fixture {
  platform::sim::Desktop desktop;
  platform::sim::FileProbe& probe = desktop.fileProbe();
  kit::KeyBudget budget{desktop.clock(), [this] { return desktop.executor().isMainThread(); }};
  std::vector<std::function<void()>> held;
  bool holdJobs = false;
  int posts = 0;
  FileValidation validation{{.probe = probe,
                             .clock = desktop.clock(),
                             .budget = budget,
                             .postOnProbeQueue = [this](std::function<void()> work) {
                               ++posts;
                               if (holdJobs) {
                                 held.push_back(std::move(work));
                               } else {
                                 desktop.executor().serialQueue("com.tavilune.file-probe").post(
                                     std::move(work));
                               }
                             }}};

  // The device comparison asks for the status of the quiet folder itself; without these entries it
  // would fail for files that lie on the same volume.
  Fixture() {
    probe.put("/private/tmp", folder());
    probe.put("/private/var/folders/zz/tavilune/T", folder());
  }
  FileReach reachOne(std::string_view path) {
    auto answers = validation.reach({fileURL(path)}, FileValidation::budgetSeconds);
    return answers.at(0);
  }
};

TEST(FileValidation, WhatTheOneFileCheckAnswers) {
  Fixture f;
  f.probe.put("/Users/ada/a.txt", file());
  f.probe.put("/private/tmp/a.txt", file());
  f.probe.put("/tmp/b.txt", file());
  // Status is asked at the address's own spelling, but opening uses the path the permit gives, so
  // a file addressed through /tmp is entered under both.
  f.probe.put("/private/tmp/b.txt", file());
  f.probe.put("/private/tmp/locked.txt", [] { auto e = file(); e.openError = EACCES; return e; }());
  f.probe.put("/private/tmp/unread.txt", [] { auto e = file(); e.readError = EPERM; return e; }());
  f.probe.put("/private/tmp/odd.txt", [] { auto e = file(); e.openError = EIO; return e; }());
  // Device 2 against the quiet folder's 1: the status is fine, but the file is not opened and
  // stays unknown.
  f.probe.put("/private/tmp/other-volume.txt", file(2));
  // An open would be refused here and answer protected_, so `reachable` shows that the placeholder
  // was judged by its status alone.
  f.probe.put("/private/tmp/cloud.txt", [] { auto e = file(); e.status.dataless = true; e.openError = EACCES; return e; }());
  f.probe.put("/private/tmp/link", {.status = {.kind = Kind::SymbolicLink, .device = 1}});
  f.probe.put("/private/tmp/link/inside.txt", file());
  f.probe.put("/private/tmp/folder", folder());
  // The status call fails with an error that does not prove absence, so the answer is unknown;
  // none.txt, which has no entry at all, is gone.
  f.probe.put("/private/tmp/broken.txt", [] { auto e = file(); e.statusError = EIO; return e; }());
  f.probe.put("/var/folders/zz/tavilune/T/c.txt", file());
  f.probe.put("/private/var/folders/zz/tavilune/T/c.txt", file());
  const std::pair<const char*, FileReach> cases[] = {
      {"/Users/ada/a.txt", FileReach::unknown},  // never opened outside a quiet folder
      {"/private/tmp/a.txt", FileReach::reachable},
      {"/tmp/b.txt", FileReach::reachable},
      {"/private/tmp/locked.txt", FileReach::protected_},
      {"/private/tmp/unread.txt", FileReach::protected_},
      {"/private/tmp/odd.txt", FileReach::unknown},
      {"/private/tmp/other-volume.txt", FileReach::unknown},
      {"/private/tmp/cloud.txt", FileReach::reachable},
      {"/private/tmp/link", FileReach::reachable},
      {"/private/tmp/link/inside.txt", FileReach::unknown},
      {"/private/tmp/folder", FileReach::reachable},
      {"/private/tmp/broken.txt", FileReach::unknown},
      {"/private/tmp/none.txt", FileReach::gone},
      {"/var/folders/zz/tavilune/T/c.txt", FileReach::reachable},
  };
  for (const auto& [path, expected] : cases) EXPECT_EQ(f.reachOne(path), expected) << path;
  const std::string junk = "not an address";
  // Called directly, without queue or budget: bytes that decode to no path end as gone before a
  // status is asked for.
  EXPECT_EQ(f.validation.reachNow({reinterpret_cast<const std::uint8_t*>(junk.data()), junk.size()}),
            FileReach::gone);
}

TEST(FileValidation, ACopyWithoutFilesIsAnsweredAtOnce) {
  Fixture f;
  EXPECT_TRUE(f.validation.reach({core::Representation::plain_text("hi")}, 0.05).empty());
  // No job was posted, so a copy of plain text cannot be held up by a check that hangs.
  EXPECT_EQ(f.posts, 0);
}

TEST(FileValidation, AHungCheckAnswersUnknownAndNoSecondOneIsStarted) {
  Fixture f;
  f.probe.put("/private/tmp/a.txt", file());
  f.holdJobs = true;
  const auto start = f.desktop.clock().uptime();
  // The same address is given twice to show that a list without an answer still returns one entry
  // per address.
  EXPECT_EQ(f.validation.reach({fileURL("/private/tmp/a.txt"), fileURL("/private/tmp/a.txt")}, 0.05),
            (std::vector<FileReach>{FileReach::unknown, FileReach::unknown}));
  EXPECT_EQ(f.desktop.clock().uptime() - start, 50ms);
  // While the first check hangs, another answers unknown at once, starting nothing.
  EXPECT_EQ(f.reachOne("/private/tmp/a.txt"), FileReach::unknown);
  // Held jobs are counted too, so 1 means that the second call did not even reach the post
  // function.
  EXPECT_EQ(f.posts, 1);
  EXPECT_EQ(f.desktop.clock().uptime() - start, 50ms);
  // Once it ends, checks run again.
  f.held.front()();
  // The held job has just run, long after its caller left, and cleared the outstanding flag; from
  // here jobs go to the simulated queue again.
  f.holdJobs = false;
  EXPECT_EQ(f.reachOne("/private/tmp/a.txt"), FileReach::reachable);
  EXPECT_EQ(f.posts, 2);
}

TEST(FileValidation, ASpentKeyBudgetLeavesEveryFileUnknown) {
  Fixture f;
  f.probe.put("/private/tmp/a.txt", file());
  // The key budget is being used while this object lives. After 200 ms it leaves the check no
  // time, so the file is unknown although it exists in a quiet folder.
  kit::KeyBudget::Answer answer(f.budget);
  f.desktop.advance(200ms);
  EXPECT_EQ(f.reachOne("/private/tmp/a.txt"), FileReach::unknown);
}

TEST(FileValidation, AStatusCallThatHangsPastTheBudgetIsUnknown) {
  Fixture f;
  f.probe.put("/private/tmp/slow.txt", [] { auto e = file(); e.statusTakes = 10s; return e; }());
  EXPECT_EQ(f.reachOne("/private/tmp/slow.txt"), FileReach::unknown);
}

TEST(FileValidation, MissingFilesAndTheirNames) {
  Fixture f;
  f.probe.put("/private/tmp/here.txt", file());
  const auto here = fileURL("/private/tmp/here.txt");
  // The % has to be escaped in the address, so the expected "gone%.txt" shows that the message
  // gets the decoded name.
  const auto gone = fileURL("/private/tmp/gone%.txt");
  EXPECT_EQ(f.validation.missingFile({here, gone}), "gone%.txt");
  EXPECT_EQ(f.validation.missingFile({here}), std::nullopt);

  // This form holds plain paths in a property list instead of addresses. The first path exists, so
  // the check has to go on to the second to find "old.txt".
  platform::PropertyList paths{platform::PropertyList::List{
      platform::PropertyList{std::string("/private/tmp/here.txt")},
      platform::PropertyList{std::string("/private/tmp/old.txt")}}};
  const auto legacy =
      core::Representation::adopt("NSFilenamesPboardType", platform::encodePropertyList(paths));
  EXPECT_EQ(f.validation.missingFile({legacy}), "old.txt");
  EXPECT_EQ(f.validation.missingFile({core::Representation::plain_text("x")}), std::nullopt);
}

TEST(FileValidation, DisplayNames) {
  const auto reference = fileURL("/.file/id=6571367.12345");
  const auto name = core::Representation::plain_text("  /Users/ada/Report.pdf\n");
  EXPECT_EQ(FileValidation::displayName(0, {reference, name}), "Report.pdf");
  EXPECT_EQ(FileValidation::displayName(0, {reference}), "unknown file");
  EXPECT_EQ(FileValidation::displayName(1, {reference}), "unknown file");
  EXPECT_EQ(FileValidation::displayName(-1, {reference}), "unknown file");
  // With two files, each name is searched in its own item only.
  const auto second = fileURL("/private/tmp/b c.txt");
  // The text follows the second address and so belongs to that file, which leaves the first with
  // nothing to search. The second file still prefers the name in its own path, "b c.txt", over
  // "Report.pdf" from the text.
  EXPECT_EQ(FileValidation::displayName(0, {reference, second, name}), "unknown file");
  EXPECT_EQ(FileValidation::displayName(1, {reference, second, name}), "b c.txt");
}

}  // namespace
}  // namespace tavilune::app
