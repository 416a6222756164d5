/*
 * Slides a rectangle between a home position and a hidden one, which is home plus hideOffset. The
 * first use records home and, for edge slides, computes the offset from the element and canvas
 * sizes; each later play works from these stored values. Every slide replaces the previous tween.
 */
#include "ui/UISlideAnimation.hpp"

#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/scene/Object.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "ui/UIShowHideAnimation.hpp"
#include "ui/UiFields.hpp"

namespace {
plat::RectTransform* RectOf(UIShowHideAnimation* element, const plat::Object& o) {
  return element ? element->GetRectTransform() : plat::RectTransform::Of(o);
}
}  // namespace

// The distance is half the canvas plus the full element size: a 200 wide element on a 1080 wide
// canvas gets -540 - 200 = -740 for LEFT. Only one axis moves.
plat::Vec2 UISlideAnimation::EdgeOffset(Edge edge, plat::Vec2 elementSize, plat::Vec2 canvasSize) {
  const float w = elementSize.x, h = elementSize.y;
  switch (edge) {
    case Edge::LEFT:
      return {-canvasSize.x / 2 - w, 0};
    case Edge::RIGHT:
      return {w + canvasSize.x / 2, 0};
    case Edge::TOP:
      return {0, h + canvasSize.y / 2};
    case Edge::BOTTOM:
      return {0, -canvasSize.y / 2 - h};
  }
  return {};
}

plat::Vec2 UISlideAnimation::CanvasSize() const {
  // Canvas units match the rectangle's own; the screen size in pixels serves only when there is no
  // parent canvas.
  if (const plat::Canvas* canvas = object().GetComponentInParent<plat::Canvas>())
    return canvas->rootCanvas().SizeInUnits();
  return {static_cast<float>(plat::Screen::Width()), static_cast<float>(plat::Screen::Height())};
}

void UISlideAnimation::EnsureStarted() {
  if (_started) return;
  // Set even when no rectangle is found, so the lookup is not repeated and home keeps its current
  // value.
  _started = true;
  plat::RectTransform* rect = RectOf(GetShowHideAnimation(), object());
  if (!rect) return;
  _startAnchoredPosition = rect->anchoredPosition();
  // An edge slide replaces the authored hideOffset, using the sizes at first use; later size
  // changes do not alter it.
  if (slideInFromEdge) hideOffset = EdgeOffset(edge, rect->rect().size(), CanvasSize());
}

void UISlideAnimation::SetNewStartAnchoredPosition(plat::Vec2 position) {
  // Started first, otherwise the first play would overwrite the new position with the rectangle's
  // current one.
  EnsureStarted();
  _startAnchoredPosition = position;
}

plat::Vec2 UISlideAnimation::GetHidePosition() {
  EnsureStarted();
  return _startAnchoredPosition + hideOffset;
}

void UISlideAnimation::PlayShowAnimation(const AnimationInfo& animationInfo) {
  EnsureStarted();
  SlideTo(_startAnchoredPosition, animationInfo);
}

void UISlideAnimation::PlayHideAnimation(const AnimationInfo& animationInfo) {
  SlideTo(GetHidePosition(), animationInfo);
}

void UISlideAnimation::SlideTo(plat::Vec2 position, const AnimationInfo& info) {
  // KillOwnTweens stands first in the condition, so tweens are stopped whether or not debug is on.
  if (KillOwnTweens() && Debug()) plat::Log::Info("Killing tween");
  // Reset here because the instant and no-rectangle exits start no tween and would leave a stale
  // handle.
  _currentTween = {};
  plat::RectTransform* rect = RectOf(GetShowHideAnimation(), object());
  if (!rect) return;
  if (info.IsInstant()) {
    rect->SetAnchoredPosition(position);
    return;
  }
  plat::TweenBuilder tween = plat::Tweens::AnchorPos(rect, position, info.GetAnimationTime());
  info.SetupTween(tween, Debug());
  Track(tween);
  _currentTween = tween.handle();
}

void UISlideAnimation::ReadFields(const plat::FieldReader& r) {
  UIAnimationComponent::ReadFields(r);
  r.Read("slideInFromEdge", slideInFromEdge);
  UiFields::ReadChoice(
      r, "edge",
      std::array<std::pair<std::string_view, Edge>, 4>{
          {{"LEFT", Edge::LEFT}, {"RIGHT", Edge::RIGHT}, {"TOP", Edge::TOP}, {"BOTTOM", Edge::BOTTOM}}},
      edge);
  r.Read("hideOffset", hideOffset);
}
