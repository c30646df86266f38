/*
 * Takes a still in two calls to the service: it lists the displays and applications, plans a
 * request from that list, then asks for the picture. The plan picks the display with the largest
 * share of the rectangle and turns the visible part into that display's own points and pixels. The
 * answered picture is cut to the requested size inside the service's callback, before the
 * coroutine resumes with it. A service error in either call becomes a failed still, and a
 * rectangle without a usable part becomes noDisplay.
 */
#include "app/Services/PictureReader/screen_still_taker.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "kit/Destination/standardized_rect.h"
#include "platform/completion.h"

namespace tavilune::app {

namespace {

using ContentResult = std::variant<platform::ShareableContent, platform::ScreenStillError>;
using StillResult = std::variant<platform::ScreenStill, platform::ScreenStillError>;

ui::Rect onScreen(const platform::Rect& r) { return {r.x, r.y, r.width, r.height}; }

// A null intersection counts as no area, and a negative side is held at zero so that two of them
// can't multiply into a positive area.
double areaOf(const ui::Rect& r) { return r.isNull() ? 0 : std::max(0.0, r.width) * std::max(0.0, r.height); }

// Halves round away from zero, so 10.25 points at 2x, 20.5 pixels, become 21. The result is at
// least one pixel.
int32_t pixels(double points, double scale) {
  return std::max<int32_t>(1, static_cast<int32_t>(std::lround(points * scale)));
}

}  // namespace

std::optional<ScreenStillTaker::Plan> ScreenStillTaker::plan(const platform::ShareableContent& content,
                                                             ui::Rect rectangle, int32_t ownPid) {
  if (content.displays.empty()) return std::nullopt;
  const ui::Rect wanted = kit::standardized(rectangle);
  const platform::ShareableDisplay* chosen = &content.displays.front();
  double chosenArea = areaOf(wanted.intersection(onScreen(chosen->frame)));
  for (const platform::ShareableDisplay& display : content.displays) {
    const double area = areaOf(wanted.intersection(onScreen(display.frame)));
    // Strictly greater, so on equal shares the display listed first stays chosen.
    if (area > chosenArea) {
      chosen = &display;
      chosenArea = area;
    }
  }
  const ui::Rect part = wanted.intersection(onScreen(chosen->frame));
  // Written as "not at least 1" so that a NaN side is refused too.
  if (part.isNull() || !(part.width >= 1) || !(part.height >= 1)) return std::nullopt;
  Plan out{.request = {}, .area = part};
  const double scale = std::max(1.0, chosen->scale);
  // The source counts from the display's own corner: the part {1440, 100, 60, 50} on a display
  // that starts at x = 1440 becomes {0, 100, 60, 50}.
  out.request = {.display = chosen->id,
                 .source = {part.x - chosen->frame.x, part.y - chosen->frame.y, part.width, part.height},
                 .width = pixels(part.width, scale),
                 .height = pixels(part.height, scale),
                 .showsCursor = false};
  for (const platform::ShareableApplication& application : content.applications) {
    // Our pid is excluded only when the service lists it as an application.
    if (application.pid == ownPid) out.request.excludedPids.push_back(application.pid);
  }
  return out;
}

platform::ScreenStill ScreenStillTaker::cropped(platform::ScreenStill still, int32_t width, int32_t height) {
  // Sizes of zero or less leave here, before the casts to an unsigned type would turn a negative
  // one into a huge number.
  if (still.width <= 0 || still.height <= 0) return still;
  const auto rowBytes = static_cast<std::size_t>(still.width) * 4;
  // Checked before the early return below, so a small still is tested too, and the row copy can't
  // run past the end of the pixels.
  if (still.pixels.size() < rowBytes * static_cast<std::size_t>(still.height)) return {.scale = still.scale};
  if (still.width <= width && still.height <= height) return still;
  platform::ScreenStill out{
      .width = std::min(still.width, width), .height = std::min(still.height, height), .scale = still.scale};
  const auto keptBytes = static_cast<std::size_t>(out.width) * 4;
  out.pixels.resize(keptBytes * static_cast<std::size_t>(out.height));
  for (std::size_t row = 0; row < static_cast<std::size_t>(out.height); ++row) {
    // Source and target rows have different strides: cutting 2,000 columns to 20 steps 8,000 bytes
    // in the source and 80 in the target.
    std::copy_n(still.pixels.begin() + static_cast<std::ptrdiff_t>(row * rowBytes), keptBytes,
                out.pixels.begin() + static_cast<std::ptrdiff_t>(row * keptBytes));
  }
  return out;
}

platform::Task<StillTaken> ScreenStillTaker::still(ui::Rect rectangle) {
  platform::ScreenStills& service = service_;
  auto listed = platform::completion<ContentResult>(
      [&service](std::function<void(ContentResult)> answer) { service.shareableContent(std::move(answer)); });
  ContentResult content = co_await listed;
  if (std::holds_alternative<platform::ScreenStillError>(content)) co_return StillFailure::failed;
  // ownPid_ is read after the first wait, so the taker has to outlive the listing.
  const std::optional<Plan> planned = plan(std::get<platform::ShareableContent>(content), rectangle, ownPid_);
  if (!planned) co_return StillFailure::noDisplay;
  const platform::StillRequest request = planned->request;
  auto taken = platform::completion<StillResult>([&service, request](std::function<void(StillResult)> answer) {
    // Cut where the service answers, off the main thread, which then never
    // holds or frees more than was asked.
    service.still(request, [answer = std::move(answer), width = request.width, height = request.height](
                               StillResult result) {
      if (auto* picture = std::get_if<platform::ScreenStill>(&result)) {
        *picture = cropped(std::move(*picture), width, height);
      }
      answer(std::move(result));
    });
  });
  StillResult picture = co_await taken;
  if (std::holds_alternative<platform::ScreenStillError>(picture)) co_return StillFailure::failed;
  auto out = std::make_shared<Still>();
  out->image = std::move(std::get<platform::ScreenStill>(picture));
  out->area = planned->area;
  co_return out;
}

}  // namespace tavilune::app
