// The main job end to end: the built-in scenario and every example run
// through the real application on the simulated desktop, on virtual time.
#include "app/Scenario/tavilune_application.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "app/Scenario/scenario_command.h"
#include "app/Scenario/testing/examples_folder.h"
#include "app/Services/settings_store.h"
#include "core/flow/base64.h"
#include "ui/testing/golden.h"

namespace tavilune::app::scenario {
namespace {

// Whether the file begins as a PNG does.
bool isPng(const std::filesystem::path& file) {
  // A missing file, or one shorter than eight bytes, leaves the stream failed, so it counts as no
  // PNG before its bytes are compared.
  std::ifstream png(file, std::ios::binary);
  std::string head(8, '\0');
  png.read(head.data(), 8);
  return png && head == "\x89PNG\r\n\x1a\n";
}

// One run of the scenario command on a desktop of its own. The input stream is empty, so a command
// that read from it would meet its end at once. The desktop and the streams outlive the call, the
// application does not.
struct ScenarioRun {
  platform::sim::Desktop desktop;
  std::ostringstream out, err, appErrors;
  std::istringstream in;

  int operator()(const std::vector<std::string>& args,
                 const std::optional<std::filesystem::path>& pictures = std::nullopt) {
    // Granted before the application is built, so that it finds the permissions in place from its
    // first look.
    grantPermissions(desktop);
    TaviluneApplication application(desktop, appErrors);
    const int status = runScenarioCommand(args, desktop, application, in, out, err, pictures);
    // Two results are kept apart: the returned status is the command's, while this one is what the
    // application left on the desktop when it ended, and it stays empty if it never ended.
    quitStatus = desktop.application().exitStatus();
    return status;
  }
  std::optional<int> quitStatus;
};

TEST(TaviluneApplication, TheBuiltInMainJobPassesAndQuitsCleanly) {
  // The process id in the name keeps test processes running side by side out of each other's
  // folders.
  const auto pictures = std::filesystem::temp_directory_path() / ("tavilune-main-job-" + std::to_string(::getpid()));
  std::filesystem::create_directories(pictures);
  ScenarioRun run;
  // With no arguments the command runs its built-in scenario instead of a file.
  EXPECT_EQ(run({}, pictures), 0) << run.out.str() << run.err.str();
  EXPECT_EQ(run.quitStatus, 0);
  // The Flow came on, took three copies, delivered them and ended by itself.
  EXPECT_NE(run.out.str().find("flow.mode"), std::string::npos) << run.out.str();
  // It ends on the path of its picture of the screen, a PNG in the folder asked.
  const auto picture = mainJobPicture(pictures);
  // The whole last line is compared, newline included, so anything printed after the picture's
  // path fails here.
  EXPECT_TRUE(run.out.str().ends_with("The screen during the Flow: " + picture.string() + "\n")) << run.out.str();
  EXPECT_TRUE(isPng(picture));
  // Mail's form with the first copy pasted, the next field focused and the bar below it.
  ui::testing::Goldens("app/Scenario/goldens").expect(picture, "main-job-screen");
  // The folder goes only after the comparison has read the picture. The checks above are
  // expectations, not assertions, so a failed one still reaches this line.
  std::filesystem::remove_all(pictures);
}

// Each feature example saves a picture of its moment, in the test's own
// folder: none lands in the folder the tests run from. The Mac's own paste,
// in which Tavilune takes no part, runs behind any application, even one
// that draws nothing.
TEST(TaviluneApplication, EveryExampleScenarioPassesAndSavesItsPicture) {
  // An empty path means no examples folder was found above the working folder. The test stops
  // there, since the directory iteration below needs a real folder.
  const auto dir = examplesFolder();
  ASSERT_FALSE(dir.empty());
  const auto picturesHere = [] {
    std::set<std::filesystem::path> found;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::current_path())) {
      if (file.path().extension() == ".png") found.insert(file.path());
    }
    return found;
  };
  // Taken before the runs, so that pictures already lying here are not blamed on the examples.
  const auto before = picturesHere();
  const auto pictures = std::filesystem::temp_directory_path() / ("tavilune-examples-" + std::to_string(::getpid()));
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".scenario") continue;
    SCOPED_TRACE(entry.path().filename().string());
    // Emptied before each example: a picture left by the one before would otherwise count for this
    // one.
    std::filesystem::remove_all(pictures);
    std::filesystem::create_directories(pictures);
    ScenarioRun run;
    EXPECT_EQ(run({"run", entry.path().string()}, pictures), 0) << run.out.str() << run.err.str();
    // A file counts only when both its extension and its first bytes are a PNG's, so an empty file
    // with the right name is not enough.
    const auto saved = std::ranges::count_if(std::filesystem::directory_iterator(pictures), [](const auto& file) {
      return file.path().extension() == ".png" && isPng(file.path());
    });
    // This one example still has to pass, but it runs without Tavilune's part and owes no picture.
    if (entry.path().filename() != "without_the_flow.scenario") {
      EXPECT_GE(saved, 1) << "a picture of its moment";
    }
  }
  std::filesystem::remove_all(pictures);
  EXPECT_EQ(picturesHere(), before) << "pictures written where the tests run";
}

// Steps through the real application on a stepped desktop.
struct RealRun {
  // Stays readable after the call returns, so a test can look at the clock, the files and the exit
  // status once the application is gone.
  platform::sim::Desktop desktop;
  std::ostringstream out, appErrors;
  platform::Nanoseconds startedAt{};

  int operator()(std::string_view text) {
    // Text that does not parse is reported as a test failure and returns 2. Tests that expect a
    // failing step look for 1, so a typing mistake in their scenario cannot pass as the failure
    // they want.
    auto parsed = parseScenario(text);
    if (auto* error = std::get_if<ParseError>(&parsed)) {
      ADD_FAILURE() << "line " << error->line << ": " << error->message;
      return 2;
    }
    grantPermissions(desktop);
    // The runner is declared after the application and so destroyed before it, and both go before
    // the desktop, which is a member.
    TaviluneApplication application(desktop, appErrors);
    ScenarioRunner runner(desktop, application, out);
    return runner.run(std::get<Scenario>(parsed));
  }
  bool printed(std::string_view text) const { return out.str().find(text) != std::string::npos; }
};

constexpr std::string_view flowOn = R"(
launch Notes
launch Mail with fields "Name", "Email"
press ⌥⇧⌘F
wait 100 ms
)";

std::string withFlowOn(std::string_view steps) {
  return std::string(flowOn) + std::string(steps);
}

// Every file's bytes below the folder, as one text.
std::string everyFile(const std::filesystem::path& folder) {
  // The files are run together in whatever order the iterator gives, with nothing between them.
  // That is enough to ask whether some bytes occur anywhere, which is its one use here.
  std::string all;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream file(entry.path(), std::ios::binary);
    all += std::string(std::istreambuf_iterator<char>(file), {});
  }
  return all;
}

// Under the unseen-windows mode the settings come forward without the
// keyboard: keys meant for the window fail at their line, saying so, and a
// window not open is named as such.
TEST(TaviluneApplication, SettingsStepsFailAtTheirLineSayingWhatWasMissing) {
  struct Case {
    std::string_view text;
    std::string_view failed;
    std::string_view expected;
  };
  const Case cases[] = {
      {"unseen windows\nopen the settings on Shortcuts\nin \"Tavilune Settings\" press ⌥⇧⌘S\n",
       "FAILED line 3: in \"Tavilune Settings\" press ⌥⇧⌘S",
       "expected: Tavilune's window \"Tavilune Settings\" with the keyboard\n  found:    it has none"},
      {"launch Notes\nexpect \"Tavilune Settings\" frame is 0, 0, 620, 600\n",
       "FAILED line 2: expect \"Tavilune Settings\" frame is 0, 0, 620, 600",
       "expected: Tavilune's window \"Tavilune Settings\"\n  found:    none open"},
      {"open the settings\nfirst launch\n", "FAILED line 2: first launch", "expected: first launch as the first step"},
      {"open the settings\nunseen windows\n", "FAILED line 2: unseen windows",
       "expected: unseen windows before Tavilune starts"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    RealRun run;
    // A result of 1 means the text parsed and a step failed. Each case therefore has to be a valid
    // scenario.
    EXPECT_EQ(run(c.text), 1);
    EXPECT_TRUE(run.printed(c.failed)) << run.out.str();
    EXPECT_TRUE(run.printed(c.expected)) << run.out.str();
  }
}

// Session recovery is on and clearing at quit is off, so the quit leaves the waiting copies on
// disk. The files are then searched for the two copies that must not be there, and for one that
// must.
TEST(TaviluneApplication, ConcealedAndTransientCopiesNeverJoinAndReachNoFile) {
  RealRun run;
  EXPECT_EQ(run(withFlowOn(R"(
set sessionRecoveryEnabled to on
set clearOnQuit to off
in Notes copy concealed "hunter2-secret"
in Notes copy transient "493201-code"
in Notes copy "visible"
wait 100 ms
expect waiting is 1
expect next is "visible"
expect journal has "copy.result" event=sensitive
quit
)")),
            0)
      << run.out.str();
  // The session file keeps a copy's bytes in Base64.
  const std::string files = everyFile(run.desktop.files().applicationSupport());
  // Looks for the text as it is and in Base64. "visible" is dmlzaWJsZQ== in standard Base64; the
  // match needs the copy's bytes to be encoded by themselves, since the same text inside a longer
  // one would encode differently.
  const auto stored = [&](std::string_view text) {
    const std::span bytes(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    return files.find(text) != std::string::npos ||
           files.find(core::base64::encode(bytes)) != std::string::npos;
  };
  // Gives the two checks below their meaning: with no session file written, they would hold
  // without proving anything.
  EXPECT_TRUE(stored("visible")) << "the session file was written";
  EXPECT_FALSE(stored("hunter2-secret"));
  EXPECT_FALSE(stored("493201-code"));
}

// The first ⌘V meets a clipboard that refuses the write: the key is swallowed, and both copies
// stay in their order. Once writes are taken again, the same key pastes "one" and leaves "two"
// next, so the failed try neither lost nor skipped a copy.
TEST(TaviluneApplication, ARefusedWriteCostsNoCopy) {
  RealRun run;
  EXPECT_EQ(run(withFlowOn(R"(
in Notes copy "one"
in Notes copy "two"
wait 100 ms
clipboard refuses writes
in Mail focus "Name"
press ⌘V
wait 300 ms
expect waiting is 2
expect waiting "one", "two"
expect journal has "tap.paste" decision=swallowFailed
clipboard takes writes
press ⌘V
wait until waiting is 1 at most 1 s
expect field "Name" in Mail is "one"
expect next is "two"
)")),
            0)
      << run.out.str();
}

// Notes writes to the clipboard in the middle of the paste. The paste is given up: the field stays
// empty and "one" is still next. The foreign text joins as a copy of its own, which makes three
// waiting: "one", "two" and "mine".
TEST(TaviluneApplication, AnotherWriterDuringThePasteTakesTheClipboardAndNoCopyIsLost) {
  RealRun run;
  EXPECT_EQ(run(withFlowOn(R"(
in Notes copy "one"
in Notes copy "two"
wait 100 ms
in Notes write "mine" during the next paste
in Mail focus "Name"
press ⌘V
wait 300 ms
expect journal has "paste.refused" reason=clipboardChanged
expect field "Name" in Mail is ""
expect next is "one"
expect waiting is 3
)")),
            0)
      << run.out.str();
}

TEST(TaviluneApplication, WaitUntilStopsAtItsConditionAndFailsAtItsLimitOnVirtualTime) {
  RealRun passing;
  EXPECT_EQ(passing(withFlowOn(R"(
in Notes copy "late" slowly 600 ms
wait until waiting is 1 at most 5 s
)")),
            0)
      << passing.out.str();
  // The copy went down at 100 ms and its data came 600 ms (twice) later: far
  // before the limit.
  EXPECT_LT(passing.desktop.clock().uptime(), std::chrono::milliseconds(2000));
  // The lower bound is 100 ms for the opening and 600 ms for the slow data. Ending sooner would
  // mean the wait was satisfied before the copy's data had come.
  EXPECT_GE(passing.desktop.clock().uptime(), std::chrono::milliseconds(700));

  // Nothing is copied here, so the condition can never hold and the wait has to run into its
  // limit.
  RealRun failing;
  EXPECT_EQ(failing(withFlowOn(R"(
wait until waiting is 1 at most 300 ms
)")),
            1);
  EXPECT_TRUE(
      failing.printed("  expected: 1 copy waiting\n  found:    0 copies waiting after 300 ms\n"))
      << failing.out.str();
  // Exactly 100 ms of opening plus the 300 ms limit. Virtual time allows an equality here: the
  // wait must not run past its limit at all.
  EXPECT_EQ(failing.desktop.clock().uptime(), std::chrono::milliseconds(400));
}

// Six copies are made and four are left waiting: the rich text, the link, the files and the image.
// The one from the excluded Vault is kept out, and the one whose data never comes has not joined
// after 3 s. "Dear Ada" is next because the vault's copy, made before it, never took a place.
TEST(TaviluneApplication, EveryKindOfCopyReachesTheFlowOrIsKeptOut) {
  RealRun run;
  EXPECT_EQ(run(withFlowOn(R"(
launch Vault
exclude Vault
in Vault copy "from the vault"
in Notes copy rich "Dear Ada"
wait 100 ms
in Notes copy link "https://example.org" titled "Example"
wait 100 ms
in Notes copy files "/private/tmp/a.pdf", "/private/tmp/b.pdf"
wait 100 ms
in Notes copy image 64×48
wait 100 ms
in Notes copy "lost" never answering
wait 3 s
expect journal has "copy.observed" excluded=true
expect journal has "copy.observed" types="public.rtf public.utf8-plain-text"
expect journal has "copy.observed" types="public.url public.utf8-plain-text public.url-name"
expect journal has "copy.file" files=2 reachable=2
expect journal has "copy.observed" types=public.png
expect waiting is 4
expect next is "Dear Ada"
)")),
            0)
      << run.out.str();
}

// Three copies wait. Holding ⌘V leaves the count at 3, and the release takes it to 2. The repeated
// ⌘V then pastes once, however many repeats arrive, leaving 1. Tab between them moves the focus,
// so "two" lands in the second field.
TEST(TaviluneApplication, HeldAndRepeatedKeysGoThroughTheKeyTap) {
  RealRun run;
  EXPECT_EQ(run(withFlowOn(R"(
in Notes copy "one"
wait 100 ms
in Notes copy "two"
wait 100 ms
in Notes copy "three"
wait 100 ms
in Mail focus "Name"
hold ⌘V
wait 100 ms
expect waiting is 3                 # a paste is committed when its key comes up
release ⌘V
type " é"
press Tab
repeat ⌘V 2 times
wait 300 ms
expect field "Name" in Mail is "one é"
expect field "Email" in Mail is "two"
expect waiting is 1                 # the repeats pasted nothing more
expect front is Mail field "Email"
)")),
            0)
      << run.out.str();
}

// Both permissions go before the first wait and both come back before the second. The application
// has to notice each change by itself, within 5 s of virtual time.
TEST(TaviluneApplication, PermissionsComeAndGo) {
  RealRun run;
  EXPECT_EQ(run(withFlowOn(R"(
revoke Accessibility
revoke Input Monitoring
wait until journal has "env.permissions" accessibility=false at most 5 s
grant Accessibility
grant Input Monitoring
wait until journal has "env.permissions" accessibility=true at most 5 s
)")),
            0)
      << run.out.str();
}

TEST(TaviluneApplication, TheHealthCheckIsDrawnToAFileAndItsStepsFailOnAClosedWindow) {
  const auto file = std::filesystem::temp_directory_path() / ("tavilune-health-" + std::to_string(::getpid()) + ".png");
  RealRun run;
  // The picture has to be saved before the close, as a closed window has nothing to draw. A result
  // of 0 also says that the close found the window open.
  EXPECT_EQ(run("open the health check\nsave picture of \"Health Check\" to \"" + file.string() +
                "\"\nclose \"Health Check\"\n"),
            0)
      << run.out.str();
  EXPECT_TRUE(isPng(file));
  std::filesystem::remove(file);

  // Each text fails for one missing thing: two name a window never opened, one a control the open
  // window does not have, and one an application never launched.
  const std::pair<std::string_view, std::string_view> failing[] = {
      {"expect \"Health Check\" shows \"Keys\"", "expected: Tavilune's window \"Health Check\""},
      {"open the health check\nclick \"Fix Everything\"", "expected: a control \"Fix Everything\""},
      {"close \"Health Check\"", "expected: an open window \"Health Check\""},
      {"secure input by Vault", "expected: an application named \"Vault\""},
  };
  for (const auto& [text, said] : failing) {
    RealRun failed;
    EXPECT_EQ(failed(text), 1) << text;
    EXPECT_TRUE(failed.printed(said)) << failed.out.str();
  }
}

TEST(TaviluneApplication, PicturesOfTheScreenShowTheBarAndTheOpenPileOnlyWhileShown) {
  const auto folder = std::filesystem::temp_directory_path() / ("tavilune-screen-" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  // Gives the full path in quotes, as the scenario text takes it, so a space in the temporary
  // folder's name does not split it.
  const auto at = [&](const char* name) { return "\"" + (folder / name).string() + "\""; };
  RealRun run;
  // The bar is pictured before the click that opens the pile, and the pile and the whole screen
  // after it, once the pile has had a second to open.
  EXPECT_EQ(run(withFlowOn("in Notes copy \"Ada Lovelace\"\nwait 300 ms\nsave picture of the bar to " + at("bar.png") +
                           "\nclick the bar\nwait 1 s\nsave picture of the pile to " + at("pile.png") +
                           "\nsave picture of the screen to " + at("screen.png") + "\n")),
            0)
      << run.out.str();
  for (const char* name : {"bar.png", "pile.png", "screen.png"}) EXPECT_TRUE(isPng(folder / name)) << name;
  std::filesystem::remove_all(folder);

  // The texts are held as strings, not views, because withFlowOn returns a temporary that a view
  // would outlive. The first two steps fail before anything is written, so their bare file names
  // leave nothing in the working folder; the third names a folder that does not exist.
  const std::pair<std::string, std::string_view> failing[] = {
      {"save picture of the bar to bar.png", "found:    no bar shown"},
      {withFlowOn("in Notes copy \"Ada\"\nwait 300 ms\nsave picture of the pile to pile.png"),
       "found:    the pile closed"},
      {withFlowOn("in Notes copy \"Ada\"\nwait 300 ms\nsave picture of the bar to " + at("none/bar.png")),
       "found:    the file could not be written"},
  };
  for (const auto& [text, said] : failing) {
    RealRun failed;
    EXPECT_EQ(failed(text), 1) << text;
    EXPECT_TRUE(failed.printed(said)) << failed.out.str();
  }
}

TEST(TaviluneApplication, ASecondLaunchHandsOverToTheRunningOneAndQuitAndLaunchKeepTheHome) {
  RealRun run;
  // The hot key is pressed only in the first life. The Flow being on at the end therefore shows
  // that its state lasted through the quit and the new launch.
  EXPECT_EQ(run(withFlowOn(R"(
set maxItems to 3
second launch
quit
launch Tavilune
second launch
expect flow is on
)")),
            0)
      << run.out.str();
  EXPECT_EQ(run.desktop.application().exitStatus(), 0);

  // With Tavilune gone there is nothing to hand over to, so the second launch fails at its own
  // line.
  RealRun notRunning;
  EXPECT_EQ(notRunning("quit\nsecond launch\n"), 1);
  EXPECT_TRUE(notRunning.printed("FAILED line 2: second launch\n  expected: Tavilune running\n"))
      << notRunning.out.str();
}

// The live desktop, on the machine's clock: the clipboard watch reads on a
// thread of its own, and quit comes while it waits on a provider that never
// answers. The read gives up and the threads end before anything they use goes.
TEST(TaviluneApplication, QuitDuringAReadWhoseProviderNeverAnswersEndsCleanly) {
  using platform::sim::Desktop;
  std::ostringstream errors;
  Desktop desktop(Desktop::Mode::Live);
  grantPermissions(desktop);
  // Stored before the application is built, so that the Flow comes on at launch without a hot key.
  const std::string_view automatic = R"({"startFlowAutomatically":true})";
  desktop.defaults().setData(SettingsStore::settingsKey, {automatic.begin(), automatic.end()});
  auto& board = desktop.pasteboards().general();
  // The main loop looks at the conditions below often, whatever else runs.
  auto look = desktop.executor().main().startRepeatingTimer(std::chrono::milliseconds(2), [] {});
  {
    TaviluneApplication application(desktop, errors);
    application.start();
    // Waits until the journal tells of the Flow coming on. A copy made earlier might not be
    // watched for.
    desktop.run([&] {
      for (const auto& event : application.journal().tail(4000)) {
        if (event.kind == "flow.mode" && event.fields.at("on") == "true") return true;
      }
      return false;
    });
    // The plain text is there at once, while the rich text is only promised, by a provider that
    // gives nothing.
    board.copy({platform::sim::OfferedItem()
                    .with("public.utf8-plain-text", "text")
                    .lazy("public.rtf", platform::sim::Provider{.gives = std::nullopt})});
    // Quit must come during the read. Waiting for the first request for the promised type makes
    // sure that the read has begun.
    desktop.run([&] { return board.readsOf("public.rtf") > 0; });
    application.quit();
    // The main loop runs on until the application has ended, while its object still lives.
    desktop.run([&] { return desktop.application().exitStatus().has_value(); });
  }
  EXPECT_EQ(desktop.application().exitStatus(), 0);
}


TEST(TaviluneApplication, ALiveStartReturnsOnceTheLaunchHasRunAllItsSteps) {
  // A person's first key comes after the bar's item is up: a hot key pressed
  // before the shell hears its keys would be lost.
  using platform::sim::Desktop;
  std::ostringstream errors;
  Desktop desktop(Desktop::Mode::Live);
  grantPermissions(desktop);
  TaviluneApplication application(desktop, errors);
  application.start();
  // Asserted, because the next lines reach through the pointer.
  ASSERT_NE(application.delegate(), nullptr);
  // The main loop is not run between start and this check, so start itself must have finished the
  // launch.
  EXPECT_TRUE(application.delegate()->launched());
  EXPECT_NE(application.delegate()->statusItem, nullptr);
  application.quit();
  // Quitting is not taken as done when the call returns: the loop runs until there is an exit
  // status, before the application is destroyed.
  desktop.run([&] { return desktop.application().exitStatus().has_value(); });
}

}  // namespace
}  // namespace tavilune::app::scenario
