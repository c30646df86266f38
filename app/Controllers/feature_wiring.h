// The composition root's features, one file each: Destination Mode with the
// fill pieces it runs, capture, Paste What Fits with the remembered forms,
// and Fill Forward. It makes `destinations`, `capture`, `fits`, `forms` and
// `forward` over parts of their own it holds, and wires them to the bar, the
// Flow and each other. Main thread only.
#pragma once

#include <memory>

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

namespace tavilune::app {

class AppState;
class DestinationOverlay;

class FeatureWiring {
 public:
  explicit FeatureWiring(AppState& app) : app_(app) {}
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

 private:
  AppState& app_;
  // Filling forms field by field.
  std::unique_ptr<LiveFormReader> formReader_;
  std::unique_ptr<PersonWatch> personWatch_;
  std::unique_ptr<DestinationExecutor> fieldExecutor_;
  std::unique_ptr<DestinationModeCoordinator> fills_;
  // Destination Mode empties the clipboard through it after an undo.
  std::unique_ptr<OwnClipboardClearer> clipboardClearer_;
  // Owned by Destination Mode's model.
  DestinationOverlay* destinationOverlay_ = nullptr;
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
