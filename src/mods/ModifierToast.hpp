#pragma once
// A small toast with an icon at its native size and one text. Nothing in the run shows it yet; it is
// ready for rules that want to tell the player of a change in a word.
#include <string>

#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "ui/OverlayToast.hpp"

namespace plat {
class Image;
class RectTransform;
class Text;
}  // namespace plat

class ModifierToast : public OverlayToast {
 public:
  plat::Ref<plat::RectTransform> _container;
  plat::Ref<plat::Image> _icon;
  plat::Ref<plat::Text> _text;

  void SetIcon(const plat::SpritePtr& icon);
  void SetText(const std::string& text);
  std::string GetText() const;
  plat::SpritePtr GetIconSprite() const;
  void UpdateContent(OverlayToast& toast) override;
  void ResetAnimation() override;
  // OverlayToast's fields, _container, _icon, _text {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;
};
