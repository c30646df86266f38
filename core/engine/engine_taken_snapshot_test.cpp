// A snapshot taken under the lock and written later is the Flow of that moment.
#include <gtest/gtest.h>

#include "core/engine/tavilune_engine.h"

namespace tavilune::core {
namespace {

TEST(EngineTakenSnapshotTest, WritesTheFlowAsItWasWhenTaken) {
  Settings settings;
  settings.max_items = 10;
  settings.max_memory_bytes = 1 << 20;
  auto engine = TaviluneEngine::create(settings);
  engine->set_enabled(true);
  engine->observe_copy("A", 1, {{"public.utf8-plain-text", {'a'}, {}}}, false, std::nullopt);
  const std::vector<std::uint8_t> then = engine->export_snapshot();
  TakenSnapshot taken = engine->take_snapshot();
  engine->observe_copy("B", 2, {{"public.utf8-plain-text", {'b'}, {}}}, false, std::nullopt);
  engine->set_plain_text(true);
  EXPECT_EQ(taken.bytes(), then);
  EXPECT_NE(engine->export_snapshot(), then);
}

}  // namespace
}  // namespace tavilune::core
