#pragma once
// Slides the element between its home anchored position (shown) and home + hideOffset (hidden).
// With slideInFromEdge the offset is computed from the canvas size so the element sits just off
// that edge when hidden.
#include "ui/UIAnimationComponent.hpp"

class UISlideAnimation : public UIAnimationComponent {
 public:
  enum class Edge { LEFT = 0, RIGHT = 1, TOP = 2, BOTTOM = 3 };

  bool slideInFromEdge = false;
  Edge edge = Edge::LEFT;
  plat::Vec2 hideOffset;
  plat::Vec2 _startAnchoredPosition;
  plat::TweenHandle _currentTween;

  void OnStart() override { EnsureStarted(); }
  void PlayShowAnimation(const AnimationInfo& animationInfo) override;
  void PlayHideAnimation(const AnimationInfo& animationInfo) override;

  void SetNewStartAnchoredPosition(plat::Vec2 position);
  plat::Vec2 GetHidePosition();

  // For an element of w x h on a canvas of W x H units: LEFT (-W/2 - w, 0), RIGHT (w + W/2, 0),
  // TOP (0, h + H/2), BOTTOM (0, -H/2 - h).
  static plat::Vec2 EdgeOffset(Edge edge, plat::Vec2 elementSize, plat::Vec2 canvasSize);
  // Authored fields. "edge": "LEFT", "RIGHT", "TOP" or "BOTTOM".
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  // Remembers the home position and, with slideInFromEdge, computes hideOffset.
  void EnsureStarted() override;

 private:
  void SlideTo(plat::Vec2 position, const AnimationInfo& info);
  // The canvas size in its units (the screen in pixels when the element has no canvas).
  plat::Vec2 CanvasSize() const;
  bool _started = false;
};
