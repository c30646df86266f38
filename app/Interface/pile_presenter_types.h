// The pile presenter's value types: what it publishes, what it is made over,
// the hooks set on it and what its drags carry. `PilePresenterModel` keeps
// each as a member alias, so callers name them through the presenter.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/Interface/pile_presenter.h"
#include "core/engine/representation_data.h"
#include "core/item/shared_bytes.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Interface/notif_content.h"
#include "kit/Interface/notif_layout.h"
#include "kit/Interface/notif_state.h"
#include "kit/Interface/pile_face.h"
#include "kit/Interface/pile_item.h"
#include "kit/Interface/pile_layout.h"
#include "kit/Interface/pile_metrics.h"
#include "kit/Interface/pointer_gesture.h"
#include "kit/Interface/proposal_rules.h"
#include "platform/data_detector.h"
#include "platform/executor.h"
#include "platform/image.h"
#include "ui/curve.h"
#include "ui/geometry.h"
#include "ui/text.h"

namespace tavilune::app {

// A fact the bar shows until `until` (seconds on the presenter's clock); the
// refresh clears it once that passes, and the facts a paste outdates also
// once the Flow's count of pasted copies is no longer `done`.
template <class Fact>
struct TimedFact {
  Fact fact;
  uint64_t done = 0;
  double until = 0;
};

// What the bar's pointer gesture asks of the presenter.
struct PileIntent {
  struct Pull {
    double shown = 0;
    friend bool operator==(const Pull&, const Pull&) = default;
  };
  struct PullEnded {
    bool opens = false;
    friend bool operator==(const PullEnded&, const PullEnded&) = default;
  };
  struct Move {
    kit::PointerGesture::Lift by = kit::PointerGesture::Lift::drag;
    friend bool operator==(const Move&, const Move&) = default;
  };
  struct TogglePile {
    friend bool operator==(const TogglePile&, const TogglePile&) = default;
  };
  std::variant<Pull, PullEnded, Move, TogglePile> value;
  friend bool operator==(const PileIntent&, const PileIntent&) = default;
};

// How the end of the Flow is being handled on the bar.
struct BarFlowEnd {
  struct Saying {
    double since = 0;
    friend bool operator==(const Saying&, const Saying&) = default;
  };
  struct None {
    friend bool operator==(const None&, const None&) = default;
  };
  struct Asking {
    friend bool operator==(const Asking&, const Asking&) = default;
  };
  struct Settled {
    friend bool operator==(const Settled&, const Settled&) = default;
  };
  std::variant<Saying, None, Asking, Settled> value = None{};
  friend bool operator==(const BarFlowEnd&, const BarFlowEnd&) = default;
};

// A copy's thumbnail as the thumbnails give it.
using PilePicture = std::shared_ptr<const platform::Image>;

// Everything the bar and the open pile show, published as one value.
struct PilePresenterState {
  kit::NotifState notif{kit::NotifState::FlowOff{}};
  kit::NotifContent content{};
  kit::NotifLayout layout{};
  PilePicture picture{};
  bool isShown = false;
  bool isLifted = false;
  std::optional<kit::PileLayout> pile{};
  kit::PileFace face{};
  kit::NotifContent openContent{};
  kit::NotifLayout openLayout{};
  std::map<std::string, PilePicture> pictures{};
  bool isFinding = false;
  ui::Point origin{};
  PilePresenter::PileState pileState = PilePresenter::PileState::closed;
  // The animation the last change carries; none moves nothing.
  std::optional<ui::Curve> animation{};
  friend bool operator==(const PilePresenterState&, const PilePresenterState&) = default;
};

// The models the presenter reads, attached once.
struct PilePresenterModels {
  PasteFlowStore* store = nullptr;
  FlowModel* flow = nullptr;
  EnvironmentModel* environment = nullptr;
  SettingsStore* settingsStore = nullptr;
  EntryThumbnails* thumbnails = nullptr;
  NextCommand* next = nullptr;
};

// Everything the presenter needs at construction, all of it required.
struct PilePresenterNeeds {
  kit::PileMetrics metrics;
  platform::Executor& executor;
  kit::Journal& journal;
  const ui::TextMeasurer& measurer;
  // Whether pieces move (false under Reduce Motion).
  std::function<bool()> movesPieces;
  // The Option key's live state.
  std::function<bool()> optionIsDown;
  // The Next command's chord as shown, none when it has none.
  std::function<std::optional<std::string>()> nextChord;
  // Names the kinds of copies; none where kinds come from the copy alone (the benchmarks).
  const platform::DataDetector* detector = nullptr;
};

// The panel controller's hooks; each does nothing until it is set.
struct PilePanelHooks {
  std::function<void(const PileIntent&)> onIntent = [](const PileIntent&) {};
  std::function<void()> onWillOpen = [] {};
  std::function<void()> onDidClose = [] {};
  struct Sizes {
    ui::Size panel{};
    ui::Size shadow{};
  };
  std::function<std::optional<Sizes>()> windowSizes = [] { return std::optional<Sizes>(); };
  std::function<void()> onMenu = [] {};
  std::function<void()> onEscapeKey{};
  std::function<bool()> pointerIsOnTheNotif = [] { return false; };
};

// The settings wiring's hooks, at their defaults until it sets them.
struct PileSettingsHooks {
  std::function<kit::ProposalRules()> proposalRules = [] {
    return kit::ProposalRules{.isOn = true, .seconds = 8.0, .assistive = false};
  };
  // Whether a proposal of that kind is the first of its kind.
  std::function<bool(const std::string& kind)> firstProposal = [](const std::string&) {
    return false;
  };
  // The Yes key chord's text, none when it has none.
  std::function<std::optional<std::string>(bool)> yesKey = [](bool) {
    return std::optional<std::string>();
  };
};

// What a drag out of the pile carries.
struct PileDragOut {
  std::vector<core::RepresentationData> payload;
  kit::PileItem item;
  PilePicture picture;
  ui::Vector grab{};
};

// One type and its data dropped on the pile from another application.
struct PileDropped {
  std::string type;
  core::SharedBytes bytes;
};

}  // namespace tavilune::app
