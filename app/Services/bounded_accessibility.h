// Accessibility calls that wait at most a given time each: every message
// gets that time-out on its element first, and once one has met its
// time-out the rest are answered "cannot complete" without being sent, so
// a slow application costs one wait, not one per message.
#pragma once

#include <functional>

#include "platform/accessibility.h"

namespace tavilune::app {

class BoundedAccessibility final : public platform::Accessibility {
 public:
  // `limitSeconds` answers the wait for the next message; 0 or less sends
  // nothing. `stopAfterTimeOut` keeps back every message after a time-out.
  BoundedAccessibility(platform::Accessibility& accessibility,
                       std::function<double()> limitSeconds, bool stopAfterTimeOut);

  platform::AXElement application(int32_t pid) override { return inner_.application(pid); }
  platform::AXElement systemWide() override { return inner_.systemWide(); }
  void setMessagingTimeout(const platform::AXElement& element, double seconds) override {
    inner_.setMessagingTimeout(element, seconds);
  }
  platform::AXResult copyAttribute(const platform::AXElement& element,
                                   std::string_view attribute) override;
  platform::AXResults copyAttributes(const platform::AXElement& element,
                                     const std::vector<std::string>& attributes) override;
  platform::AXResult copyParameterizedAttribute(const platform::AXElement& element,
                                                std::string_view attribute,
                                                const platform::AXValue& parameter) override;
  platform::AXSettable isAttributeSettable(const platform::AXElement& element,
                                           std::string_view attribute) override;
  std::optional<platform::AXError> setAttributeValue(const platform::AXElement& element,
                                                     std::string_view attribute,
                                                     const platform::AXValue& value) override;
  platform::AXHit elementAtPosition(const platform::AXElement& application,
                                    platform::AXPoint at) override;

  bool metTimeOut() const { return timedOut_; }

 private:
  // False when the message must not be sent.
  bool prepare(const platform::AXElement& element);
  template <class Answer>
  Answer noted(Answer answer);

  platform::Accessibility& inner_;
  std::function<double()> limitSeconds_;
  bool stopAfterTimeOut_;
  bool timedOut_ = false;
};

}  // namespace tavilune::app
