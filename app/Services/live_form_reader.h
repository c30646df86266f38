// The form reader over the platform's accessibility: it holds one window of
// the front application at a time and names the fields it hands out "f1",
// "f2", … until it is reset. A window's fields are walked on the queue
// "com.tavilune.form-read", so the main thread stays free for the key tap;
// every other request runs on the main thread, waiting at most 100 ms a
// message (less while a key is being answered) and sending no more once
// one met its time-out; its awaited form runs on the same queue instead,
// where a message waits the application's full time-out.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/Services/bounded_accessibility.h"
#include "app/Services/field_ids.h"
#include "kit/Destination/form_reading.h"
#include "kit/Paste/key_budget.h"
#include "platform/accessibility.h"
#include "platform/clock.h"
#include "platform/executor.h"
#include "platform/workspace.h"

namespace tavilune::app {

class LiveFormReader final : public kit::FormReading {
 public:
  struct Needs {
    platform::Accessibility& accessibility;
    const platform::Workspace& workspace;
    const platform::Clock& clock;
    platform::Executor& executor;
    const kit::KeyBudget& keyBudget;
  };

  static constexpr std::string_view readQueue = "com.tavilune.form-read";
  // The time-out set on the application and system-wide elements.
  static constexpr double messagingTimeout = 1.0;
  // The most one message waits on the main thread.
  static constexpr int64_t mainThreadWaitMs = 100;
  // Limits of one walk.
  static constexpr int maxElements = 6000;
  static constexpr std::size_t maxDepth = 90;
  static constexpr double walkSeconds = 2.0;
  // How many elements `field(at:of:)` looks at: the one hit and three ancestors.
  static constexpr int hitLevels = 4;

  // The reader must outlive the tasks its `fields` hands out.
  explicit LiveFormReader(Needs needs);
  LiveFormReader(const LiveFormReader&) = delete;
  LiveFormReader& operator=(const LiveFormReader&) = delete;

  std::optional<kit::FormWindow> frontWindow() override;
  platform::Task<std::optional<std::vector<kit::FormField>>> fields(
      kit::FormWindow window) override;
  std::optional<kit::FormField> field(ui::Point point, const kit::FormWindow& window) override;
  kit::FormReadStats lastRead() const override { return lastRead_; }
  kit::FormAsk askForFields(const kit::FormWindow& window, kit::FormAsk beyond) override;
  void putBackWhatWasAsked() override;
  std::optional<ui::Rect> frame(const kit::FormWindow& window) override;
  bool isInFront(const kit::FormWindow& window) override;
  std::optional<ui::Rect> frame(const std::string& fieldID) override;
  std::optional<std::string> value(const std::string& fieldID) override;
  bool focus(const std::string& fieldID) override;
  bool hasFocus(const std::string& fieldID) override;
  bool selectAll(const std::string& fieldID) override;
  kit::FieldKeyboard keyboard(const std::string& fieldID) override;
  bool empty(const std::string& fieldID) override;
  void forget() override;

  // The window held and its process (0 when none), for a reader that walks
  // it in its own way.
  std::optional<platform::AXElement> heldWindow() const { return window_; }
  int32_t heldProcessID() const { return processID_; }
  platform::Task<std::optional<kit::FormWindow>> awaitFrontWindow() override;
  platform::Task<std::optional<ui::Rect>> awaitFrame(kit::FormWindow window) override;
  platform::Task<bool> awaitInFront(kit::FormWindow window) override;
  platform::Task<std::optional<ui::Rect>> awaitFieldFrame(std::string fieldID) override;
  platform::Task<std::optional<std::string>> awaitValue(std::string fieldID) override;
  platform::Task<bool> awaitFocus(std::string fieldID) override;
  platform::Task<bool> awaitHasFocus(std::string fieldID) override;
  platform::Task<bool> awaitSelectAll(std::string fieldID) override;
  platform::Task<kit::FieldKeyboard> awaitKeyboard(std::string fieldID) override;
  platform::Task<bool> awaitEmpty(std::string fieldID) override;
  kit::WindowLook lookAtWindow(const kit::FormWindow& window) override;
  platform::Task<kit::WindowLook> awaitLookAtWindow(kit::FormWindow window) override;
  platform::Task<std::vector<kit::FrameLook>> awaitLookAtFields(std::vector<std::string> fieldIDs) override;

 private:
  struct Changed {
    std::string name;
    // What the attribute held before; a way that could not be read is never set.
    bool was = false;
  };

  // The front application's window and where it stands.
  struct FrontFound {
    platform::AXElement window;
    ui::Rect frame;
  };
  static std::optional<FrontFound> findFront(BoundedAccessibility& ax, const platform::AXElement& application);
  // Holds the window found, letting every earlier element go.
  kit::FormWindow hold(const platform::RunningApplication& front, const platform::AXElement& application,
                       const FrontFound& found);

  // The messages of one main-thread request.
  BoundedAccessibility onMain(bool stopAfterTimeOut = true);
  // Answers `ask` of the element on the read queue, back on the main
  // thread; `none` when there is no element.
  template <class Answer, class Ask>
  platform::Task<Answer> offMain(Answer none, std::optional<platform::AXElement> element, Ask ask);
  // Whether the application's focused window is the held one.
  static bool showsInFront(BoundedAccessibility& ax, const platform::AXElement& application,
                           const platform::AXElement& window);
  // The same, absent when the application did not say in time.
  static std::optional<bool> frontIs(BoundedAccessibility& ax, const platform::AXElement& application,
                                     const platform::AXElement& window);
  // The held window's frame and front, in one request's time-out.
  static kit::WindowLook windowLookOf(BoundedAccessibility& ax, const platform::AXElement& window,
                                      std::optional<platform::AXElement> application);
  // Is the application in front the held window's?
  bool holdsTheFront(const kit::FormWindow& window) const;
  static bool focusedIs(BoundedAccessibility& ax, const std::optional<platform::AXElement>& application,
                        const platform::AXElement& element);
  static bool selectAllOf(BoundedAccessibility& ax, const platform::AXElement& element);
  static kit::FieldKeyboard keyboardOf(BoundedAccessibility& ax, const platform::AXElement& element);
  static bool emptied(BoundedAccessibility& ax, const platform::AXElement& element);
  bool holds(const kit::FormWindow& window) const;
  std::optional<platform::AXElement> elementOf(const std::string& fieldID) const;
  std::string name(const platform::AXElement& element);
  void supersedeWalks() { ++*walks_; }

  platform::Accessibility& accessibility_;
  const platform::Workspace& workspace_;
  const platform::Clock& clock_;
  platform::Executor& executor_;
  const kit::KeyBudget& keyBudget_;

  std::optional<platform::AXElement> application_;
  std::optional<platform::AXElement> window_;
  int32_t processID_ = 0;
  FieldIds elements_;
  int serial_ = 0;
  kit::FormReadStats lastRead_{};
  std::vector<Changed> changed_;
  // The number of the latest walk; an earlier one stops and answers nothing.
  // The number of the latest awaited front read.
  uint64_t fronts_ = 0;
  std::shared_ptr<std::atomic<uint64_t>> walks_ = std::make_shared<std::atomic<uint64_t>>(0);
};

}  // namespace tavilune::app
