#pragma once
// Where interface code finds the project's UISettings. The asset is loaded once per engine by the
// name "UISettings" and kept. Without it (missing or malformed file) one error is logged and the
// built-in defaults serve: 0.3 s without delay, OutQuad to show, InQuad to hide, no sounds. Any
// default the asset leaves unset is filled the same way, so the lookups below never give none.
class AnimationEasingData;
class AnimationTimingData;
class UISettings;

class UI {
 public:
  static constexpr const char* kSettingsName = "UISettings";

  static const UISettings& settings();

  static AnimationTimingData* DefaultTimingData();
  // The hide timing: defaultHideTimingData when authored, else defaultTimingData.
  static AnimationTimingData* DefaultHideTimingData();
  static AnimationEasingData* DefaultEasingData();
  static AnimationEasingData* DefaultHideEasingData();

  // Forgets the cached settings, so the next lookup loads them again (tests that register their own).
  static void Reload();
};
