/*
 * Passes named events straight to the subscribers of OnEventTracked and reduces free text to a
 * small set of name characters.
 */
#include "services/analytics/AnalyticsManager.hpp"

void AnalyticsManager::InitManager() {
  _submitData = true;
  ManagerInstance<AnalyticsManager>::InitManager();
}

void AnalyticsManager::TrackEvent(const std::string& eventName, std::optional<float> eventValue) {
  // The name goes out as given; cleaning it is up to the caller.
  OnEventTracked.Raise(eventName, eventValue);
}

std::string AnalyticsManager::MakeEventNameSafe(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Lowered before the test below, which would otherwise drop capitals.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == ':') out += c;
  }
  return out;
}
