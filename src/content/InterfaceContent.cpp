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
#include "ui/ButtonActions.hpp"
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

constexpr plat::Color kButtonColor = plat::Color::FromBytes(0x45, 0x55, 0x7E);

void Toast(const char* term) {
  if (ToastManager* toasts = ToastManager::script()) toasts->ShowToast(plat::Loc::Translate(term));
}

// What the settings' switches call and start from (their template names these).
void RegisterSettingsActions() {
  ButtonActions::RegisterState("SoundOn", [] {
    SoundManager* sound = SoundManager::script();
    return !(sound && sound->IsMuted());
  });
  ButtonActions::RegisterState("MusicOn", [] {
    SoundManager* sound = SoundManager::script();
    return !(sound && sound->IsMusicMuted());
  });
  ButtonActions::Register("UnmuteSounds", [] {
    if (SoundManager* s = SoundManager::script()) s->UnmuteSounds(false);
  });
  ButtonActions::Register("MuteSounds", [] {
    if (SoundManager* s = SoundManager::script()) s->MuteSounds(false);
  });
  ButtonActions::Register("UnmuteMusic", [] {
    if (SoundManager* s = SoundManager::script()) s->UnmuteMusic(false);
  });
  ButtonActions::Register("MuteMusic", [] {
    if (SoundManager* s = SoundManager::script()) s->MuteMusic(false);
  });
  ButtonActions::Register("ToastSoundOn", [] { Toast("Toast/SoundOn"); });
  ButtonActions::Register("ToastSoundOff", [] { Toast("Toast/SoundOff"); });
  ButtonActions::Register("ToastMusicOn", [] { Toast("Toast/MusicOn"); });
  ButtonActions::Register("ToastMusicOff", [] { Toast("Toast/MusicOff"); });
}

}  // namespace

void RegisterInterfaceTemplates(plat::Engine& engine) {
  RegisterSwatchColours();
  RegisterSettingsActions();
  RegisterFileTemplate(engine, kSettingsOverlayTemplate, kSettingsOverlayFile);
  RegisterFileTemplate(engine, kErrorOverlayTemplate, kErrorOverlayFile);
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
