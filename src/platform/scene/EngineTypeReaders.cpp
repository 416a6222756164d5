/*
 * Fills particle and interface components from JSON records and hands one factory per type name to
 * a caller's callback. A factory supplies the component, then a read function for that type copies
 * fields onto it. Where a component has setters, the current value goes into a local, the reader
 * may overwrite it, and the setter gets the result, so the old value stands unless the reader
 * replaces it. Malformed ranges and lists are reported through the FieldReader and reading goes on
 * with the next field.
 */
#include "platform/scene/EngineTypeReaders.h"

#include <array>
#include <string_view>
#include <utility>

#include "platform/loc/Loc.h"
#include "platform/render/ParticleSystem.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/LayerNames.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace plat {
namespace {

// A number for a constant, or [min, max].
void ReadRange(const FieldReader& r, std::string_view field, FloatRange& out) {
  // A null pointer means there is nothing to read, and `out` keeps its value. The two numbers are
  // passed on in the order written, with no check that the first is the smaller: 2 gives
  // FloatRange(2), [1, 3] gives FloatRange(1, 3).
  const nlohmann::json* v = r.Raw(field);
  if (!v) return;
  if (v->is_number()) {
    out = FloatRange(v->get<float>());
    return;
  }
  if (v->is_array() && v->size() == 2 && (*v)[0].is_number() && (*v)[1].is_number()) {
    out = FloatRange((*v)[0].get<float>(), (*v)[1].get<float>());
    return;
  }
  r.Error(field, "expected a number or [min, max]");
}

// A list of records, each read by `read`; a present list replaces `out`.
template <class T, class F>
void ReadList(const FieldReader& f, std::string_view field, std::string_view shape, std::vector<T>& out, F read) {
  // `shape` only words the error message. The check for an array comes before the clear, so a
  // value of the wrong kind leaves the old entries in place, while an empty list removes them. An
  // item that is not an object is reported and skipped; the items around it are still read.
  const nlohmann::json* list = f.Raw(field);
  if (!list) return;
  const std::string expected = "expected a list of " + std::string(shape);
  if (!list->is_array()) return f.Error(field, expected);
  out.clear();
  for (const nlohmann::json& item : *list) {
    if (item.is_object())
      out.push_back(read(f.Nested(item, field)));
    else
      f.Error(field, expected);
  }
}

// Callers pass `layer` empty and `order` holding the current value. A layer still empty afterwards
// means none was named, and they then leave the component's layer alone.
void ReadLayerAndOrder(const FieldReader& r, std::string& layer, std::int32_t& order) {
  r.Read("sortingLayer", layer);
  ReadSortingOrder(r, "sortingOrder", order);
}

// The strings are the spellings template files use. The entry count is part of the type, so a new
// name needs the count raised with it; the same holds for the tables below.
constexpr std::array<std::pair<std::string_view, ParticleShape>, 3> kShapes{
    {{"Point", ParticleShape::Point}, {"Circle", ParticleShape::Circle}, {"Cone", ParticleShape::Cone}}};
constexpr std::array<std::pair<std::string_view, SimulationSpace>, 2> kSpaces{
    {{"Local", SimulationSpace::Local}, {"World", SimulationSpace::World}}};
constexpr std::array<std::pair<std::string_view, Alignment>, 9> kAlignments{{
    {"UpperLeft", Alignment::UpperLeft},
    {"UpperCenter", Alignment::UpperCenter},
    {"UpperRight", Alignment::UpperRight},
    {"MiddleLeft", Alignment::MiddleLeft},
    {"MiddleCenter", Alignment::MiddleCenter},
    {"MiddleRight", Alignment::MiddleRight},
    {"LowerLeft", Alignment::LowerLeft},
    {"LowerCenter", Alignment::LowerCenter},
    {"LowerRight", Alignment::LowerRight},
}};

constexpr std::array<std::pair<std::string_view, Canvas::ScreenMatch>, 2> kScreenMatches{
    {{"MatchWidthOrHeight", Canvas::ScreenMatch::MatchWidthOrHeight}, {"Expand", Canvas::ScreenMatch::Expand}}};

// Plain settings are read straight into the component's members. The sprite, sorting layer and
// sorting order go through locals, since they are changed by setters.
void ReadParticleSystem(ParticleSystem& p, const FieldReader& f) {
  f.Read("duration", p.duration);
  f.Read("looping", p.looping);
  f.Read("playOnAwake", p.playOnAwake);
  ReadRange(f, "startLifetime", p.startLifetime);
  ReadRange(f, "startSpeed", p.startSpeed);
  ReadRange(f, "startSize", p.startSize);
  ReadRange(f, "startRotation", p.startRotation);
  f.Read("startColor", p.startColor);
  f.Read("gravityModifier", p.gravityModifier);
  f.Read("rateOverTime", p.rateOverTime);
  // Each burst starts from ParticleBurst's own defaults, not from the entry it replaces, so a
  // record of a burst has to give whatever should differ from those defaults.
  ReadList(f, "bursts", "{\"time\", \"count\", \"cycles\", \"interval\"}", p.bursts, [](const FieldReader& r) {
    ParticleBurst burst;
    r.Read("time", burst.time);
    r.Read("count", burst.count);
    r.Read("cycles", burst.cycles);
    r.Read("interval", burst.interval);
    return burst;
  });
  ReadChoice(f, "shape", kShapes, p.shape);
  f.Read("radius", p.radius);
  f.Read("coneAngle", p.coneAngle);
  ReadList(f, "colorOverLifetime", "{\"time\", \"color\"}", p.colorOverLifetime, [](const FieldReader& r) {
    ColorKey key;
    r.Read("time", key.time);
    r.Read("color", key.color);
    return key;
  });
  ReadChoice(f, "simulationSpace", kSpaces, p.simulationSpace);
  f.Read("maxParticles", p.maxParticles);
  // Seeded with the current sprite because the setter below runs whether or not the record names
  // one.
  SpritePtr sprite = p.sprite();
  ReadSprite(f, "sprite", sprite);
  p.SetSprite(std::move(sprite));
  std::string layer;
  std::int32_t order = p.sortingOrder();
  ReadLayerAndOrder(f, layer, order);
  if (!layer.empty()) p.SetSortingLayer(layer);
  p.SetSortingOrder(order);
}

void ReadRectTransform(RectTransform& rect, const FieldReader& f) {
  // Both anchors are fetched first because one setter takes the pair: a record giving just
  // anchorMax is applied together with the existing anchorMin.
  Vec2 min = rect.anchorMin(), max = rect.anchorMax();
  f.Read("anchorMin", min);
  f.Read("anchorMax", max);
  rect.SetAnchors(min, max);
  Vec2 pivot = rect.pivot();
  f.Read("pivot", pivot);
  rect.SetPivot(pivot);
  Vec2 size = rect.sizeDelta();
  f.Read("sizeDelta", size);
  rect.SetSizeDelta(size);
  // The position is applied last, once anchors, pivot and size are in place, and its setter is not
  // called at all when the field is missing.
  if (f.Has("anchoredPosition")) {
    Vec2 position = rect.anchoredPosition();
    f.Read("anchoredPosition", position);
    rect.SetAnchoredPosition(position);
  }
}

void ReadCanvas(Canvas& c, const FieldReader& f) {
  std::string camera = c.cameraName();
  f.Read("camera", camera);
  c.SetCameraName(camera);
  // Starts empty rather than with the current layer, so the setter runs only for a layer the
  // record names.
  std::string layer;
  std::int32_t order = c.sortingOrder();
  ReadLayerAndOrder(f, layer, order);
  if (!layer.empty()) c.SetSortingLayer(layer);
  c.SetSortingOrder(order);
  bool overrideSorting = c.overrideSorting();
  f.Read("overrideSorting", overrideSorting);
  c.SetOverrideSorting(overrideSorting);
  Canvas::ScreenMatch match = c.screenMatch();
  ReadChoice(f, "screenMatchMode", kScreenMatches, match);
  c.SetScreenMatch(match);
}

// Shared by images and texts, which pass themselves as their Graphic base after reading their own
// fields.
void ReadGraphic(Graphic& g, const FieldReader& f) {
  Color color = g.color();
  f.Read("color", color);
  g.SetColor(color);
  bool hit = g.hitTestTarget();
  f.Read("hitTestTarget", hit);
  g.SetHitTestTarget(hit);
}

void ReadImage(Image& image, const FieldReader& f) {
  SpritePtr sprite = image.sprite();
  ReadSprite(f, "sprite", sprite);
  image.SetSprite(std::move(sprite));
  ReadGraphic(image, f);
}

void ReadText(Text& t, const FieldReader& f) {
  std::string text = t.text();
  f.Read("text", text);
  std::string term;
  f.Read("term", term);
  // A non-empty term wins over `text`. The translation is looked up once, here, and the component
  // stores the resulting string, not the term.
  if (!term.empty()) text = Loc::Translate(term);
  t.SetText(text);
  std::string font = t.font();
  f.Read("font", font);
  bool localized = false;
  f.Read("localizedFont", localized);
  // Wins over `font` in the same record; the font is picked for the language current at the time
  // of reading.
  if (localized) font = Loc::FontFor(Loc::CurrentCode());
  t.SetFont(font);
  int size = t.fontSize();
  f.Read("fontSize", size);
  t.SetFontSize(size);
  bool bold = t.bold();
  f.Read("bold", bold);
  t.SetBold(bold);
  Alignment alignment = t.alignment();
  ReadChoice(f, "alignment", kAlignments, alignment);
  t.SetAlignment(alignment);
  bool wrap = t.wrap();
  f.Read("wrap", wrap);
  t.SetWrap(wrap);
  bool bestFit = t.bestFit();
  f.Read("bestFit", bestFit);
  t.SetBestFit(bestFit);
  // Needs exactly two JSON integers: [10, 40] is applied, while [10.0, 40] is reported and the
  // range stays as it was, because nlohmann::json holds 10.0 as a floating-point number.
  if (const nlohmann::json* range = f.Raw("bestFitRange")) {
    if (range->is_array() && range->size() == 2 && (*range)[0].is_number_integer() && (*range)[1].is_number_integer())
      t.SetBestFitRange((*range)[0].get<int>(), (*range)[1].get<int>());
    else
      f.Error("bestFitRange", "expected [min, max] in whole numbers");
  }
  float spacing = t.lineSpacing();
  f.Read("lineSpacing", spacing);
  t.SetLineSpacing(spacing);
  ReadGraphic(t, f);
}

// An object has one rectangle: a record for it takes the one the object may already have.
class RectTransformFactory final : public ComponentFactoryBase {
 public:
  // Ensure stands in for a plain AddComponent here, so the reference may be to a rectangle that
  // already has values; fields read afterwards are laid over those.
  Component& Add(Object& o) const override { return RectTransform::Ensure(o); }
  void Read(Component& c, const FieldReader& fields) const override {
    // The unchecked cast relies on `c` being a component that this factory's Add returned.
    ReadRectTransform(static_cast<RectTransform&>(c), fields);
  }
};

}  // namespace

// The strings are the type names records are looked up by, and `add` takes ownership of each
// factory. A new type needs a read function above and a line here.
void RegisterEngineTypeReaders(const std::function<void(std::string, std::unique_ptr<ComponentFactoryBase>)>& add) {
  add("ParticleSystem", std::make_unique<ComponentFactory<ParticleSystem>>(ReadParticleSystem));
  add("RectTransform", std::make_unique<RectTransformFactory>());
  add("Canvas", std::make_unique<ComponentFactory<Canvas>>(ReadCanvas));
  add("Image", std::make_unique<ComponentFactory<Image>>(ReadImage));
  add("Text", std::make_unique<ComponentFactory<Text>>(ReadText));
}

}  // namespace plat
