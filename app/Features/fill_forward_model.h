// Fill Forward: opens the chooser in the pile, follows the person's choices
// of direction and cells per row, and on Yes pastes the waiting copies from
// the focused field onward with a Tab between them, or into a spreadsheet as
// one block; the result stays on the bar for 8 s. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Features/flow_model.h"
#include "app/Features/flow_services.h"
#include "app/Services/keyboard_spotting.h"
#include "app/Services/person_watch.h"
#include "app/Services/tab_key.h"
#include "app/Services/then_tab_model.h"
#include "base/weak_callbacks.h"
#include "kit/Destination/form_ask.h"
#include "kit/Destination/form_reading.h"
#include "kit/Interface/form_notif.h"
#include "kit/Interface/forward_chooser.h"
#include "kit/Interface/forward_stop.h"
#include "kit/Interface/notif_notice.h"
#include "platform/task.h"
#include "ui/text.h"

namespace tavilune::app {

class FillForwardModel {
 public:
  // The waits of a run.
  struct Timing {
    int afterPasteMs = 60;
    int keyHeldMs = 600;
    int startHeldMs = 1500;
    int lookEveryMs = 30;
    int moveTries = 20;
    double resultSeconds = 8.0;
    friend bool operator==(const Timing&, const Timing&) = default;
  };

  // Waits that many milliseconds.
  using Sleep = std::function<platform::Task<>(int ms)>;

  struct Needs {
    FlowServices& services;
    // Its own watch, not Destination Mode's.
    PersonWatching& person;
    KeyboardSpotting& spotter;
    // Its own reader: the front window, its fields, asking an application to publish them.
    kit::FormReading& asker;
    TabSenses senses;
    // The modifier keys and flags a run journals.
    const platform::KeyEvents& keys;
    ThenTabModel& thenTab;
    const ui::TextMeasurer& measurer;
    Sleep sleep;
    Timing timing{};
    const platform::DataDetector* detector = nullptr;
  };

  // What the composition root connects once, all of it required.
  struct Connections {
    FlowModel& flow;
    // The chooser the pile shows; none takes it away.
    std::function<void(const std::optional<kit::ForwardChooser>&)> show;
    // What the bar says of Fill Forward; none takes it away.
    std::function<void(std::optional<kit::FormNotif>)> say;
    std::function<void(const kit::NotifNotice&)> refuse;
    std::function<void()> openPile;
    std::function<void()> closePile;
    std::function<void(bool)> onRunChanged;
  };

  // How a run came to its end.
  struct End {
    int64_t done = 0;
    std::optional<kit::ForwardStop> stop{};
    friend bool operator==(const End&, const End&) = default;
  };

  explicit FillForwardModel(Needs needs);
  FillForwardModel(const FillForwardModel&) = delete;
  FillForwardModel& operator=(const FillForwardModel&) = delete;

  void connect(Connections connections);
  // Opens the chooser, or closes it when it is open; `source` is journalled.
  void open(const std::string& source);
  void choose(const kit::ForwardHit& hit);
  // The bar's Yes while the chooser shows.
  void fill();
  // "esc", "again" or "flow".
  void close(const std::string& reason);
  // The chooser left the pile because the pile closed.
  void pileClosed();

  const std::optional<kit::ForwardChooser>& chooser() const { return chooser_; }
  const std::vector<std::string>& ids() const { return ids_; }
  // The run's task while one goes; tests await it.
  const std::optional<platform::Task<>>& task() const { return task_; }

  bool isRunning = false;
  // Set by the bar's Yes or Escape during a run, and by quitting.
  bool stopAsked = false;

 private:
  struct Hand;
  struct Made {
    kit::ForwardChooser chooser;
    std::vector<std::string> ids;
    std::optional<std::string> front;
  };

  // The controller.
  std::optional<Made> makeChooser() const;
  void sayTheChoice();
  void sayFilling(int64_t ordinal, int64_t of);
  void finished(End end, int64_t count, const kit::ForwardChooser& chooser);
  void putBackWhatWasAsked();
  void flowChanged();
  void takeTheEndAway();
  std::vector<core::EntryView> waiting() const;
  std::string flowStands() const;
  int64_t flowTotal() const;
  const Connections& connected() const;

  // The run.
  platform::Task<> run(kit::ForwardChooser chooser, std::vector<std::string> ids,
                       std::optional<std::string> front);
  platform::Task<End> fieldByField(std::vector<std::string> ids);
  platform::Task<End> onePaste(kit::ForwardChooser chooser, std::vector<std::string> ids,
                               std::optional<std::string> front);
  platform::Task<std::optional<kit::ForwardSpot>> whereTheCursorIs();
  platform::Task<std::optional<kit::ForwardStop>> paste(std::string id, kit::ForwardSpot start);
  platform::Task<std::optional<kit::ForwardStop>> tab(kit::ForwardSpot start);
  platform::Task<PasteDelivering::Outcome> deliver(std::string via, std::function<bool()> ready,
                                                   std::function<PasteDelivering::Payload()> payload,
                                                   std::function<void()> didSend);
  bool personTookOver() const;
  std::optional<kit::ForwardStop> reasonToStop(const kit::ForwardSpot& start);
  PasteDelivering::Payload fieldPayload(Hand& hand, const std::string& id);
  bool anyModifierKey() const;
  bool anyModifierFlag() const;
  static std::optional<std::string> plainText(const std::vector<core::RepresentationData>& representations);

  Needs needs_;
  std::optional<Connections> connections_;
  std::optional<kit::ForwardChooser> chooser_;
  std::vector<std::string> ids_;
  kit::FillDirection direction_ = kit::FillDirection::across;
  int64_t perRow_ = 3;
  std::optional<platform::Task<>> task_;
  kit::FormAsk asked_ = kit::FormAsk::none;
  bool saysAnEnd_ = false;
  std::string endSaidAt_;
  int64_t turn_ = 0;
  platform::Subscription flowWatch_;
  base::WeakCallbacks callbacks_;
  platform::TaskScope scope_;
};

}  // namespace tavilune::app
