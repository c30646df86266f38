// The one place that asks another application's element what a form field
// is: its role, frame, nature, label and text. Every failure reads as absent
// or false; a field whose subrole cannot be read counts as a password field.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/Destination/destination_field_fingerprint.h"
#include "kit/Destination/form_field.h"
#include "kit/Destination/frame_look.h"
#include "platform/accessibility.h"
#include "ui/geometry.h"

namespace tavilune::app {

class DestinationFieldProbe {
 public:
  using Nature = kit::FormField::Nature;
  using Element = platform::AXElement;

  // Fields that take typed text.
  static constexpr std::array<std::string_view, 4> textRoles = {"AXTextField", "AXTextArea",
                                                                "AXComboBox", "AXSearchField"};
  // Controls the person sets, shown but never filled.
  static constexpr std::array<std::string_view, 9> personRoles = {
      "AXPopUpButton", "AXCheckBox",     "AXRadioButton", "AXMenuButton", "AXSlider",
      "AXDateField",   "AXDateTimeArea", "AXColorWell",   "AXIncrementor"};
  static constexpr std::string_view secureSubrole = "AXSecureTextField";

  // What reading `AXSubrole` gave. "None" is an element without a subrole
  // (unsupported, no value, empty); "failed" one that did not say (time-out,
  // gone, not trusted, a value of another kind), which may be a password field.
  struct Subrole {
    enum class Read { none, failed, value };
    Read read = Read::none;
    std::string value{};
    bool isSecure() const { return read == Read::value && value == secureSubrole; }
    bool failed() const { return read == Read::failed; }
  };

  struct RoleAndChildren {
    std::optional<std::string> role{};
    std::vector<Element> children{};
  };

  // What decides and names a field, asked of an element whose role may make
  // it one in a single request; never its value, which a password field
  // must not be asked.
  struct FieldAttributes {
    platform::AXResult enabled;
    platform::AXResult subrole;
    platform::AXResult editable;
    platform::AXResult selectedRange;
    platform::AXResult position;
    platform::AXResult size;
    platform::AXResult identifier;
    platform::AXResult title;
    platform::AXResult titleElement;
    platform::AXResult description;
    platform::AXResult placeholder;
  };

  static bool isTextRole(std::string_view role);
  // A role of either table: only such an element is asked what field it is.
  static bool mayBeField(const std::optional<std::string>& role);
  static FieldAttributes fieldAttributes(platform::Accessibility& ax, const Element& e);
  // A text's length in UTF-16 code units, as selections count it.
  static int64_t utf16Length(std::string_view text);
  static bool isPersonRole(std::string_view role);

  static std::optional<platform::AXValue> attribute(platform::Accessibility& ax, const Element& e,
                                                    std::string_view name);
  static std::optional<Element> element(platform::Accessibility& ax, const Element& e,
                                        std::string_view name);
  // A text of at least one character.
  static std::optional<std::string> string(platform::Accessibility& ax, const Element& e,
                                           std::string_view name);
  static std::optional<ui::Rect> frame(platform::Accessibility& ax, const Element& e);
  // The frame from one request for the position and the size; not known
  // when the application did not answer in time, gone on any other failure.
  static kit::FrameLook frameLook(platform::Accessibility& ax, const Element& e);
  // An error that tells nothing of the element: a time-out, or no trust.
  static bool tellsNothing(platform::AXError error);
  static std::optional<platform::AXRange> range(platform::Accessibility& ax, const Element& e,
                                                std::string_view name);
  static Subrole subrole(platform::Accessibility& ax, const Element& e);
  static Subrole subroleOf(const platform::AXResult& read);
  static kit::FrameLook frameOf(const platform::AXResult& position, const platform::AXResult& size);
  // A text role whose subrole was read and is not the password one.
  static bool isPlainText(platform::Accessibility& ax, const Element& e);
  // Whether the element is a form field and of which nature; `role` as the caller read it.
  static std::optional<Nature> nature(platform::Accessibility& ax, const Element& e,
                                      const std::optional<std::string>& role);
  // The same from its attributes read; the settable query is sent only
  // when they leave it open.
  static std::optional<Nature> nature(platform::Accessibility& ax, const Element& e, const std::string& role,
                                      const FieldAttributes& read);
  static std::optional<std::string> label(platform::Accessibility& ax, const Element& e);
  // The label from the attributes read; a linked label element is asked
  // its value and title in one request.
  static std::optional<std::string> label(platform::Accessibility& ax, const FieldAttributes& read);
  // What names a field again later, from its attributes read.
  static kit::DestinationFieldFingerprint fingerprint(platform::Accessibility& ax, const std::string& role,
                                                      const FieldAttributes& read, std::vector<int> path);
  // The field's text; never asked of a password field, nor of one whose
  // subrole could not be read.
  static std::optional<std::string> value(platform::Accessibility& ax, const Element& e);
  // A read's plain text, or that of styled text.
  static std::optional<std::string> plainText(const platform::AXResult& result);
  // Role and children in one request.
  static RoleAndChildren roleAndChildren(platform::Accessibility& ax, const Element& e);
};

}  // namespace tavilune::app
