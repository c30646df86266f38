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
  if (const auto* error = std::get_if<AXError>(&answer)) return frameOf(*error, *error);
  const auto& results = std::get<std::vector<AXResult>>(answer);
  if (results.size() != 2) return kit::FrameLook::notThere();
  return frameOf(results[0], results[1]);
}

kit::FrameLook DestinationFieldProbe::frameOf(const AXResult& position, const AXResult& size) {
  for (const AXResult* result : {&position, &size}) {
    if (const auto* error = std::get_if<AXError>(result); error && tellsNothing(*error)) {
      return kit::FrameLook::notKnown();
    }
  }
  const auto origin = platform::axValueAs<platform::AXPoint>(position);
  const auto extent = platform::axValueAs<platform::AXSize>(size);
  if (!origin || !extent) return kit::FrameLook::notThere();
  return kit::FrameLook::at(ui::Rect{origin->x, origin->y, extent->width, extent->height});
}

std::optional<platform::AXRange> DestinationFieldProbe::range(platform::Accessibility& ax,
                                                              const Element& e,
                                                              std::string_view name) {
  return platform::axValueAs<platform::AXRange>(ax.copyAttribute(e, name));
}

DestinationFieldProbe::Subrole DestinationFieldProbe::subrole(platform::Accessibility& ax,
                                                              const Element& e) {
  return subroleOf(ax.copyAttribute(e, "AXSubrole"));
}

DestinationFieldProbe::Subrole DestinationFieldProbe::subroleOf(const AXResult& result) {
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

bool DestinationFieldProbe::mayBeField(const std::optional<std::string>& role) {
  return role && (isTextRole(*role) || isPersonRole(*role));
}

namespace {

// The nature's attributes first: the nature alone asks only those.
const std::vector<std::string> fieldAttributeNames = {
    "AXEnabled", "AXSubrole", "AXEditable", "AXSelectedTextRange", "AXPosition",        "AXSize",
    "AXIdentifier", "AXTitle", "AXTitleUIElement", "AXDescription", "AXPlaceholderValue"};
constexpr std::size_t natureAttributes = 4;

// The first `count` of them, in one request; the rest unsupported.
DestinationFieldProbe::FieldAttributes askFor(platform::Accessibility& ax, const platform::AXElement& e,
                                             std::size_t count) {
  const std::vector<std::string> names(fieldAttributeNames.begin(),
                                       fieldAttributeNames.begin() + static_cast<std::ptrdiff_t>(count));
  const platform::AXResults answer = ax.copyAttributes(e, names);
  std::vector<AXResult> read;
  if (const auto* results = std::get_if<std::vector<AXResult>>(&answer); results && results->size() == count) {
    read = *results;
  } else {
    // A request that failed as a whole fails every attribute the same way.
    const auto* error = std::get_if<AXError>(&answer);
    read.assign(count, error ? *error : AXError::cannotComplete);
  }
  read.resize(fieldAttributeNames.size(), AXError::unsupported);
  return {.enabled = read[0],
          .subrole = read[1],
          .editable = read[2],
          .selectedRange = read[3],
          .position = read[4],
          .size = read[5],
          .identifier = read[6],
          .title = read[7],
          .titleElement = read[8],
          .description = read[9],
          .placeholder = read[10]};
}

}  // namespace

DestinationFieldProbe::FieldAttributes DestinationFieldProbe::fieldAttributes(platform::Accessibility& ax,
                                                                              const Element& e) {
  return askFor(ax, e, fieldAttributeNames.size());
}

std::optional<DestinationFieldProbe::Nature> DestinationFieldProbe::nature(
    platform::Accessibility& ax, const Element& e, const std::optional<std::string>& role) {
  if (!mayBeField(role)) return std::nullopt;
  return nature(ax, e, *role, askFor(ax, e, natureAttributes));
}

std::optional<DestinationFieldProbe::Nature> DestinationFieldProbe::nature(platform::Accessibility& ax,
                                                                           const Element& e,
                                                                           const std::string& role,
                                                                           const FieldAttributes& read) {
  const bool text = isTextRole(role);
  if (!text && !isPersonRole(role)) return std::nullopt;
  if (saysFalse(read.enabled)) return std::nullopt;
  if (!text) return Nature::NotText;
  // A field that will not say whether it is a password field is taken for one.
  const Subrole subrole = subroleOf(read.subrole);
  if (subrole.isSecure() || subrole.failed()) return Nature::Secure;
  if (saysFalse(read.editable)) return std::nullopt;
  // A selection already makes it a text field, settable or not.
  if (std::holds_alternative<AXValue>(read.selectedRange)) return Nature::Text;
  const platform::AXSettable settable = ax.isAttributeSettable(e, "AXValue");
  if (const auto* yes = std::get_if<bool>(&settable); yes && *yes) return Nature::Text;
  return std::nullopt;
}

std::optional<std::string> DestinationFieldProbe::label(platform::Accessibility& ax,
                                                        const Element& e) {
  return label(ax, fieldAttributes(ax, e));
}

std::optional<std::string> DestinationFieldProbe::label(platform::Accessibility& ax,
                                                        const FieldAttributes& read) {
  if (auto title = nonEmptyText(read.title)) return title;
  if (const auto linked = platform::axValueAs<Element>(read.titleElement)) {
    const platform::AXResults answer = ax.copyAttributes(*linked, {"AXValue", "AXTitle"});
    if (const auto* results = std::get_if<std::vector<AXResult>>(&answer); results && results->size() == 2) {
      if (auto value = nonEmptyText((*results)[0])) return value;
      if (auto title = nonEmptyText((*results)[1])) return title;
    }
  }
  return nonEmptyText(read.description);
}

kit::DestinationFieldFingerprint DestinationFieldProbe::fingerprint(platform::Accessibility& ax,
                                                                    const std::string& role,
                                                                    const FieldAttributes& read,
                                                                    std::vector<int> path) {
  return kit::DestinationFieldFingerprint({
      .role = role,
      .subrole = nonEmptyText(read.subrole),
      .identifier = nonEmptyText(read.identifier),
      .label = label(ax, read),
      .placeholder = nonEmptyText(read.placeholder),
      .path = std::move(path),
  });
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
