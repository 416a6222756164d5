#include "content/InterfaceContent.hpp"

#include <string>
#include <utility>

#include "content/SoundContent.hpp"
#include "content/UiBuild.hpp"
#include "economy/Currency.hpp"
#include "frame/Layers.hpp"
#include "platform/loc/Loc.h"
#include "platform/render/Sprites.h"
#include "platform/scene/Assets.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "presentation/AudioGroupState.hpp"
#include "presentation/OverlayAudioMixingHandler.hpp"
#include "presentation/SoundManager.hpp"
#include "run/StateController.hpp"
#include "run/TopContextButton.hpp"
#include "snake/ArrowsControlsDesktop.hpp"
#include "snake/ControlSchemes.hpp"
#include "ui/AnimationEasingData.hpp"
#include "ui/AnimationTimingData.hpp"
#include "ui/BasicToast.hpp"
#include "ui/ButtonGraphicsInfo.hpp"
#include "ui/ButtonMethodCaller.hpp"
#include "ui/ButtonOnFingerDownMethodCaller.hpp"
#include "ui/CloseOverlayButton.hpp"
#include "ui/ErrorOverlay.hpp"
#include "ui/LayerSortingOrder.hpp"
#include "ui/OverlayAnimationHandler.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/OverlayScaleAnimation.hpp"
#include "ui/SettingsOverlay.hpp"
#include "ui/ToastManager.hpp"
#include "ui/ToggleButtonMethodCaller.hpp"
#include "ui/UIAnimationController.hpp"
#include "ui/UIFadeAnimation.hpp"
#include "ui/UIShowHideAnimation.hpp"
#include "ui/UISlideAnimation.hpp"

namespace content {

namespace {

// At the top right, under the 150 units high top bar.
constexpr plat::Vec2 kTopButtonSize{140, 140};
constexpr plat::Vec2 kTopButtonPosition{-40, -185};

constexpr plat::Color kPanelColor = plat::Color::FromBytes(0x2E, 0x38, 0x54);
constexpr plat::Color kButtonColor = plat::Color::FromBytes(0x45, 0x55, 0x7E);
constexpr plat::Color kCloseColor = plat::Color::FromBytes(0xC8, 0x5A, 0x5A);

plat::Image& Panel(plat::Object& o, const char* sprite, plat::Color color) {
  plat::Image& image = o.AddComponent<plat::Image>(plat::Sprites::Get(sprite));
  image.SetColor(color);
  return image;
}

// A centred label in the interface's white that lets presses through to the button under it.
plat::Text& OverlayLabel(plat::Object& parent, const char* name, const std::string& text, int fontSize, plat::Vec2 size,
                         plat::Vec2 position = {}) {
  return Label(parent, name, text, fontSize, size, position, false, Swatch("ui/swatch/SwatchWhite", {1, 1, 1, 1}));
}

// "{0}" in a translated pattern becomes `value`.
std::string Format(const std::string& pattern, const std::string& value) {
  std::string out = pattern;
  if (std::size_t at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, value);
  return out;
}

void Toast(const std::string& text) {
  if (ToastManager* toasts = ToastManager::script()) toasts->ShowToast(text);
}

std::string ActiveSchemeId() {
  ControlSchemes* schemes = ControlSchemes::script();
  const GenericControlScheme* active = schemes ? schemes->GetActiveScheme() : nullptr;
  return active ? active->id : std::string();
}

std::string SchemeName(const std::string& id) {
  return id.empty() ? std::string("-") : plat::Loc::Translate("Controls/" + id);
}

// The root every overlay template shares: a canvas on "CameraUI" and layer "UI" sorted by the
// manager, a mask that keeps touches off the game, and a panel that grows in and shrinks out.
// Returns the panel.
plat::Object& OverlayFrame(plat::Object& root, plat::Vec2 panelSize) {
  Stretch(root);
  plat::Canvas& canvas = root.AddComponent<plat::Canvas>();
  canvas.SetCameraName(Layers::kInterfaceCamera);
  canvas.SetSortingLayer("UI");
  root.AddComponent<LayerSortingOrder>().sortingLayer = "UI";
  root.AddComponent<OverlayAnimationHandler>();

  plat::Object& mask = Child(root, "BlockingMask");
  Stretch(mask);
  Panel(mask, "white", Swatch("ui/swatch/SwatchMask", {0, 0, 0, 0.6f}));

  plat::Object& panel = Child(root, "Panel");
  Rect(panel, panelSize, {0, 0});
  Panel(panel, "rounded_square", kPanelColor);
  OverlayScaleAnimation& open = panel.AddComponent<OverlayScaleAnimation>();
  open.animationType = OverlayAnimation::AnimationType::OPEN;
  open.animationTime = 0.25f;
  open.ease = plat::Ease::OutBack;
  OverlayScaleAnimation& close = panel.AddComponent<OverlayScaleAnimation>();
  close.animationType = OverlayAnimation::AnimationType::CLOSE;
  close.animationTime = 0.2f;
  close.ease = plat::Ease::InBack;
  return panel;
}

// A wide button of the settings panel with its label; the label is the button's "Label" child.
plat::Object& PanelButton(plat::Object& panel, const char* name, float y, plat::Color color) {
  plat::Object& o = Child(panel, name);
  Rect(o, {640, 140}, {0, y});
  Panel(o, "rounded_square", color);
  OverlayLabel(o, "Label", "", 56, {600, 120});
  return o;
}

plat::Text* LabelOf(plat::Object& button) {
  plat::Object* label = button.FindChild("Label");
  return label ? label->GetComponent<plat::Text>() : nullptr;
}

// A switch of the settings panel: on/off texts, the player's current choice, the change and a toast.
void SettingSwitch(plat::Object& panel, const char* name, float y, const char* onTerm, const char* offTerm, bool isOn,
                   void (*turnOn)(), void (*turnOff)(), const char* onToast, const char* offToast) {
  plat::Object& o = PanelButton(panel, name, y, kButtonColor);
  ToggleButtonMethodCaller& toggle = o.AddComponent<ToggleButtonMethodCaller>();
  toggle.text = plat::Ref<plat::Text>(LabelOf(o));
  toggle.onString = onTerm;
  toggle.offString = offTerm;
  toggle._isOn = isOn;
  toggle.UpdateText();
  toggle.onAction = {turnOn, [onToast] { Toast(plat::Loc::Translate(onToast)); }};
  toggle.offAction = {turnOff, [offToast] { Toast(plat::Loc::Translate(offToast)); }};
  AddButtonFeedback(o);
}

void UpdateControlsLabel(plat::Text& label) {
  label.SetText(Format(plat::Loc::Translate("Settings/Controls"), SchemeName(ActiveSchemeId())));
}

void BuildSettingsOverlay(plat::Object& root) {
  plat::Object& panel = OverlayFrame(root, {820, 1040});
  SettingsOverlay& overlay = root.AddComponent<SettingsOverlay>();
  overlay.multipleInstancesAllowed = false;
  // The music is muffled while the settings are open.
  root.AddComponent<OverlayAudioMixingHandler>().activeGroupState =
      plat::Assets::Load<AudioGroupState>(kOverlayMuffledState);

  OverlayLabel(panel, "Title", plat::Loc::Translate("Settings/Title"), 84, {700, 120}, {0, 390});

  SoundManager* sound = SoundManager::script();
  SettingSwitch(
      panel, "ToggleSound", 200, "Settings/SoundOn", "Settings/SoundOff", !(sound && sound->IsMuted()),
      [] {
        if (SoundManager* s = SoundManager::script()) s->UnmuteSounds(false);
      },
      [] {
        if (SoundManager* s = SoundManager::script()) s->MuteSounds(false);
      },
      "Toast/SoundOn", "Toast/SoundOff");
  SettingSwitch(
      panel, "ToggleMusic", 30, "Settings/MusicOn", "Settings/MusicOff", !(sound && sound->IsMusicMuted()),
      [] {
        if (SoundManager* s = SoundManager::script()) s->UnmuteMusic(false);
      },
      [] {
        if (SoundManager* s = SoundManager::script()) s->MuteMusic(false);
      },
      "Toast/MusicOn", "Toast/MusicOff");

  // The control scheme: the label follows every change (the switch key changes it too).
  plat::Object& controls = PanelButton(panel, "ButtonControls", -140, kButtonColor);
  plat::Text* controlsLabel = LabelOf(controls);
  UpdateControlsLabel(*controlsLabel);
  if (ControlSchemes* schemes = ControlSchemes::script()) {
    const plat::Ref<plat::Text> label(controlsLabel);
    schemes->OnNewControlScheme.Subscribe(plat::Owner(controlsLabel), plat::ListenerKey("SettingsControlsLabel"),
                                          [label] {
                                            if (plat::Text* t = label.get()) UpdateControlsLabel(*t);
                                          });
  }
  ButtonMethodCaller& controlsButton = controls.AddComponent<ButtonMethodCaller>();
  controlsButton.onClick = {[] {
    ControlSchemes* schemes = ControlSchemes::script();
    if (!schemes) return;
    schemes->GoToNextScheme();
    Toast(Format(plat::Loc::Translate("Toast/Controls"), SchemeName(ActiveSchemeId())));
  }};
  AddButtonFeedback(controls);

  plat::Object& close = PanelButton(panel, "ButtonClose", -390, kCloseColor);
  close.GetComponent<plat::RectTransform>()->SetSizeDelta({420, 130});
  LabelOf(close)->SetText(plat::Loc::Translate("Settings/Close"));
  close.AddComponent<CloseOverlayButton>();
  AddButtonFeedback(close);
}

void BuildErrorOverlay(plat::Object& root) {
  plat::Object& panel = OverlayFrame(root, {820, 700});
  ErrorOverlay& overlay = root.AddComponent<ErrorOverlay>();
  plat::Text& message = OverlayLabel(panel, "Message", "", 52, {720, 400}, {0, 80});
  message.SetWrap(true);
  overlay._messageText = plat::Ref<plat::Text>(&message);
  plat::Object& button = PanelButton(panel, "ButtonError", -230, kButtonColor);
  plat::Text* label = LabelOf(button);
  label->SetText(plat::Loc::Translate("General/OK"));
  overlay._buttonText = plat::Ref<plat::Text>(label);
  ButtonMethodCaller& caller = button.AddComponent<ButtonMethodCaller>();
  // Until ShowError gives it another action, the button just closes the overlay.
  const plat::Ref<ErrorOverlay> self(&overlay);
  caller.onClick = {[self] {
    if (ErrorOverlay* o = self.get()) o->Close();
  }};
  overlay._button = plat::Ref<ButtonMethodCaller>(&caller);
  AddButtonFeedback(button);
}

}  // namespace

void RegisterInterfaceTemplates(plat::Engine& engine) {
  RegisterSwatchColours();
  engine.RegisterTemplate(kSettingsOverlayTemplate, BuildSettingsOverlay);
  engine.RegisterTemplate(kErrorOverlayTemplate, BuildErrorOverlay);
  RegisterFileTemplate(engine, kBasicToastTemplate, kBasicToastFile);
  engine.RegisterTemplate(plat::TypeNameOf<OverlayManager>(), [](plat::Object& root) {
    plat::Engine& e = plat::Engine::Current();
    OverlayManager& manager = root.AddComponent<OverlayManager>();
    manager._overlays = {
        OverlayManager::OverlayTemplate::Of<SettingsOverlay>(e.LoadTemplate(kSettingsOverlayTemplate)),
        OverlayManager::OverlayTemplate::Of<ErrorOverlay>(e.LoadTemplate(kErrorOverlayTemplate)),
    };
  });
  engine.RegisterTemplate(plat::TypeNameOf<ToastManager>(), [](plat::Object& root) {
    root.AddComponent<ToastManager>().basicToast = plat::Engine::Current().LoadTemplate(kBasicToastTemplate);
  });

  Currency::OpenOverlaysThroughOverlayManager();
  // No scheme steers the snake behind a dialog, nor while a full-screen state is up or the run is
  // paused (a key or swipe there would start or steer a run under it). The manager is only asked,
  // never made, here.
  GenericControlScheme::inputBlocked = [] {
    if (OverlayManager::HasInstance() && OverlayManager::script()->HasVisibleOverlay()) return true;
    const StateController* states = StateController::script();
    return states &&
           Any(states->GetCurrentState() & (UIState::OVERLAY | UIState::EGG | UIState::COLLECTION | UIState::PAUSED));
  };
}

TopContextButton& AddTopContextButton(plat::Object& uiRoot) {
  plat::Object& holder = Child(uiRoot, "TopContextCanvas");
  plat::RectTransform::Ensure(holder);
  plat::Canvas& canvas = holder.AddComponent<plat::Canvas>();
  canvas.SetCameraName(Layers::kInterfaceCamera);
  canvas.SetSortingOrder(Layers::kTopButton);

  plat::Object& button = Child(holder, "ButtonTopContext");
  plat::RectTransform& rect = Rect(button, kTopButtonSize, kTopButtonPosition);
  rect.SetAnchors({1, 1}, {1, 1});
  rect.SetPivot({1, 1});
  rect.SetAnchoredPosition(kTopButtonPosition);
  Picture(button, "circle", kButtonColor, true);
  plat::Object& icon = Child(button, "Icon");
  Rect(icon, {96, 96}, {0, 0});
  plat::Image& iconImage = Picture(icon, "icon_settings");

  TopContextButton& context = button.AddComponent<TopContextButton>();
  context.settingsIcon = plat::Sprites::Get("icon_settings");
  context.pauseIcon = plat::Sprites::Get("icon_pause");
  context.playIcon = plat::Sprites::Get("icon_play");
  context._iconImage = plat::Ref<plat::Image>(&iconImage);
  AddButtonFeedback(button);
  return context;
}

}  // namespace content
