/*
 * Gathers the steps interface screens are built from, in two groups. The small builders create or
 * size one object at a time and return it, so calls can be chained: Label, for example, goes
 * through Child for the layer and Rect for the size before adding its text. The template functions
 * work from files instead: Screen copies one under a parent, RegisterFileTemplate ties a code name
 * to one, and RegisterSwatchColours changes how Image and Text records are read, so it affects
 * only records read after it has run.
 */
#include "content/UiBuild.hpp"

#include "platform/core/Log.h"
#include "platform/loc/Loc.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/EngineTypeReaders.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/ButtonSounds.hpp"
#include "ui/ButtonPunchScaleOnClick.hpp"
#include "ui/ColorSwatch.hpp"

namespace content {

namespace {

// The engine's reader of a graphic type, then the swatch the record names.
class SwatchColouredGraphic final : public plat::ComponentFactoryBase {
 public:
  // Takes ownership of the engine's reader, which still does all the creating and the ordinary
  // reading.
  explicit SwatchColouredGraphic(std::unique_ptr<plat::ComponentFactoryBase> engine) : engine_(std::move(engine)) {}
  plat::Component& Add(plat::Object& o) const override { return engine_->Add(o); }
  void Read(plat::Component& c, const plat::FieldReader& fields) const override {
    // The engine's reader goes first because it applies the record's own "color"; in the other
    // order that would overwrite the swatch.
    engine_->Read(c, fields);
    ColorSwatch* swatch = nullptr;
    fields.ReadAsset("colorSwatch", swatch);
    // A record that names no swatch leaves the pointer null and keeps its colour. The cast holds
    // because this reader is registered for Image and Text only, and both are graphics.
    if (swatch) static_cast<plat::Graphic&>(c).SetColor(swatch->color);
  }

 private:
  std::unique_ptr<plat::ComponentFactoryBase> engine_;
};

}  // namespace

plat::Color Swatch(const char* name, plat::Color fallback) {
  const ColorSwatch* s = plat::Assets::Load<ColorSwatch>(name);
  return s ? s->color : fallback;
}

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

// Anchored to all four corners, the size delta is the difference from the parent's size. With a
// centred pivot, an inset of 40 makes the rectangle 40 shorter and moves its centre down 20, so
// the bottom edge stays put and the top edge drops by 40.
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
  // The fit may go down to half the asked size, in whole numbers: 40 gives 20 to 40, and 25 gives
  // 12 to 25.
  t.SetBestFitRange(fontSize / 2, fontSize);
  t.SetColor(color);
  t.SetHitTestTarget(false);
  return t;
}

plat::Object& Screen(plat::Object& parent, const char* templateName, const char* name) {
  plat::Engine& engine = plat::Engine::Current();
  plat::ObjectRef o;
  // On its parent, as a child made in code is: a copy left at the world's origin lands elsewhere on screen.
  if (const plat::TemplateRef t = engine.LoadTemplate(templateName))
    o = engine.Spawn(t, parent.transform().position(), {}, &parent);
  // Reached with an empty reference when the template did not load or the spawn gave nothing;
  // callers get a usable object either way.
  if (!o) {
    plat::Log::Error("The screen template '" + std::string(templateName) + "' is missing: '" + name + "' stays empty");
    return Child(parent, name);
  }
  o->SetName(name);
  return *o;
}

void RegisterFileTemplate(plat::Engine& engine, const char* name, const char* file,
                          std::function<void(plat::Object&)> finish) {
  // The builder runs long after this call, so it keeps its own copy of the path instead of the
  // caller's pointer.
  const std::string path = file;
  engine.RegisterTemplate(name, [path, finish = std::move(finish)](plat::Object& root) {
    // Loaded when a copy is made, not at registration, so a missing file is reported for each
    // copy.
    if (const std::shared_ptr<const plat::Blueprint> bp = plat::Blueprint::Load(path)) {
      bp->Instantiate(root);
      // Runs after Instantiate, so it can find the children and components the file describes.
      if (finish) finish(root);
    } else {
      plat::Log::Error("The template file '" + path + "' is missing: copies of '" + root.name() + "' stay empty");
    }
  });
}

void RegisterSwatchColours() {
  // The engine hands out fresh readers of its types; those of the two graphics get the swatch.
  plat::RegisterEngineTypeReaders([](std::string type, std::unique_ptr<plat::ComponentFactoryBase> engine) {
    if (type != "Image" && type != "Text") return;
    // On a repeated call the swatch reader is already registered; returning here keeps it from
    // being replaced, and the fresh engine reader is dropped.
    if (dynamic_cast<const SwatchColouredGraphic*>(plat::ComponentFactories::Find(type))) return;
    plat::ComponentFactories::Register(type, std::make_unique<SwatchColouredGraphic>(std::move(engine)));
  });
}

void AddButtonFeedback(plat::Object& button) {
  button.AddComponent<ButtonPunchScaleOnClick>().scaleTo = {0.08f, 0.08f, 0};
  button.AddComponent<ButtonSounds>();
}

}  // namespace content
