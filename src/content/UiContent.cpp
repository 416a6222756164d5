#include "content/UiContent.hpp"

#include "content/UiBuild.hpp"
#include "frame/Layers.hpp"
#include "platform/loc/Loc.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/TitleCard.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/ColorSwatch.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIFadeAnimation.hpp"
#include "ui/UIScaleAnimation.hpp"
#include "ui/UISettings.hpp"
#include "ui/UIShowHideAnimation.hpp"
#include "ui/UISlideAnimation.hpp"

namespace content {

namespace {

AnimationTimingData* Timing(const char* name) { return plat::Assets::Load<AnimationTimingData>(name); }
AnimationEasingData* Easing(const char* name) { return plat::Assets::Load<AnimationEasingData>(name); }

// A centred line of text `y` units above the canvas centre.
plat::Object& AddLine(plat::Object& parent, const char* name, const char* text, float y, plat::Vec2 size, int fontSize,
                      bool bold, plat::Color color) {
  plat::ObjectRef o = plat::CreateObject(name, &parent);
  o->SetLayer(parent.layer());
  plat::RectTransform& rect = plat::RectTransform::Ensure(*o);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition({0, y});
  plat::Text& t = o->AddComponent<plat::Text>(text);
  t.SetFontSize(fontSize);
  t.SetBold(bold);
  t.SetAlignment(plat::Alignment::MiddleCenter);
  t.SetWrap(false);
  t.SetColor(color);
  t.SetHitTestTarget(false);  // swipes over the title still steer the snake
  return *o;
}

}  // namespace

plat::Object& AddTitleCard(plat::Object& uiRoot) {
  plat::ObjectRef card = plat::CreateObject("TitleCard", &uiRoot);
  card->SetLayer(uiRoot.layer());
  plat::RectTransform::Ensure(*card);
  plat::Canvas& canvas = card->AddComponent<plat::Canvas>();
  canvas.SetCameraName(Layers::kInterfaceCamera);
  canvas.SetSortingOrder(Layers::kTitleCard);

  // The name drops in from above while it fades in; the line under it grows into place.
  plat::Object& title =
      AddLine(*card, "Title", "Doorsnake", 420, {1000, 220}, 140, true, Swatch("ui/swatch/SwatchWhite", {1, 1, 1, 1}));
  UIShowHideAnimation& titleAnimation = title.AddComponent<UIShowHideAnimation>();
  titleAnimation.SetTimingData(Timing("ui/timing/TimingSlow"));
  titleAnimation.SetEasingData(Easing("ui/easing/EaseOutBack"));
  titleAnimation.SetHideTimingData(Timing("ui/timing/TimingNormal"));
  titleAnimation.SetHideEasingData(Easing("ui/easing/EaseInBack"));
  UIFadeAnimation& titleFade = title.AddComponent<UIFadeAnimation>();
  titleFade.timeRange = {0, 0.6f};
  titleFade._customEasingData = Easing("ui/easing/EaseOutQuad");
  title.AddComponent<UISlideAnimation>().hideOffset = {0, 260};

  plat::Object& line = AddLine(*card, "Subtitle", "Swipe to start", 270, {1000, 90}, 60, false,
                               Swatch("ui/swatch/SwatchAccent", {1, 0.8f, 0.35f, 1}));
  UIShowHideAnimation& lineAnimation = line.AddComponent<UIShowHideAnimation>();
  lineAnimation.SetTimingData(Timing("ui/timing/TimingNormal"));
  lineAnimation.SetEasingData(Easing("ui/easing/EaseOutBack"));
  lineAnimation.SetHideTimingData(Timing("ui/timing/TimingFast"));
  line.AddComponent<UIFadeAnimation>();
  UIScaleAnimation& lineScale = line.AddComponent<UIScaleAnimation>();
  lineScale.hideScale = 0.6f;

  UIAnimationController& controller = card->AddComponent<UIAnimationController>();
  controller.uiAnimations = {plat::Ref<UIShowHideAnimation>(&titleAnimation),
                             plat::Ref<UIShowHideAnimation>(&lineAnimation)};
  controller.staggerTime = 0.1f;
  controller.showDelay = 0.2f;
  controller.hideOnHidden = true;
  card->AddComponent<TitleCard>();
  return *card;
}

}  // namespace content
