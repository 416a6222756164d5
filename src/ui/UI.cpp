/*
 * The four default lookups read through settings(), which fills a per-engine cache on first use.
 * Fallback works on two levels: a missing asset is replaced as a whole by the built-in settings,
 * while a loaded one has its unset pointers replaced one by one.
 */
#include "ui/UI.hpp"

#include "platform/core/Log.h"
#include "platform/scene/PerEngine.h"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/UISettings.hpp"

namespace {

// The settings point at members of the same object, so a BuiltIn must not be copied: the copy's
// pointers would still lead into the source.
struct BuiltIn {
  AnimationTimingData timing{0.3f, 0};
  AnimationEasingData easing{plat::Ease::OutQuad};
  AnimationEasingData hideEasing{plat::Ease::InQuad};
  UISettings settings;
  BuiltIn() {
    settings.defaultTimingData = &timing;
    settings.defaultHideTimingData = &timing;
    settings.defaultEasingData = &easing;
    settings.defaultHideEasingData = &hideEasing;
  }
};

BuiltIn& Defaults() {
  static BuiltIn b;
  return b;
}

struct Cache {
  bool looked = false;
  const UISettings* settings = nullptr;
};

plat::PerEngine<Cache>& CacheOf() {
  static plat::PerEngine<Cache> c;
  return c;
}

}  // namespace

const UISettings& UI::settings() {
  Cache& c = CacheOf().Get();
  if (!c.looked) {
    // Set before the load and kept when it fails, so a missing asset is searched for and logged
    // once, not on every lookup.
    c.looked = true;
    c.settings = plat::Assets::Load<UISettings>(kSettingsName);
    if (!c.settings)
      plat::Log::Error("UISettings could not be loaded from \"UISettings\"; the built-in interface defaults are used");
  }
  return c.settings ? *c.settings : Defaults().settings;
}

AnimationTimingData* UI::DefaultTimingData() {
  const UISettings& s = settings();
  return s.defaultTimingData ? s.defaultTimingData : &Defaults().timing;
}

AnimationTimingData* UI::DefaultHideTimingData() {
  const UISettings& s = settings();
  return s.defaultHideTimingData ? s.defaultHideTimingData : DefaultTimingData();
}

AnimationEasingData* UI::DefaultEasingData() {
  const UISettings& s = settings();
  return s.defaultEasingData ? s.defaultEasingData : &Defaults().easing;
}

AnimationEasingData* UI::DefaultHideEasingData() {
  const UISettings& s = settings();
  // Unlike the timing, hide easing does not follow the show easing: an asset that sets only
  // defaultEasingData still hides with InQuad.
  return s.defaultHideEasingData ? s.defaultHideEasingData : &Defaults().hideEasing;
}

void UI::Reload() { CacheOf().Get() = Cache{}; }
