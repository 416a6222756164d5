#include "content/ControlSchemesContent.hpp"

#include <string>
#include <vector>

#include "frame/Layers.hpp"
#include "platform/render/Sprites.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "snake/ArrowsControlsDesktop.hpp"
#include "snake/ControlSchemes.hpp"
#include "snake/SwipeControls.hpp"
#include "snake/VirtualKeyboardControls.hpp"

namespace content {

namespace {

using Sys = GenericControlScheme::SupportedSystems;

// One on-screen direction button: a click presses its direction on the scheme above it.
class DirectionButton : public plat::Component, public plat::IPointerClickHandler {
 public:
  using Press = void (VirtualKeyboardControls::*)();
  explicit DirectionButton(Press press) : press_(press) {}

  // The scheme is looked up on each click, so the button keeps no pointer to it; with no scheme
  // above it, a click does nothing.
  void OnPointerClick(const plat::PointerEventData&) override {
    if (VirtualKeyboardControls* keys = object().GetComponentInParent<VirtualKeyboardControls>()) (keys->*press_)();
  }

 private:
  Press press_;
};

// Canvas units (1080 x 1920 reference): four square buttons in a row along the bottom edge, below the
// title's hint under the room.
constexpr float kButtonSize = 200;
constexpr float kButtonGap = 40;
constexpr float kBottomMargin = 40;

void AddButton(plat::Object& canvas, const char* name, const char* glyph, DirectionButton::Press press, int slot) {
  plat::ObjectRef button = plat::CreateObject(name, &canvas);
  plat::RectTransform& rect = plat::RectTransform::Ensure(*button);
  rect.SetAnchors({0.5f, 0}, {0.5f, 0});
  rect.SetPivot({0.5f, 0});
  rect.SetSizeDelta({kButtonSize, kButtonSize});
  const float x = (static_cast<float>(slot) - 1.5f) * (kButtonSize + kButtonGap);
  rect.SetAnchoredPosition({x, kBottomMargin});
  plat::Image& image = button->AddComponent<plat::Image>(plat::Sprites::Get("rounded_square"));
  image.SetColor({1, 1, 1, 0.35f});
  button->AddComponent<DirectionButton>(press);

  plat::ObjectRef label = plat::CreateObject("Label", button.get());
  plat::RectTransform& labelRect = plat::RectTransform::Ensure(*label);
  labelRect.SetAnchors({0, 0}, {1, 1});
  labelRect.SetSizeDelta({0, 0});
  // Centred on the button: a new child starts at its parent's pivot, the button's bottom edge.
  labelRect.SetAnchoredPosition({0, 0});
  plat::Text& text = label->AddComponent<plat::Text>(glyph);
  text.SetFontSize(120);
  text.SetAlignment(plat::Alignment::MiddleCenter);
  text.SetWrap(false);
  text.SetHitTestTarget(false);  // the button's image takes the press
}

GenericControlScheme& BuildArrows(plat::Object& root) { return root.AddComponent<ArrowsControlsDesktop>(); }

GenericControlScheme& BuildSwipe(plat::Object& root) {
  auto& s = root.AddComponent<SwipeControls>();
  s._swipeTresholdInCentimeters = 0.25f;
  s._continiousSwipeTresholdInCentimeters = 0.7f;
  s._oneMoveOnly = true;
  return s;
}

GenericControlScheme& BuildButtons(plat::Object& root) {
  auto& s = root.AddComponent<VirtualKeyboardControls>();

  plat::ObjectRef canvasObject = plat::CreateObject("Canvas", &root);
  plat::Canvas& canvas = canvasObject->AddComponent<plat::Canvas>();
  canvas.SetCameraName(Layers::kInterfaceCamera);
  canvas.SetSortingLayer("UI");
  canvas.SetScreenMatch(plat::Canvas::ScreenMatch::Expand);
  AddButton(*canvasObject, "ButtonLeft", "\u2190", &VirtualKeyboardControls::Left, 0);
  AddButton(*canvasObject, "ButtonDown", "\u2193", &VirtualKeyboardControls::Down, 1);
  AddButton(*canvasObject, "ButtonUp", "\u2191", &VirtualKeyboardControls::Up, 2);
  AddButton(*canvasObject, "ButtonRight", "\u2192", &VirtualKeyboardControls::Right, 3);
  return s;
}

struct Scheme {
  const char* templateName;
  GenericControlScheme& (*build)(plat::Object&);
  const char* id;
  std::vector<Sys> systems;
  const char* typeName;
};

// The desktop schemes list Mobile too: the offered list is the Mobile one on every system, and the
// arrows come first so a desktop player starts on the keyboard. One table feeds both the templates
// and the entries, so the two always agree on id and systems.
const std::vector<Scheme>& Schemes() {
  static const std::vector<Scheme> list = {
      {kArrowsSchemeTemplate, &BuildArrows, "Arrows", {Sys::Desktop, Sys::Mobile}, "ArrowsControlsDesktop"},
      {kSwipeSchemeTemplate, &BuildSwipe, "Swipe", {Sys::Mobile, Sys::Desktop}, "SwipeControls"},
      {kButtonsSchemeTemplate, &BuildButtons, "Buttons", {Sys::Mobile}, "VirtualKeyboardControls"},
  };
  return list;
}

}  // namespace

void RegisterControlSchemeTemplates(plat::Engine& engine) {
  for (const Scheme& s : Schemes())
    engine.RegisterTemplate(s.templateName, [s](plat::Object& root) {
      GenericControlScheme& scheme = s.build(root);
      scheme.id = s.id;
      scheme.supportedSystems = s.systems;
    });
}

void AddControlSchemes(plat::Object& parent) {
  plat::Engine& engine = plat::Engine::Current();
  std::vector<ControlSchemes::SchemeEntry> schemes;
  for (const Scheme& s : Schemes())
    schemes.push_back({engine.LoadTemplate(s.templateName), s.id, s.systems, nullptr, s.typeName});
  parent.AddComponent<ControlSchemes>(std::move(schemes));
}

}  // namespace content
