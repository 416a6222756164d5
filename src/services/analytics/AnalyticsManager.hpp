#pragma once
// Where gameplay, buttons and overlays report named events. No analytics service is attached:
// TrackEvent hands each event to OnEventTracked, the place to attach one (and what tests record).
#include <optional>
#include <string>
#include <string_view>

#include "frame/ManagerInstance.hpp"
#include "platform/core/Event.h"

class AnalyticsManager : public ManagerInstance<AnalyticsManager> {
 public:
  bool _submitData = true;
  plat::Event<const std::string&, std::optional<float>> OnEventTracked;

  void InitManager() override;
  void TrackEvent(const std::string& eventName, std::optional<float> eventValue = std::nullopt);

  // Lower-cased; only a-z, 0-9, "_" and ":" kept ("Room 12.B!" -> "room12b").
  static std::string MakeEventNameSafe(std::string_view text);
};
