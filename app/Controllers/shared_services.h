// What the composition root makes once and hands to many models: the key
// budget, the pasteboard lock, the file checks, the settle clock, the
// keyboard's key names, the text measurer and the system probe. Made before
// every model, so it outlives them. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "app/Controllers/app_platform.h"
#include "app/Controllers/app_replacements.h"
#include "app/Features/focused_element.h"
#include "app/Features/system_probe.h"
#include "app/Interface/text_warmer.h"
#include "app/Services/file_validation.h"
#include "app/Services/launch_at_login_manager.h"
#include "app/Services/permission_manager.h"
#include "app/Services/shortcut_key_translator.h"
#include "base/weak_callbacks.h"
#include "kit/Paste/carbon_pasteboard.h"
#include "kit/Paste/key_budget.h"
#include "kit/Paste/paste_settle.h"
#include "kit/Paste/pasteboard_access.h"
#include "kit/Environment/tier.h"
#include "paper/Theme/art_library.h"
#include "platform/published.h"
#include "ui/pango_text_measurer.h"

namespace tavilune::app {

class SharedServices {
 public:
  // `callbacks` guards what the probe calls back; it belongs to the root.
  SharedServices(AppPlatform& platform, const AppReplacements& replacements, base::WeakCallbacks& callbacks);
  SharedServices(const SharedServices&) = delete;
  SharedServices& operator=(const SharedServices&) = delete;

  // A system probe of its own for each model that asks the system.
  SystemProbe probe();
  // The general pasteboard, or the application's own in the unseen-windows mode.
  platform::Pasteboard& pasteboard();
  // The test's measurer, or a Pango one made on first use.
  const ui::TextMeasurer& measurer();

  const MacOSShortcutKeyTranslator& translator() const { return translator_; }
  PermissionManager& permissions() { return permissions_; }
  kit::KeyBudget& keyBudget() { return keyBudget_; }
  FocusedElement& focused() { return focused_; }
  kit::PasteboardAccess& pasteboardAccess() { return pasteboardAccess_; }
  kit::CarbonPasteboard& carbon() { return carbon_; }
  FileValidation& fileValidation() { return fileValidation_; }
  LaunchAtLoginManager& loginManager() { return loginManager_; }
  kit::PasteSettle& settle() { return settle_; }
  // The paste tier as the hot keys and the settings screen follow it.
  platform::Published<kit::Tier>& tier() { return tier_; }
  // The feature pictures every screen window shows, read from the bundle.
  const std::shared_ptr<paper::ArtLibrary>& art() const { return art_; }
  // The launch's font warm-up; none where the bar measures with a stand-in.
  TextWarmer* textWarmer() const { return textWarmer_.get(); }

 private:
  AppPlatform& platform_;
  const AppReplacements& replacements_;
  base::WeakCallbacks& callbacks_;
  MacOSShortcutKeyTranslator translator_;
  // Measures the bar's text; outlives the presenter that holds it.
  std::unique_ptr<ui::PangoTextMeasurer> measurer_;
  // Loads the fonts from launch on; none where the bar measures with a stand-in.
  std::unique_ptr<TextWarmer> textWarmer_;
  PermissionManager permissions_;
  kit::KeyBudget keyBudget_;
  FocusedElement focused_;
  kit::PasteboardAccess pasteboardAccess_;
  kit::CarbonPasteboard carbon_;
  FileValidation fileValidation_;
  LaunchAtLoginManager loginManager_;
  kit::PasteSettle settle_;
  platform::Published<kit::Tier> tier_{kit::Tier::commandV};
  std::shared_ptr<paper::ArtLibrary> art_;
};

}  // namespace tavilune::app
