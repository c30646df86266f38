// The environment decisions as pure functions: which effects a permission poll
// and a capability look ask for, in which order, and what they publish: a
// poll that finds nothing new publishes nothing.
#include "kit/Environment/environment_decisions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/overloaded.h"

namespace tavilune::kit {
namespace {

namespace Decide = EnvironmentDecisions;

// Turns effects into text so a failed comparison shows readable lines, and a wrong order, a
// missing effect or an extra one all fail the same check.
std::vector<std::string> said(const std::vector<Decide::Effect>& effects) {
  std::vector<std::string> out;
  for (const auto& effect : effects) {
    // There is no catch-all lambda, so a new Effect alternative does not compile until it gets a
    // line here. std::visit also needs one common return type, which is why the literals are
    // wrapped in std::string.
    out.push_back(std::visit(
        base::overloaded{
            [](const Decide::Record& record) {
              // Fields follow in their stored order, so the expected strings also fix the order in
              // which the journal fields are written.
              std::string line = "record " + record.kind;
              for (const auto& [name, value] : record.fields)
                line += " " + name + "=" + *value.text();
              return line;
            },
            [](Decide::StartCoordinator) { return std::string("start coordinator"); },
            [](Decide::StopCoordinator) { return std::string("stop coordinator"); },
            [](Decide::TellPermissionsLost) { return std::string("permissions lost"); },
            [](Decide::TellCopyWatchAboutTheTap) { return std::string("tell copy watch"); },
            [](const Decide::TellTierChange& change) {
              return "tier " + std::string(change.from.rawValue()) + ">" +
                     std::string(change.to.rawValue());
            },
            [](Decide::StartCapabilityPoll) { return std::string("start capability poll"); },
            [](Decide::StopCapabilityPoll) { return std::string("stop capability poll"); },
            [](const Decide::ShowKeyboardNotice& notice) {
              return "notice " + std::string(notice.blocker ? notice.blocker->code()
                                                            : std::string_view("none"));
            },
        },
        effect));
  }
  return out;
}

// Builds the state through starting(), so its tier matches its permissions. With no front
// application the empty Own is not consulted, and recentApps and blocker start empty.
EnvironmentState granted(bool accessibility, bool inputMonitoring) {
  return Decide::starting(accessibility, inputMonitoring, std::nullopt, {});
}

TEST(EnvironmentDecisionsTest, PermissionPollAsksForItsEffectsInOrderAndPublishesOnlyAChange) {
  struct Case {
    const char* name;
    EnvironmentState before;
    Decide::PermissionReading reading;
    std::vector<std::string> effects;
    // Kept apart from the effects because a poll that changes nothing still has effects: with both
    // permissions held it starts the coordinator and tells the copy watch, yet publishes no state.
    bool publishes;
  } cases[] = {
      {"both still granted",
       granted(true, true),
       {.accessibility = true, .inputMonitoring = true},
       {"start coordinator", "tell copy watch"},
       false},
      {"still missing",
       granted(true, false),
       {.accessibility = true, .inputMonitoring = false},
       {"stop coordinator", "permissions lost", "tell copy watch"},
       false},
      {"input monitoring lost with the Flow on",
       granted(true, true),
       {.accessibility = true, .inputMonitoring = false, .flowOn = true, .pending = 3},
       {"record env.permissions accessibility=true inputMonitoring=false tier=nextPastes",
        "stop coordinator", "permissions lost", "tell copy watch",
        "record env.tier from=commandV to=nextPastes flow=true pending=3",
        "tier commandV>nextPastes"},
       true},
      {"input monitoring granted without accessibility: the tier stays",
       granted(false, false),
       {.accessibility = false, .inputMonitoring = true},
       {"record env.permissions accessibility=false inputMonitoring=true tier=copyNext",
        "stop coordinator", "permissions lost", "tell copy watch"},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decide::PermissionOutcome outcome = Decide::afterPermissionReading(c.before, c.reading);
    // The three parts are joined in the order the model must carry them out: change, everyPoll,
    // tierChange. In the lost input monitoring row, the coordinator therefore stops after
    // env.permissions is recorded and before env.tier is.
    std::vector<Decide::Effect> effects = outcome.change.effects;
    effects.insert(effects.end(), outcome.everyPoll.begin(), outcome.everyPoll.end());
    effects.insert(effects.end(), outcome.tierChange.begin(), outcome.tierChange.end());
    EXPECT_EQ(said(effects), c.effects);
    // ASSERT, not EXPECT, because the state is dereferenced below and reading an empty optional is
    // undefined. A mismatch ends the whole test, so later rows do not run.
    ASSERT_EQ(outcome.change.state.has_value(), c.publishes);
    if (c.publishes) {
      EXPECT_EQ(outcome.change.state->tier,
                Tier(c.reading.accessibility, c.reading.inputMonitoring));
      // The tier check alone would miss the last row, where input monitoring turns true while the
      // tier remains copyNext.
      EXPECT_EQ(outcome.change.state->inputMonitoringGranted, c.reading.inputMonitoring);
    }
  }
}

// Covers when the poll starts and stops as well as the blocker, because one look decides both and
// either can change without the other.
TEST(EnvironmentDecisionsTest, CapabilityLookPublishesOnlyANewBlocker) {
  using Blocker = Capabilities::Blocker;
  // A state that already shows the tap as down. One row reads the same blocker again and must stay
  // silent; another turns the Flow off and must clear it.
  EnvironmentState tapDown = granted(true, true);
  tapDown.blocker = Blocker{Blocker::tapDown, {}};
  struct Case {
    const char* name;
    EnvironmentState before;
    // Rows that leave out tapRunning get its default, false. That is how "the tap goes down" and
    // "the same blocker again" describe a stopped tap.
    Decide::CapabilityReading reading;
    bool publishes;
    // Empty both when nothing is published and when the published state has no blocker, so
    // publishes is needed to tell the two apart.
    std::optional<Blocker> blocker;  // what it publishes
    std::vector<std::string> effects;
  } cases[] = {
      {"Flow turned on: the poll starts, nothing new",
       granted(true, true),
       {.flowOn = true, .polling = false, .tapRunning = true, .secureInputHolder = std::nullopt},
       false,
       std::nullopt,
       {"start capability poll"}},
      {"the tap goes down",
       granted(true, true),
       {.flowOn = true, .polling = true},
       true,
       Blocker{Blocker::tapDown, {}},
       {"record env.blocker code=tapDown", "notice tapDown"}},
      {"the same blocker again",
       tapDown,
       {.flowOn = true, .polling = true},
       false,
       std::nullopt,
       {}},
      {"Flow off: the poll stops and the blocker goes",
       tapDown,
       {.flowOn = false, .polling = true, .tapRunning = false, .secureInputHolder = "Bank"},
       true,
       std::nullopt,
       {"stop capability poll", "record env.blocker code=none", "notice none"}},
      {"secure input outside commandV is no blocker",
       granted(true, false),
       {.flowOn = true, .polling = true, .tapRunning = false, .secureInputHolder = "Bank"},
       false,
       std::nullopt,
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Decide::Outcome outcome = Decide::afterCapabilityReading(c.before, c.reading);
    // Checked before the state, and for silent rows too: turning the Flow on publishes nothing but
    // must still start the poll.
    EXPECT_EQ(said(outcome.effects), c.effects);
    // Stops the test on a mismatch, which protects the dereference of the state below.
    ASSERT_EQ(outcome.state.has_value(), c.publishes);
    if (c.publishes) {
      EXPECT_EQ(outcome.state->blocker, c.blocker);
    }
  }
}

}  // namespace
}  // namespace tavilune::kit
