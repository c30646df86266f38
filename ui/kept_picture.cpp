#include "ui/kept_picture.h"

#include <utility>

#include "ui/drawing_recorder.h"
#include "ui/picture_damage.h"
#include "ui/picture_pool.h"

namespace tavilune::ui {

std::shared_ptr<const CairoCanvas> KeptPicture::draw(Size size, double scale, const Drawing& drawing) {
  // A picture someone still holds stays as they were given it.
  const bool reuse = canvas_ && canvas_.use_count() == 1 && size_ == size && scale_ == scale;
  if (!reuse) canvas_ = std::make_shared<CairoCanvas>(size, scale, text_);
  DrawingRecorder recorder(*canvas_, std::move(spare_));
  drawing(recorder);
  DrawingRecord now = recorder.take();
  const long long all = static_cast<long long>(canvas_->pixelWidth()) * canvas_->pixelHeight();
  const auto damage = reuse ? pictureDamage(last_, now, canvas_->pixelWidth(), canvas_->pixelHeight()) : std::nullopt;
  if (damage) {
    redrawn_ = 0;
    for (const PixelBox& box : *damage) {
      canvas_->clear(box);
      redrawn_ += static_cast<long long>(box.x1 - box.x0) * (box.y1 - box.y0);
    }
    if (!damage->empty()) {
      // One pass through all the boxes at once: every blur they meet lies
      // wholly inside them, so none is drawn cut.
      canvas_->clipToPixels(*damage);
      drawing(*canvas_);
      canvas_->restore();
    }
    PicturePool::shared().frameEnded();
  } else {
    if (reuse) canvas_->clear();
    drawing(*canvas_);
    redrawn_ = all;
  }
  size_ = size;
  scale_ = scale;
  spare_ = std::exchange(last_, std::move(now));
  spare_.images.clear();  // no picture is held longer than its record needs it
  return canvas_;
}

}  // namespace tavilune::ui
