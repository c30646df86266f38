// Everything the application puts on the pasteboard: each write settles the
// clipboard monitor first, takes the pasteboard lock within its limit, marks
// every item as our own, reads a file write back, and refuses files that are
// gone or cannot be read before touching the pasteboard.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "app/Services/notice.h"
#include "app/Services/clipboard_monitor.h"
#include "app/Services/file_validation.h"
#include "app/Services/paste_form.h"
#include "kit/Diagnostics/journal.h"
#include "kit/Paste/carbon_pasteboard.h"
#include "kit/Paste/paste_transaction.h"
#include "kit/Paste/pasteboard_access.h"
#include "platform/notifications.h"
#include "platform/pasteboard.h"

namespace tavilune::app {

class PasteboardWriter {
 public:
  using Representations = std::vector<core::Representation>;
  using Written = kit::PasteTransaction::Written;
  static constexpr std::string_view fileUnavailable = "taviluneFileUnavailable";
  static constexpr int64_t settlePatienceMs = 120;
  static constexpr int64_t readBackLimitMs = 5;

  struct Needs {
    platform::Pasteboard& pasteboard;
    kit::PasteboardAccess& access;
    kit::CarbonPasteboard& carbon;
    FileValidation& files;
    kit::Journal& journal;
    platform::Clock& clock;
    platform::NotificationCenter& notifications;
  };
  explicit PasteboardWriter(Needs needs);

  // Whether a write settles the clipboard monitor itself, or its caller just did.
  enum class Settle { first, done };

  // Main thread, all three.
  Written write(const Representations& payload, ClipboardMonitor& monitor, PasteForm form = {},
                Settle settle = Settle::first);
  Written writeText(std::string_view text, ClipboardMonitor& monitor);
  // Gives back the clipboard from before the Flow; answers a word naming what happened.
  // Besides our own marked write it replaces only a write of ours that carries
  // no marker and still stands at `unmarkedOurs`, the change count its clearing
  // answered. The lock is held from that check to the read-back, so a copy made
  // in between is never overwritten.
  std::string restore(const Representations& representations, ClipboardMonitor& monitor,
                      std::optional<int64_t> unmarkedOurs = std::nullopt);

  struct Content {
    std::vector<platform::PasteboardItem> items;
    int files = 0;
    std::string summary;
  };
  static Content content(const Representations& payload, bool filesOnly);
  // Each reading is a list of items, each its types in order.
  using Reading = std::vector<std::vector<std::string>>;
  static std::string summary(const Reading& reading);

 private:
  struct Check {
    bool rejected = false;
    std::string types;
    int64_t readBack = 0;
    uint64_t checkUs = 0;
  };
  Written lockedWrite(const Content& content, int64_t bytes, ClipboardMonitor& monitor,
                      std::optional<int64_t> readAt, const std::vector<kit::FileReach>& answers,
                      Settle settle);
  Written writeAndCheck(const Content& content, ClipboardMonitor& monitor, Check& check);
  std::vector<Reading> typesOnThePasteboard();
  Written busy(std::string_view stage, uint64_t t0, ClipboardMonitor& monitor);
  Written refuse(Notice notice, std::string_view reason, int64_t files, int64_t of);
  static platform::PasteboardItem markerItem();

  platform::Pasteboard& pasteboard_;
  kit::PasteboardAccess& access_;
  kit::CarbonPasteboard& carbon_;
  FileValidation& files_;
  kit::Journal& journal_;
  platform::Clock& clock_;
  platform::NotificationCenter& notifications_;
};

}  // namespace tavilune::app
