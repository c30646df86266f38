// The composition root's features, one file each: Destination Mode with the
// fill pieces it runs, capture, Paste What Fits with the remembered forms,
// and Fill Forward. It makes `destinations`, `capture`, `fits`, `forms` and
// `forward` over parts of their own it holds, and wires them to the bar, the
// Flow and each other. It writes no other field of the root's: it reads the
// other models through the root's slots and calls back through its hooks.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/Controllers/app_platform.h"
#include "app/Controllers/app_replacements.h"

#include "app/Features/work_slot.h"
#include "app/Services/PictureReader/screen_still_taker.h"
#include "app/Services/PictureReader/text_recognizer.h"
#include "app/Services/destination_executor.h"
#include "app/Services/destination_mode_coordinator.h"
#include "app/Services/live_focused_field.h"
#include "app/Services/live_form_reader.h"
#include "app/Services/live_keyboard_spot.h"
#include "app/Services/own_clipboard_clearer.h"
#include "app/Services/person_watch.h"
#include "app/Services/remembered_forms_store.h"
#include "app/Services/tab_key.h"
#include "base/weak_callbacks.h"
#include "platform/published.h"

namespace tavilune::app {

class CaptureModel;
class CaptureOverlay;
class ClipboardMonitor;
class DestinationModel;
class DestinationOverlay;
class EnvironmentModel;
class FillForwardModel;
class FlowModel;
class GlobalShortcutManager;
class PaperPreferences;
class PaperWiring;
class PasteChain;
class PasteFlowStore;
class PasteWhatFits;
class PilePresenter;
class RememberedForms;
class SessionPersister;
class SettingsStore;
class SharedServices;
class ThenTabModel;
struct FlowServices;

class FeatureWiring {
 public:
  // The field executor's focus tries and waits and its read-back waits and tries.
  static constexpr DestinationExecutor::Timing fieldTiming{
      .focusTries = 5, .focusWaitMs = 40, .readFirstMs = 80, .readEveryMs = 60, .readTries = 10};

  // The models are made after this unit: it reads them through the root's
  // slots, and makes the five it owns into theirs.
  struct Needs {
    AppPlatform& platform;
    const AppReplacements& replacements;
    SharedServices& shared;
    // The root's guard: what the features are handed does nothing once the root is gone.
    base::WeakCallbacks& callbacks;
    std::unique_ptr<DestinationModel>& destinations;
    std::unique_ptr<CaptureModel>& capture;
    std::unique_ptr<FillForwardModel>& forward;
    std::unique_ptr<PasteWhatFits>& fits;
    std::unique_ptr<RememberedForms>& forms;
    const std::unique_ptr<PasteChain>& pasteChain;
    const std::unique_ptr<FlowServices>& flowServices;
    const std::unique_ptr<PasteFlowStore>& store;
    const std::shared_ptr<ClipboardMonitor>& monitor;
    const std::unique_ptr<SettingsStore>& settingsStore;
    const std::unique_ptr<GlobalShortcutManager>& shortcutManager;
    const std::unique_ptr<EnvironmentModel>& environment;
    const std::unique_ptr<ThenTabModel>& thenTab;
    const std::unique_ptr<FlowModel>& flow;
    const std::unique_ptr<PilePresenter>& notif;
    const std::unique_ptr<SessionPersister>& session;
    const std::unique_ptr<PaperPreferences>& preferences;
  };
  // What the root and the other units do for the features.
  struct Hooks {
    // The paper wiring, made on first use.
    std::function<PaperWiring&()> paper;
    // What Tab after paste senses, from the key wiring.
    std::function<TabSenses()> tabSenses;
    // The bar stays shown its reveal time and the pile opens.
    std::function<void(const std::string& by, bool finding)> revealFlow;
    // Keeps a subscription for the root's life.
    std::function<void(platform::Subscription)> keep;
  };

  FeatureWiring(Needs needs, Hooks hooks) : needs_(needs), hooks_(std::move(hooks)) {}
  FeatureWiring(const FeatureWiring&) = delete;
  FeatureWiring& operator=(const FeatureWiring&) = delete;

  // The fill pieces over the paste chain: the reader, the person watch, the
  // field executor and the fill coordinator.
  void makeFills();
  // Destination Mode over the fill coordinator, or the test's in its place.
  void makeDestinationMode();
  // Capture, Paste What Fits and the remembered forms, each beside the models it follows.
  void makeFormFeatures();
  void wireFillForward();
  void wireDestinations();

  LiveFormReader& formReader() { return *formReader_; }
  PersonWatch& personWatch() { return *personWatch_; }
  DestinationExecutor& fieldExecutor() { return *fieldExecutor_; }
  DestinationModeCoordinator& fills() { return *fills_; }
  WorkSlot& workSlot() { return *workSlot_; }
  RememberedFormsStore& formsStore() { return *formsStore_; }
  // The marks' windows; none when Destination Mode was replaced.
  const DestinationOverlay* destinationOverlay() const { return destinationOverlay_; }
  const CaptureOverlay* captureOverlay() const { return captureOverlay_; }

 private:
  Needs needs_;
  Hooks hooks_;
  // Filling forms field by field.
  std::unique_ptr<LiveFormReader> formReader_;
  std::unique_ptr<PersonWatch> personWatch_;
  std::unique_ptr<DestinationExecutor> fieldExecutor_;
  std::unique_ptr<DestinationModeCoordinator> fills_;
  // Destination Mode empties the clipboard through it after an undo.
  std::unique_ptr<OwnClipboardClearer> clipboardClearer_;
  // Owned by Destination Mode's model.
  DestinationOverlay* destinationOverlay_ = nullptr;
  // Owned by the capture model.
  CaptureOverlay* captureOverlay_ = nullptr;
  // What capture's pictures are taken and read with.
  std::unique_ptr<ScreenStillTaker> stillTaker_;
  std::unique_ptr<TextRecognizer> recognizer_;
  // Fill Forward's own watch, reader and keyboard spot.
  std::unique_ptr<PersonWatch> forwardWatch_;
  std::unique_ptr<LiveFormReader> forwardReader_;
  std::unique_ptr<LiveKeyboardSpot> keyboardSpot_;
  std::unique_ptr<RememberedFormsStore> formsStore_;
  // The bar's one work line, shared by Paste What Fits and the remembered forms.
  std::unique_ptr<WorkSlot> workSlot_;
  std::unique_ptr<LiveFocusedField> focusedField_;

  // A watch of the person of its own for each feature that types for them.
  std::unique_ptr<PersonWatch> makePersonWatch();
  void makeCapture();
  void makeFits();
  void makeRememberedForms();
};

}  // namespace tavilune::app
