/*
 * Provides the shared steps for building interface objects: a child is created on its parent's
 * layer, given a rectangle, and then a picture or text. Label chains these steps for text, while
 * the other helpers can be combined freely by the caller.
 */
#include "content/UiBuild.hpp"

#include "platform/loc/Loc.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/ButtonSounds.hpp"
#include "ui/ButtonPunchScaleOnClick.hpp"
#include "ui/ColorSwatch.hpp"

namespace content {

plat::Color Swatch(const char* name, plat::Color fallback) {
  const ColorSwatch* s = plat::Assets::Load<ColorSwatch>(name);
  return s ? s->color : fallback;
}

// The layer is copied once, at creation, so a parent's layer has to be set before its children are
// built.
plat::Object& Child(plat::Object& parent, const char* name) {
  plat::ObjectRef o = plat::CreateObject(name, &parent);
  o->SetLayer(parent.layer());
  return *o;
}

plat::RectTransform& Rect(plat::Object& o, plat::Vec2 size, plat::Vec2 position) {
  plat::RectTransform& rect = plat::RectTransform::Ensure(o);
  rect.SetSizeDelta(size);
  rect.SetAnchoredPosition(position);
  return rect;
}

// With the anchors on the parent's corners, the size is relative to the parent. An inset of 100 in
// a parent 1000 high gives a height of 900 moved down by 50, which keeps the bottom edge in place
// around a centred pivot.
void Stretch(plat::Object& o, float topInset) {
  plat::RectTransform& rect = plat::RectTransform::Ensure(o);
  rect.SetAnchors({0, 0}, {1, 1});
  rect.SetSizeDelta({0, -topInset});
  rect.SetAnchoredPosition({0, -topInset / 2});
}

plat::Image& Picture(plat::Object& o, const char* sprite, plat::Color color, bool catchesPresses) {
  plat::Image& image = o.AddComponent<plat::Image>(plat::Sprites::Get(sprite));
  image.SetColor(color);
  image.SetHitTestTarget(catchesPresses);
  return image;
}

plat::Text& Label(plat::Object& parent, const char* name, const std::string& text, int fontSize, plat::Vec2 size,
                  plat::Vec2 position, bool bold, plat::Color color) {
  plat::Object& o = Child(parent, name);
  Rect(o, size, position);
  plat::Text& t = o.AddComponent<plat::Text>(text);
  t.SetFont(plat::Loc::FontFor(plat::Loc::CurrentCode()));
  t.SetFontSize(fontSize);
  t.SetBold(bold);
  t.SetAlignment(plat::Alignment::MiddleCenter);
  t.SetWrap(false);
  t.SetBestFit(true);
  // The text may shrink to half its size and no further; the division is whole, so 45 goes down to
  // 22.
  t.SetBestFitRange(fontSize / 2, fontSize);
  t.SetColor(color);
  t.SetHitTestTarget(false);
  return t;
}

void AddButtonFeedback(plat::Object& button) {
  button.AddComponent<ButtonPunchScaleOnClick>().scaleTo = {0.08f, 0.08f, 0};
  button.AddComponent<ButtonSounds>();
}

}  // namespace content
