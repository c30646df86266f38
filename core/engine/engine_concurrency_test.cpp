#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/engine/tavilune_engine.h"
#include "core/testing/engines.h"

namespace tavilune::core {
namespace {

using namespace testing;

constexpr int kCopies = 200;
constexpr int kSteps = 2000;

struct Paste {
  std::string ticket_id;
  std::string pasted_id;
};

// Several paste keys race each other while the person edits and the pile reads:
// every copy must be pasted exactly once, and always the copy its ticket carried.
TEST(EngineConcurrency, EveryCopyIsConsumedExactlyOnceUnderRacingPastesAndEdits) {
  for (const bool remove_after_paste : {false, true}) {
    SCOPED_TRACE(remove_after_paste ? "removed after paste" : "kept after paste");
    SettingsData settings = roomy_settings();
    settings.remove_after_paste = remove_after_paste;
    auto engine = enabled_engine(settings);
    std::vector<std::string> ids;
    for (int i = 0; i < kCopies; ++i) {
      ids.push_back("c" + std::to_string(i));
      observe_text(*engine, ids.back(), ids.back());
    }

    std::mutex pastes_mutex;
    std::vector<Paste> pastes;
    std::atomic<bool> pasting_done{false};
    std::atomic<int> broken_views{0};

    auto paster = [&] {
      while (engine->status().pending > 0) {
        const PasteChoiceKind choice = engine->begin_paste_into(false);
        const auto* deliver = std::get_if<paste_choice_kind::Deliver>(&choice);
        if (!deliver) continue;
        const auto outcome = engine->finish_paste(deliver->ticket.tx, true);
        if (!outcome) continue;  // another paste key's ticket replaced this one
        const auto* pasted = std::get_if<flow_outcome::Pasted>(&*outcome);
        if (!pasted) continue;
        std::lock_guard<std::mutex> guard(pastes_mutex);
        pastes.push_back({deliver->ticket.entry.id, pasted->entry.id});
      }
    };
    // The editor and the reader each do a bounded number of steps and let
    // the others in after each one: a thread that takes the engine's lock
    // again at once can starve the pasters for minutes on a slow build.
    auto editor = [&](unsigned seed) {
      std::minstd_rand random(seed);
      for (int step = 0; step < kSteps && !pasting_done; ++step, std::this_thread::yield()) {
        const std::string& id = ids[random() % ids.size()];
        switch (random() % 4) {
          case 0:
            engine->make_next(id);
            break;
          case 1:
            engine->reorder(id, random() % kCopies);
            break;
          case 2:
            engine->reverse_pending();
            break;
          default:
            engine->undo();
            break;
        }
      }
    };
    auto reader = [&] {
      for (int step = 0; step < kSteps && !pasting_done; ++step, std::this_thread::yield()) {
        const FlowStatusView status = engine->status();
        if (status.flow_done + status.pending != status.flow_total) ++broken_views;
        const auto entries = engine->all_entries();
        for (std::size_t i = 0; i < entries.size(); ++i) {
          if (entries[i].position != i) ++broken_views;
        }
      }
    };

    std::vector<std::thread> pasters;
    for (int i = 0; i < 3; ++i) pasters.emplace_back(paster);
    std::thread edits(editor, 7u);
    std::thread reads(reader);
    for (auto& thread : pasters) thread.join();
    pasting_done = true;
    edits.join();
    reads.join();

    std::multiset<std::string> pasted;
    for (const auto& paste : pastes) {
      EXPECT_EQ(paste.ticket_id, paste.pasted_id);
      pasted.insert(paste.pasted_id);
    }
    EXPECT_EQ(pasted, std::multiset<std::string>(ids.begin(), ids.end()));
    EXPECT_EQ(broken_views, 0);
    EXPECT_EQ(engine->status().flow_done, static_cast<std::uint64_t>(kCopies));
  }
}

}  // namespace
}  // namespace tavilune::core
