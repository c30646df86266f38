#include "ui/window_host.h"

#include "platform/pointer_events.h"
#include "ui/alert_view.h"
#include "ui/banded_png.h"
#include "ui/render.h"
#include "ui/system_appearance.h"

namespace tavilune::ui {

// Fills the content view under the tree's platform views and hands the
// tree what reaches it.
class WindowHost::Surface final : public platform::View {
 public:
  explicit Surface(WindowHost& owner) : owner_(owner) {}

  // The simulated pointer delivers a whole click at once: press and release,
  // with nothing drawn in between.
  void mouseDown(platform::Point p) override {
    // The tree takes the keyboard, as a clicked view that takes keys does.
    if (window()) window()->makeFirstResponder(this);
    owner_.host_.click({p.x, p.y});
    owner_.placePlatformViews();
  }
  bool acceptsFirstResponder() const override { return true; }
  platform::PointerResponder* pointerResponder() override { return &wheel_; }
  bool keyDown(const platform::KeyPress& key) override {
    using Named = platform::KeyPress::Named;
    if (key.named == Named::Tab || key.named == Named::BackTab) {
      const bool used = owner_.moveFocus(key.named == Named::Tab);
      owner_.placePlatformViews();
      return used;
    }
    std::optional<Host::Key> hostKey;
    if (key.named == Named::Return) hostKey = Host::Key::Return;
    if (key.named == Named::Delete) hostKey = Host::Key::Delete;
    if (key.named == Named::None && key.characters == " ") hostKey = Host::Key::Space;
    if (!hostKey) return false;
    const bool used = owner_.host_.keyDown(*hostKey);
    owner_.placePlatformViews();
    return used;
  }

 private:
  // Only the wheel: clicks come whole through `mouseDown`.
  struct Wheel final : platform::PointerResponder {
    WindowHost& owner;
    explicit Wheel(WindowHost& o) : owner(o) {}
    void scrollWheel(const platform::MouseEvent& e) override {
      if (owner.wheel_) owner.wheel_({e.location.x, e.location.y}, e.scrollingDeltaX, e.scrollingDeltaY);
    }
  };
  WindowHost& owner_;
  Wheel wheel_{owner_};
};

namespace {

// Each platform view shares the ownership of its hosted instance, so a view
// the tree drops stays alive until the window lets it go.
void collectPlatformViews(const LaidOut& n, Point shift,
                          std::vector<std::pair<std::shared_ptr<platform::View>, Rect>>& out) {
  shift = shiftedBy(n, shift);
  if (platform::View* v = platformViewOf(n))
    out.emplace_back(std::shared_ptr<platform::View>(n.hosted, v), n.frame.offset(shift.x, shift.y));
  for (const auto& c : n.children) collectPlatformViews(c, shift, out);
}

}  // namespace

WindowHost::WindowHost(platform::TitledWindow& window, const platform::Clock& clock, const TextMeasurer& measurer,
                       std::shared_ptr<CanvasText> text)
    : window_(window), measurer_(measurer), host_(clock, measurer, contentSize()),
      surface_(std::make_shared<Surface>(*this)),
      pictureText_(text ? std::move(text) : std::make_shared<CanvasText>()) {
  window_.contentView().removeAllSubviews();
  window_.contentView().addSubview(surface_);
}

WindowHost::~WindowHost() { window_.contentView().removeAllSubviews(); }

Size WindowHost::contentSize() const {
  // Laid out for where the window is going, so a tree is not laid out
  // again at each step of the window's move.
  const platform::Rect content = window_.style().contentForFrame(window_.targetFrame());
  return {content.width, content.height};
}

void WindowHost::update(const Node& root, const Environment& env, std::optional<Curve> transaction) {
  root_ = root;
  env_ = env;
  host_.resize(contentSize());
  host_.update(root, env, transaction);
  placePlatformViews();
}

Size WindowHost::fittingSize(Proposal proposal) const { return sizeThatFits(root_, env_, proposal, measurer_); }

void WindowHost::placePlatformViews() {
  const Size size = contentSize();
  window_.contentView().frame = {0, 0, size.width, size.height};
  surface_->frame = window_.contentView().frame;
  std::vector<std::pair<std::shared_ptr<platform::View>, Rect>> found;
  collectPlatformViews(host_.target(), {}, found);
  bool same = found.size() == surface_->subviews().size();
  for (std::size_t i = 0; same && i < found.size(); ++i) same = surface_->subviews()[i] == found[i].first;
  if (!same) {
    std::vector<std::shared_ptr<platform::View>> views;
    for (const auto& [view, frame] : found) views.push_back(view);
    surface_->setSubviews(std::move(views));
  }
  for (std::size_t i = 0; i < found.size(); ++i) {
    const Rect& f = found[i].second;
    surface_->subviews()[i]->frame = {f.x, f.y, f.width, f.height};
  }
}

bool WindowHost::moveFocus(bool forward) {
  const auto loop = keyViewOrder(host_.target());
  if (loop.empty()) return false;
  const platform::View* responder = window_.firstResponder();
  const bool treeHasKeys = !responder || responder == surface_.get();
  std::ptrdiff_t at = -1;
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const platform::View* view = platformViewOf(*loop[i]);
    if (view ? view == responder : treeHasKeys && loop[i]->identity == host_.input().focused)
      at = static_cast<std::ptrdiff_t>(i);
  }
  const auto n = static_cast<std::ptrdiff_t>(loop.size());
  const LaidOut& next = *loop[static_cast<std::size_t>(forward ? (at + 1) % n : (at <= 0 ? n - 1 : at - 1))];
  // Taking or giving up the keyboard may redraw the tree, so nothing of the
  // old one is read after it.
  platform::View* view = platformViewOf(next);
  const std::string identity = view ? "" : next.identity;
  host_.setFocused(identity);
  return window_.makeFirstResponder(view ? view : surface_.get()) || !view;
}

std::optional<LaidOut> WindowHost::sheetShown() const {
  if (const auto alert = window_.sheet()) return AlertView::sheet(*alert, env_, contentSize(), measurer_);
  return std::nullopt;
}

void WindowHost::drawShown(Canvas& canvas, const LaidOut& frame, const std::optional<LaidOut>& sheet) const {
  const Size size = contentSize();
  canvas.fill(Path::rect({0, 0, size.width, size.height}), rgbaOf(window_.backgroundColor()), FillRule::NonZero);
  ui::draw(frame, canvas);
  if (sheet) ui::draw(*sheet, canvas);
}

void WindowHost::draw(CairoCanvas& canvas) const { drawShown(canvas, host_.frameNow(), sheetShown()); }

void WindowHost::drawAtOneMoment(
    const std::function<void(const LaidOut& frame, const std::optional<LaidOut>& sheet)>& draw) const {
  // The tree as shown now, once: a picture draws it more than once (recorded
  // and painted, or a band at a time), and what reads the time when drawn
  // reads one moment in each.
  const Timeline::Hold moment = host_.timeline().hold();
  // The target itself when nothing moves, not a copy of it.
  std::optional<LaidOut> moving;
  if (!host_.still()) moving = host_.frameNow();
  draw(moving ? *moving : host_.target(), sheetShown());
}

std::shared_ptr<const CairoCanvas> WindowHost::picture(double scale) const {
  std::shared_ptr<const CairoCanvas> drawn;
  drawAtOneMoment([&](const LaidOut& frame, const std::optional<LaidOut>& sheet) {
    drawn = picture_.draw(contentSize(), scale, [&](Canvas& canvas) { drawShown(canvas, frame, sheet); });
  });
  return drawn;
}

std::vector<std::uint8_t> WindowHost::png(double scale) const {
  std::vector<std::uint8_t> bytes;
  drawAtOneMoment([&](const LaidOut& frame, const std::optional<LaidOut>& sheet) {
    bytes = bandedPng(contentSize(), scale, [&](CairoCanvas& band) { drawShown(band, frame, sheet); });
  });
  return bytes;
}

}  // namespace tavilune::ui
