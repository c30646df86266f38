// Reads stop at the first deciding answer, so an element whose role is in
// neither table costs no message beyond its role.
#include "app/Services/destination_field_probe.h"

#include <algorithm>

#include "platform/text_field.h"

namespace tavilune::app {

using platform::AXError;
using platform::AXResult;
using platform::AXValue;

namespace {

template <std::size_t N>
bool among(const std::array<std::string_view, N>& table, std::string_view role) {
  return std::find(table.begin(), table.end(), role) != table.end();
}

std::optional<std::string> nonEmptyText(const AXResult& result) {
  auto text = platform::axValueAs<std::string>(result);
  if (!text || text->empty()) return std::nullopt;
  return text;
}

// A Bool that says false; a missing attribute or another kind does not.
bool saysFalse(const AXResult& result) {
  const auto flag = platform::axValueAs<bool>(result);
  return flag && !*flag;
}

}  // namespace

bool DestinationFieldProbe::isTextRole(std::string_view role) {
  return among(textRoles, role);
}

int64_t DestinationFieldProbe::utf16Length(std::string_view text) {
  return static_cast<int64_t>(platform::utf16Length(text));
}

bool DestinationFieldProbe::isPersonRole(std::string_view role) {
  return among(personRoles, role);
}

std::optional<AXValue> DestinationFieldProbe::attribute(platform::Accessibility& ax,
                                                        const Element& e, std::string_view name) {
  AXResult result = ax.copyAttribute(e, name);
  if (auto* value = std::get_if<AXValue>(&result)) return std::move(*value);
  return std::nullopt;
}

std::optional<DestinationFieldProbe::Element> DestinationFieldProbe::element(
    platform::Accessibility& ax, const Element& e, std::string_view name) {
  return platform::axValueAs<Element>(ax.copyAttribute(e, name));
}

std::optional<std::string> DestinationFieldProbe::string(platform::Accessibility& ax,
                                                         const Element& e, std::string_view name) {
  return nonEmptyText(ax.copyAttribute(e, name));
}

std::optional<ui::Rect> DestinationFieldProbe::frame(platform::Accessibility& ax,
                                                     const Element& e) {
  return frameLook(ax, e).frame;
}

bool DestinationFieldProbe::tellsNothing(AXError error) {
  return error == AXError::cannotComplete || error == AXError::notTrusted;
}

kit::FrameLook DestinationFieldProbe::frameLook(platform::Accessibility& ax, const Element& e) {
  const platform::AXResults answer = ax.copyAttributes(e, {"AXPosition", "AXSize"});
  if (const auto* error = std::get_if<AXError>(&answer)) {
    return tellsNothing(*error) ? kit::FrameLook::notKnown() : kit::FrameLook::notThere();
  }
  const auto& results = std::get<std::vector<AXResult>>(answer);
  if (results.size() != 2) return kit::FrameLook::notThere();
  for (const AXResult& result : results) {
    if (const auto* error = std::get_if<AXError>(&result); error && tellsNothing(*error)) {
      return kit::FrameLook::notKnown();
    }
  }
  const auto origin = platform::axValueAs<platform::AXPoint>(results[0]);
  const auto size = platform::axValueAs<platform::AXSize>(results[1]);
  if (!origin || !size) return kit::FrameLook::notThere();
  return kit::FrameLook::at(ui::Rect{origin->x, origin->y, size->width, size->height});
}

std::optional<platform::AXRange> DestinationFieldProbe::range(platform::Accessibility& ax,
                                                              const Element& e,
                                                              std::string_view name) {
  return platform::axValueAs<platform::AXRange>(ax.copyAttribute(e, name));
}

DestinationFieldProbe::Subrole DestinationFieldProbe::subrole(platform::Accessibility& ax,
                                                              const Element& e) {
  const AXResult result = ax.copyAttribute(e, "AXSubrole");
  if (const auto* error = std::get_if<AXError>(&result)) {
    const bool none = *error == AXError::unsupported || *error == AXError::noValue;
    return {.read = none ? Subrole::Read::none : Subrole::Read::failed};
  }
  const auto text = platform::axValueAs<std::string>(result);
  if (!text) return {.read = Subrole::Read::failed};
  if (text->empty()) return {.read = Subrole::Read::none};
  return {.read = Subrole::Read::value, .value = *text};
}

bool DestinationFieldProbe::isPlainText(platform::Accessibility& ax, const Element& e) {
  const auto role = string(ax, e, "AXRole");
  if (!role || !isTextRole(*role)) return false;
  const Subrole read = subrole(ax, e);
  return !read.failed() && !read.isSecure();
}

std::optional<DestinationFieldProbe::Nature> DestinationFieldProbe::nature(
    platform::Accessibility& ax, const Element& e, const std::optional<std::string>& role) {
  if (!role) return std::nullopt;
  const bool text = isTextRole(*role);
  if (!text && !isPersonRole(*role)) return std::nullopt;
  if (saysFalse(ax.copyAttribute(e, "AXEnabled"))) return std::nullopt;
  if (!text) return Nature::NotText;
  // A field that will not say whether it is a password field is taken for one.
  const Subrole read = subrole(ax, e);
  if (read.isSecure() || read.failed()) return Nature::Secure;
  if (saysFalse(ax.copyAttribute(e, "AXEditable"))) return std::nullopt;
  const platform::AXSettable settable = ax.isAttributeSettable(e, "AXValue");
  if (const auto* yes = std::get_if<bool>(&settable); yes && *yes) return Nature::Text;
  if (std::holds_alternative<AXValue>(ax.copyAttribute(e, "AXSelectedTextRange"))) {
    return Nature::Text;
  }
  return std::nullopt;
}

std::optional<std::string> DestinationFieldProbe::label(platform::Accessibility& ax,
                                                        const Element& e) {
  if (auto title = string(ax, e, "AXTitle")) return title;
  if (const auto linked = element(ax, e, "AXTitleUIElement")) {
    if (auto value = string(ax, *linked, "AXValue")) return value;
    if (auto title = string(ax, *linked, "AXTitle")) return title;
  }
  return string(ax, e, "AXDescription");
}

std::optional<std::string> DestinationFieldProbe::value(platform::Accessibility& ax,
                                                        const Element& e) {
  const Subrole read = subrole(ax, e);
  if (read.isSecure() || read.failed()) return std::nullopt;
  return plainText(ax.copyAttribute(e, "AXValue"));
}

std::optional<std::string> DestinationFieldProbe::plainText(const AXResult& result) {
  if (auto text = platform::axValueAs<std::string>(result)) return text;
  if (auto styled = platform::axValueAs<platform::AXAttributedText>(result)) {
    return styled->characters;
  }
  return std::nullopt;
}

DestinationFieldProbe::RoleAndChildren DestinationFieldProbe::roleAndChildren(
    platform::Accessibility& ax, const Element& e) {
  const platform::AXResults answer = ax.copyAttributes(e, {"AXRole", "AXChildren"});
  const auto* results = std::get_if<std::vector<AXResult>>(&answer);
  if (!results || results->size() != 2) return {};
  RoleAndChildren found;
  found.role = platform::axValueAs<std::string>((*results)[0]);
  if (auto children = platform::axValueAs<platform::AXElements>((*results)[1])) {
    found.children = std::move(*children);
  }
  return found;
}

}  // namespace tavilune::app
