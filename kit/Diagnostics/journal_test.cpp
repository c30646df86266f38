// Tests of the journal's ring, its numbering and time, concurrent recording,
// and the byte-exact JSON-lines export and its reading back.
#include "kit/Diagnostics/journal.h"

#include <gtest/gtest.h>

#include "platform/sim/files.h"

#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>

namespace tavilune::kit {
namespace {

// The counter sits behind a shared pointer, so a clock handed to a journal still follows later
// calls of advance(). It starts at 5 ms, not zero, so a journal that reported the raw clock
// instead of the time since its creation would show 5 for its first event.
struct FakeClock {
  std::shared_ptr<std::atomic<uint64_t>> ns = std::make_shared<std::atomic<uint64_t>>(5'000'000);
  Journal::Clock clock() const {
    return [ns = ns] { return ns->load(); };
  }
  void advance(uint64_t by) { *ns += by; }
};

// A journal whose clock stands still, for comparing exports byte for byte.
Journal stillJournal(int64_t capacity) {
  // The journal reads its origin from this same constant, so every event gets "ms":0. Journal
  // cannot be copied; returning it as a temporary builds it directly in the caller's variable.
  return Journal(capacity, [] { return uint64_t{1'000'000'000}; });
}

std::vector<uint64_t> seqs(const std::vector<Journal::Event>& events) {
  std::vector<uint64_t> out;
  for (const auto& event : events) out.push_back(event.seq);
  return out;
}

// Milliseconds are cut, not rounded: "b" comes 1,999,900 ns after creation and counts as 1, "c" at
// 5,118,100,100 ns counts as 5118.
TEST(Journal, NumbersFromZeroAndCountsWholeMillisecondsSinceCreation) {
  FakeClock time;
  Journal journal(10, time.clock());
  journal.record("a");
  time.advance(1'999'900);
  journal.record("b");
  // Subtracts the earlier step, so the first number is the total time since creation.
  time.advance(5'118'100'100 - 1'999'900);
  journal.record("c");
  const auto events = journal.tail(10);
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].seq, 0u);
  EXPECT_EQ(events[0].ms, 0u);
  EXPECT_EQ(events[1].ms, 1u);
  EXPECT_EQ(events[2].ms, 5118u);
  EXPECT_EQ(seqs(events), (std::vector<uint64_t>{0, 1, 2}));
}

TEST(Journal, FullRingKeepsTheMostRecentEventsInOrder) {
  FakeClock time;
  Journal journal(4000, time.clock());
  for (int i = 0; i < 4000; ++i) journal.record("e", {{"i", i}});
  auto all = journal.tail(4000);
  ASSERT_EQ(all.size(), 4000u);
  EXPECT_EQ(all.front().seq, 0u);
  EXPECT_EQ(all.back().seq, 3999u);

  // The ring is full, so event 4000 replaces event 0 in slot 0 and the oldest slot moves on to 1.
  // tail() must start there, which makes number 1 the first event.
  journal.record("last");
  all = journal.tail(4000);
  ASSERT_EQ(all.size(), 4000u);
  EXPECT_EQ(all.front().seq, 1u);
  EXPECT_EQ(all.front().fields.at("i"), "1");
  EXPECT_EQ(all.back().seq, 4000u);
  for (size_t i = 1; i < all.size(); ++i) ASSERT_EQ(all[i].seq, all[i - 1].seq + 1);
  const auto one = journal.tail(1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0].kind, "last");

  // Well past a second lap the ring still reads in recording order.
  for (int i = 0; i < 5999; ++i) journal.record("more");
  // 1 + 5999 further events follow the first 4000, so the numbers run to 9999 and the last 4000 of
  // them start at 6000. Asking for 5000 gives no more than the ring holds.
  all = journal.tail(5000);
  ASSERT_EQ(all.size(), 4000u);
  EXPECT_EQ(all.front().seq, 6000u);
  EXPECT_EQ(all.back().seq, 9999u);
}

// A negative count is treated as zero, and a count above the five kept events gives all five. The
// order stays oldest first, so 2 gives 3 and 4.
TEST(Journal, TailGivesTheLatestEventsUpToWhatIsKept) {
  Journal journal(10);
  for (int i = 0; i < 5; ++i) journal.record("e");
  struct Case {
    int64_t n;
    std::vector<uint64_t> seqs;
  } cases[] = {{0, {}}, {-3, {}}, {2, {3, 4}}, {5, {0, 1, 2, 3, 4}}, {99, {0, 1, 2, 3, 4}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(seqs(journal.tail(c.n)), c.seqs);
  }
}

// The constructor raises a capacity of 0 to 1; without that, store() would index an empty ring and
// take a remainder by zero. "b" replaces "a" in the single slot but still gets the next number.
TEST(Journal, CapacityBelowOneKeepsOnlyTheLatest) {
  Journal journal(0);
  journal.record("a");
  journal.record("b");
  const auto events = journal.tail(10);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].kind, "b");
  EXPECT_EQ(events[0].seq, 1u);
}

// clear() empties the ring and resets its oldest slot, but leaves the next number and the origin
// alone. After five events the next is number 5, and its 7 ms still count from the journal's
// creation.
TEST(Journal, ClearKeepsNumberingAndTime) {
  FakeClock time;
  Journal journal(3, time.clock());
  for (int i = 0; i < 5; ++i) journal.record("e");
  journal.clear();
  EXPECT_TRUE(journal.tail(10).empty());
  time.advance(7'000'000);
  journal.record("after");
  journal.record("again");
  const auto events = journal.tail(10);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].seq, 5u);
  EXPECT_EQ(events[0].ms, 7u);
  EXPECT_EQ(events[1].kind, "again");
}

// Has no conversion to text of its own, only rawValue(), so it reaches the JournalValue
// constructor meant for enumerations that name their cases.
struct Named {
  std::string_view rawValue() const { return "commandV"; }
};

TEST(Journal, FieldValuesAreWrittenAsTextAndTheLastOfANameWins) {
  Journal journal(10);
  std::optional<int> none;
  std::optional<std::string> some = "x";
  // "v" needs the const char* constructor: a pointer converts to bool more readily than to
  // std::string, so it would otherwise be stored as "true". Likewise 0.1f must stay a float, since
  // widened to double it would print as 0.10000000149011612.
  journal.record("k", {{"text", "v"},
                       {"neg", -42},
                       {"big", uint64_t{18446744073709551615u}},
                       {"yes", true},
                       {"no", false},
                       {"quarter", 0.25},
                       {"two", 2.0},
                       {"tenth", 0.1f},
                       {"absent", none},
                       {"present", some},
                       {"case", Named{}},
                       {"a", 1},
                       {"a", 2}});
  const Journal::Fields expected = {
      {"text", "v"},        {"neg", "-42"},   {"big", "18446744073709551615"},
      {"yes", "true"},      {"no", "false"},  {"quarter", "0.25"},
      {"two", "2.0"},       {"tenth", "0.1"}, {"present", "x"},
      {"case", "commandV"}, {"a", "2"}};
  EXPECT_EQ(journal.tail(1)[0].fields, expected);
}

// Covers an empty optional and a bare nullopt through the vector overload. The event itself is
// still recorded, with "fields" written as an empty object.
TEST(Journal, RuntimeFieldsDropAbsentValues) {
  Journal journal = stillJournal(10);
  std::vector<Journal::Field> fields = {{"gone", std::optional<std::string>{}},
                                        {"also", std::nullopt}};
  journal.record("pile.intent", fields);
  EXPECT_TRUE(journal.tail(1)[0].fields.empty());
  EXPECT_EQ(journal.exportJSONLines(), R"({"fields":{},"kind":"pile.intent","ms":0,"seq":0})");
}

// The fillers take numbers 0 to 41 and are then cleared away, leaving 42 for the exported event;
// 5,120,000,000 ns make 5120 ms.
TEST(Journal, ExportLineIsByteExact) {
  FakeClock time;
  Journal journal(100, time.clock());
  for (int i = 0; i < 42; ++i) journal.record("filler");
  journal.clear();
  time.advance(5'120'000'000);
  journal.record("menuBar.visible", {{"visible", true}});
  EXPECT_EQ(journal.exportJSONLines(),
            R"({"fields":{"visible":"true"},"kind":"menuBar.visible","ms":5120,"seq":42})");
}

// Field names sort by byte, so "C" comes before "a". Slashes are escaped in the kind as well as in
// values, é stays as its two raw bytes, and a line feed inside a value becomes \n, which keeps
// each event on one line.
TEST(Journal, ExportEscapesAndSortsAndJoinsLines) {
  Journal journal = stillJournal(10);
  journal.record("z", {{"b", "line\nbreak \"quoted\" back\\slash a/b"}, {"a", "é"}, {"C", ""}});
  journal.record("y/z");
  const std::string text = journal.exportJSONLines();
  EXPECT_EQ(text,
            "{\"fields\":{\"C\":\"\",\"a\":\"\xC3\xA9\",\"b\":\"line\\nbreak \\\"quoted\\\" "
            "back\\\\slash a\\/b\"},\"kind\":\"z\",\"ms\":0,\"seq\":0}\n"
            "{\"fields\":{},\"kind\":\"y\\/z\",\"ms\":0,\"seq\":1}");
  const auto back = Journal::decode(text);
  EXPECT_EQ(back, journal.tail(10));
}

// U+00A0 and U+2028 lie just outside the escaped ranges and must stay raw. They share leading
// bytes with escaped marks: C2 with U+009B, and E2 80 with U+202E, so the last byte decides.
TEST(Journal, ExportWritesMarksThatSteerATerminalOrTurnTextRoundAsEscapes) {
  Journal journal = stillJournal(10);
  journal.record("app", {{"name", "\u202Etxt.exe \u2066x\u2069 \u009B" "31m \u00A0\u2028"}});
  const std::string text = journal.exportJSONLines();
  EXPECT_EQ(text,
            "{\"fields\":{\"name\":\"\\u202etxt.exe \\u2066x\\u2069 \\u009b31m "
            "\u00A0\u2028\"},\"kind\":\"app\",\"ms\":0,\"seq\":0}");
  EXPECT_EQ(Journal::decode(text), journal.tail(10));
}

// The unencodable event is dropped only from the export. It was recorded and numbered, hence the
// jump from 0 to 2.
TEST(Journal, ExportSkipsEventsThatAreNotUTF8) {
  Journal journal = stillJournal(10);
  journal.record("before");
  journal.record("bad", {{"v", std::string("\xff\xfe")}});
  journal.record("after");
  EXPECT_EQ(journal.exportJSONLines(),
            "{\"fields\":{},\"kind\":\"before\",\"ms\":0,\"seq\":0}\n"
            "{\"fields\":{},\"kind\":\"after\",\"ms\":0,\"seq\":2}");
  EXPECT_EQ(Journal(1).exportJSONLines(), "");
}

// A bad line costs only itself. A missing kind, a number as field value, a negative or fractional
// ms and an array of fields are each refused, while extra members and another key order are
// accepted. The last line needs no line feed after it.
TEST(Journal, DecodeKeepsOnlyValidLinesInOrder) {
  const std::string text =
      "\n"
      "{\"fields\":{\"a\":\"1\"},\"kind\":\"one\",\"ms\":3,\"seq\":7}\n"
      "not json\n"
      "{\"fields\":{},\"ms\":3,\"seq\":8}\n"
      "{\"fields\":{\"a\":1},\"kind\":\"x\",\"ms\":3,\"seq\":9}\n"
      "{\"fields\":{},\"kind\":\"neg\",\"ms\":-1,\"seq\":9}\n"
      "{\"fields\":{},\"kind\":\"frac\",\"ms\":1.5,\"seq\":9}\n"
      "{\"fields\":[],\"kind\":\"arr\",\"ms\":1,\"seq\":9}\n"
      "\n\n"
      "{\"seq\":10,\"extra\":true,\"kind\":\"two\",\"fields\":{},\"ms\":18446744073709551615}";
  const auto events = Journal::decode(text);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], (Journal::Event{7, 3, "one", {{"a", "1"}}}));
  // The largest 64-bit number survives exactly because it is read as an unsigned integer; a double
  // would round it up to 2^64.
  EXPECT_EQ(events[1], (Journal::Event{10, 18446744073709551615u, "two", {}}));
}

TEST(Journal, WritesTheFileWithItsFolders) {
  // The process id keeps test runs going on at the same time out of each other's folder.
  const auto root =
      std::filesystem::temp_directory_path() / ("tavilune-journal-" + std::to_string(::getpid()));
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root);
  platform::sim::Files files(root);
  const auto file = files.applicationSupport() / "Tavilune" / "journal.jsonl";
  auto readBack = [&](const std::filesystem::path& path) {
    return std::get<std::string>(files.read(path));
  };

  Journal journal(10);
  // An error code is true when it holds an error, so false means the write succeeded. An empty
  // journal still writes its final line feed.
  ASSERT_FALSE(journal.write(files, file));
  EXPECT_EQ(readBack(file), "\n");

  journal.record("a", {{"path", "/tmp"}});
  journal.record("b");
  ASSERT_FALSE(journal.write(files, file));
  EXPECT_EQ(readBack(file), journal.exportJSONLines() + "\n");
  EXPECT_EQ(Journal::decode(readBack(file)), journal.tail(10));

  // A folder that cannot be made: nothing is written, the error comes back.
  ASSERT_FALSE(files.writeAtomically(root / "plain", "x", 0644));
  // "plain" is a file, so making it a folder fails and write() returns before it touches the
  // target.
  EXPECT_TRUE(journal.write(files, root / "plain" / "journal.jsonl"));
  EXPECT_EQ(readBack(root / "plain"), "x");
  // A failed write leaves the earlier file.
  files.failNext(platform::sim::Files::Operation::rename,
                 std::make_error_code(std::errc::no_space_on_device));
  journal.record("c");
  // The error set above strikes at the rename, so the old file stays in place with its two events
  // and without "c".
  EXPECT_EQ(journal.write(files, file), std::errc::no_space_on_device);
  EXPECT_EQ(Journal::decode(readBack(file)).size(), 2u);
  std::filesystem::remove_all(root);
}

// The capacity exceeds the 20,000 events recorded, so none is overwritten. Number and slot are
// taken under one lock, so the event at position i must have number i, whichever thread recorded
// it.
TEST(Journal, ConcurrentRecordsGetEveryNumberOnce) {
  Journal journal(100000);
  constexpr int threads = 4;
  constexpr int perThread = 5000;
  std::vector<std::thread> workers;
  for (int t = 0; t < threads; ++t) {
    workers.emplace_back([&journal, t] {
      for (int i = 0; i < perThread; ++i) journal.record("tap.key", {{"t", t}, {"i", i}});
    });
  }
  // Joining first ensures that all events are in before tail() reads them.
  for (auto& worker : workers) worker.join();
  const auto events = journal.tail(threads * perThread);
  ASSERT_EQ(events.size(), size_t{threads * perThread});
  // Holds the next "i" expected from each thread.
  std::vector<int> nextOf(threads, 0);
  for (size_t i = 0; i < events.size(); ++i) {
    ASSERT_EQ(events[i].seq, i);
    // Each thread's events keep that thread's order.
    const int t = std::stoi(events[i].fields.at("t"));
    ASSERT_EQ(std::stoi(events[i].fields.at("i")), nextOf[t]++);
  }
}

}  // namespace
}  // namespace tavilune::kit
