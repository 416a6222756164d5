#pragma once
// Base of everything placed on a room's grid: its cell inside the room, the room's size, and fading
// out and back in (a curse hides a room's elements and shows them again).
#include <utility>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"
#include "platform/tween/TweenHandle.h"

namespace plat {
class FieldReader;
}

class LevelElement : public plat::Component {
 public:
  static constexpr float kFadeTime = 0.2f;

  int xPos = 0;
  int yPos = 0;
  plat::Vec2 levelSize{};
  bool visible = true;

  // In slot order.
  virtual void Hide();
  virtual void Show();
  virtual void FadeIn();
  virtual void FadeOut();

  plat::Vec2 GetGridPosition() const { return {static_cast<float>(xPos), static_cast<float>(yPos)}; }
  plat::Vec2 GetGridSize() const { return levelSize; }

  // To alpha 1 over 0.2 s; to alpha 0 over 0.2 s after 0.2 s. `visible` is left alone.
  void FadeInSprite(plat::SpriteRenderer* renderer);
  void FadeInSprite(const std::vector<plat::SpriteRenderer*>& renderers);
  void FadeOutSprite(plat::SpriteRenderer* renderer);
  void FadeOutSprite(const std::vector<plat::SpriteRenderer*>& renderers);

  // Authored fields of room templates: xPos, yPos, levelSize, visible. Subclasses add theirs.
  virtual void ReadFields(const plat::FieldReader& r);

 protected:
  // The renderer on the element's own object, or none.
  plat::SpriteRenderer* OwnRenderer() const;

 private:
  void FadeSprite(plat::SpriteRenderer* renderer, float alpha, float delay);
  // The fades this element started, per renderer: a new fade of a renderer replaces its running one,
  // so a quick hide-and-show ends visible instead of the older delayed fade-out winning.
  std::vector<std::pair<plat::Ref<plat::SpriteRenderer>, plat::TweenHandle>> _fades;
};
