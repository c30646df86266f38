// The views of our own windows: a tree under each window's content view,
// each view with a frame in its window's coordinates (y down), its subviews
// in order and whether it is hidden. Views that take the keyboard become the
// window's first responder.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/geometry.h"
#include "platform/window_style.h"

namespace tavilune::platform {

class Window;
class PointerResponder;
struct Alert;

// The editing actions the Edit menu's items (and a field's own key
// equivalents) send to the first responder.
enum class EditAction { cut, copy, paste, selectAll };

struct Point {
  double x = 0;
  double y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

class View {
 public:
  virtual ~View() = default;

  // In window coordinates: every view's frame is where it stands in its window.
  Rect frame;
  bool hidden = false;

  Window* window() const { return window_; }
  // The view it lies in (none for a content view or a view in no tree): the
  // next responder for keys it passes.
  View* superview() const { return parent_; }
  const std::vector<std::shared_ptr<View>>& subviews() const { return subviews_; }
  void addSubview(std::shared_ptr<View> view);
  void removeAllSubviews();
  // Replaces the subviews: those that stay are neither detached nor told
  // they moved, so a first responder among them keeps the keyboard.
  void setSubviews(std::vector<std::shared_ptr<View>> views);
  // Hidden itself or inside a hidden view.
  bool isHiddenOrHasHiddenAncestor() const;

  // Events; the defaults take nothing.
  virtual bool acceptsFirstMouse() const { return false; }
  virtual void mouseDown(Point) {}
  virtual bool acceptsFirstResponder() const { return false; }
  // Told when it became or stopped being its window's first responder.
  virtual void becameFirstResponder() {}
  virtual void resignedFirstResponder() {}
  // Keys typed while first responder; answers whether it took the key.
  virtual bool keyDown(const struct KeyPress&) { return false; }
  // A key with Command, offered to the first responder before any menu;
  // answers whether it took it.
  virtual bool performKeyEquivalent(const struct KeyPress&) { return false; }
  // An editing action sent to it as first responder (or passed on to it by a
  // subview); answers whether it did it.
  virtual bool perform(EditAction) { return false; }
  // Told after it came into a window or left one (none).
  virtual void movedToWindow() {}
  // What it does with the pointer beyond a click, drops and accessibility
  // hits (platform/pointer_events.h); none takes nothing.
  virtual PointerResponder* pointerResponder() { return nullptr; }

 private:
  friend class Window;
  void attach(Window* window);
  Window* window_ = nullptr;
  View* parent_ = nullptr;
  std::vector<std::shared_ptr<View>> subviews_;
};

// A key typed at a view: its characters (UTF-8) or a named key.
struct KeyPress {
  enum class Named { None, Return, Escape, Tab, BackTab, Delete, Left, Right };
  // The modifier bits a key press carries.
  static constexpr uint8_t control = 1, option = 2, shift = 4, command = 8;
  Named named = Named::None;
  std::string_view characters;
  // The virtual key code and modifiers, when the press came as a physical key;
  // `characters` are then what the key types with no modifier.
  uint16_t keyCode = 0;
  uint8_t modifiers = 0;
  // The event's own modifier flags (platform/events.h), Caps Lock, Function
  // and the numeric pad included; 0 when the press came as typed text.
  uint64_t flags = 0;
  // The keyboard repeating a held key.
  bool repeat = false;
};

// A window of ours: its view tree and who has the keyboard. Titled windows
// and the bar's panels build on it.
class Window {
 public:
  virtual ~Window() = default;

  View& contentView() { return *content_; }
  const View& contentView() const { return *content_; }
  // Replaces the content view; the old one leaves the window.
  void setContentView(std::shared_ptr<View> view);
  View* firstResponder() const { return firstResponder_; }
  // Gives the keyboard to `view` (none: to the window itself); answers
  // whether it was taken. A view that takes no keyboard, is hidden or lies
  // in another window is refused.
  bool makeFirstResponder(View* view);
  virtual bool isKey() const = 0;

 protected:
  Window();

 private:
  std::shared_ptr<View> content_;
  View* firstResponder_ = nullptr;
};

// Sends `action` to the window's first responder and on up its superviews
// until one performs it; answers whether one did.
bool sendAction(Window& window, EditAction action);
// A key to the window's first responder: a Command key as a key equivalent
// first, then as a key, up the superviews until one takes it.
bool sendKey(Window& window, const KeyPress& key);

// A titled window of ours: the settings, the guide and the health check.
// Frames are in y-down screen points (the top edge of the main display at
// 0), so keeping a window's top edge while its height changes keeps its y.
class TitledWindow : public Window {
 public:
  virtual const WindowStyle& style() const = 0;
  virtual std::string title() const = 0;
  virtual void setTitle(std::string title) = 0;
  virtual void setBackgroundColor(DynamicColor color) = 0;
  // The background resolved for the system's appearance now.
  virtual SystemColor backgroundColor() const = 0;
  // Where the window stands now (during an animation, where it has got to).
  virtual Rect frame() const = 0;
  // Where the frame ends up once an animation is over.
  virtual Rect targetFrame() const = 0;
  // Set at once, or moved there on the clock by the window's animator.
  virtual void setFrame(const Rect& frame, bool animate) = 0;
  // Centred on the main display's visible area.
  virtual void center() = 0;
  // The name the window's frame is kept under in the preferences (empty:
  // none). Setting one moves the window to the frame kept under it, when
  // there is one; from then on every frame set is kept there, so the window
  // comes back where it was, at its next showing and after a relaunch.
  virtual std::string frameAutosaveName() const = 0;
  virtual void setFrameAutosaveName(std::string name) = 0;
  virtual int64_t level() const = 0;
  virtual void setLevel(int64_t level) = 0;
  virtual bool isVisible() const = 0;
  // In front of our other windows, without making it key.
  virtual void orderFront() = 0;
  virtual void makeKeyAndOrderFront() = 0;
  virtual void orderOut() = 0;
  bool canBecomeMain() const { return !style().panel; }
  // Told before the window closes, whether the program or the person closes it.
  virtual void setWillClose(std::function<void()> willClose) = 0;
  virtual void close() = 0;

  // The alert hanging on it as a sheet, while the dialogs keep it open.
  std::shared_ptr<const Alert> sheet() const { return sheet_.lock(); }
  void attachSheet(std::weak_ptr<const Alert> sheet) { sheet_ = std::move(sheet); }

 private:
  std::weak_ptr<const Alert> sheet_;
};

}  // namespace tavilune::platform
