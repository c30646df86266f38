// The end groups' fade by the zone's width, and its following the zone's
// in-between widths while the zone animates.
#include "kit/Interface/whole_once_it_has_room.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "kit/Interface/pile_metrics.h"
#include "platform/virtual_clock.h"
#include "ui/fake_text_measurer.h"
#include "ui/host.h"
#include "ui/recording_canvas.h"
#include "ui/render.h"

namespace tavilune::kit {
namespace whole_once_it_has_room_test {
namespace {

// The expected 0.5 at the midpoint needs endZone to be larger than endZoneWords in the standard
// metrics; with equal values the midpoint would be the threshold itself and give 0.
TEST(WholeOnceItHasRoom, HiddenUntilItsRoomThenGrowingInUntilWhole) {
  const auto& notif = PileMetrics::standard().notif;
  const double needed = notif.endZoneWords, full = notif.endZone;
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double room, needed, full, opacity;
  };
  const Case cases[] = {
      {0, needed, full, 0},
      {needed, needed, full, 0},  // at the threshold: still hidden
      {(needed + full) / 2, needed, full, 0.5},
      {full, needed, full, 1},
      {full + 40, needed, full, 1},
      {nan, needed, full, 0},
      {needed + 0.01, needed, needed, 1},  // no span to grow over: whole at once
      {needed + 0.01, needed, needed - 10, 1},
      {needed, needed, needed, 0},
  };
  // A result that is not a number would fail too, since its difference from the expected value is
  // never within the tolerance.
  for (const Case& c : cases)
    EXPECT_NEAR(WholeOnceItHasRoom::opacity(c.room, c.needed, c.full), c.opacity, 1e-12)
        << c.room << " " << c.needed << " " << c.full;
}

// The zone widens linearly from 54 to 154 in one second, so after t seconds it is 54 + 100t wide.
TEST(WholeOnceItHasRoom, TheFadeFollowsAWideningZone) {
  platform::VirtualClock clock;
  const ui::FakeTextMeasurer measurer;
  ui::Host host(clock, measurer, {200, 44});
  const auto words = [](double zone) {
    return WholeOnceItHasRoom{zone, 100, 120}(ui::Text(ui::TextRun("Flow", 13)));
  };
  // Reads the opacity back from the recorded drawing: no text drawn counts as 0, text without a
  // layer as 1, otherwise the first layer's opacity counts. The clock itself does not move; each
  // frame is asked for at a later time.
  const auto drawnOpacity = [&](double seconds) {
    ui::RecordingCanvas canvas;
    ui::draw(host.frameAt(clock.uptimeSeconds() + seconds), canvas);
    if (canvas.entries(ui::RecordingCanvas::Op::Text).empty()) return 0.0;
    const auto layers = canvas.entries(ui::RecordingCanvas::Op::BeginLayer);
    return layers.empty() ? 1.0 : layers.front().layer.opacity;
  };
  // Sets the starting width without a curve, so that the next update has 54 to animate from.
  host.update(words(54), {});
  host.update(words(154), {}, ui::Curve::linear(1));
  EXPECT_EQ(drawnOpacity(0.4), 0);  // the zone at 94
  // (110 - 100) / (120 - 100) is 0.5.
  EXPECT_NEAR(drawnOpacity(0.56), 0.5, 1e-9);  // at 110
  EXPECT_EQ(drawnOpacity(0.8), 1);  // at 134
}

}  // namespace
}  // namespace whole_once_it_has_room_test
}  // namespace tavilune::kit
