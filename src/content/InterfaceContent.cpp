#include "content/InterfaceContent.hpp"

#include <string>

#include "content/ModsContent.hpp"
#include "content/UiBuild.hpp"
#include "economy/Currency.hpp"
#include "frame/Dump.hpp"
#include "platform/core/Log.h"
#include "platform/loc/Loc.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "presentation/SoundManager.hpp"
#include "run/StateController.hpp"
#include "run/TopContextButton.hpp"
#include "snake/GenericControlScheme.hpp"
#include "ui/ButtonActions.hpp"
#include "ui/ErrorOverlay.hpp"
#include "ui/KeyboardFocus.hpp"
#include "ui/OverlayManager.hpp"
#include "ui/SettingsOverlay.hpp"
#include "ui/ToastManager.hpp"

namespace content {

namespace {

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
    ToastManager& toasts = root.AddComponent<ToastManager>();
    toasts.basicToast = plat::Engine::Current().LoadTemplate(kBasicToastTemplate);
    toasts._toasts = ModToasts();
  });

  Currency::OpenOverlaysThroughOverlayManager();
  // The keyboard moves a focus through the buttons on the run's full screens and in dialogs; on the
  // title and in a live run the arrows steer instead.
  static constexpr UIState kMenuStates =
      UIState::CONTINUE | UIState::END_GAME | UIState::PAUSED | UIState::OVERLAY | UIState::EGG | UIState::COLLECTION;
  KeyboardFocus::menuOpen = [] {
    if (OverlayManager::HasInstance() && OverlayManager::script()->HasVisibleOverlay()) return true;
    const StateController* states = StateController::script();
    return !states || Any(states->GetCurrentState() & kMenuStates);
  };
  Dump::AddProvider("focus", [](nlohmann::json& out) {
    if (KeyboardFocus* focus = plat::FindFirst<KeyboardFocus>()) out["focus"] = focus->Describe();
  });
  // No scheme steers the snake behind a dialog, nor while a full-screen state is up, the run is paused
  // or its continue and end screens are up (a key or swipe there would start or steer a run under it,
  // and the arrows move the focus there). The manager is only asked, never made, here.
  GenericControlScheme::inputBlocked = [] {
    if (OverlayManager::HasInstance() && OverlayManager::script()->HasVisibleOverlay()) return true;
    const StateController* states = StateController::script();
    return states && Any(states->GetCurrentState() & kMenuStates);
  };
}

TopContextButton& AddTopContextButton(plat::Object& uiRoot) {
  plat::Object& holder = Screen(uiRoot, kTopContextButtonTemplate, "TopContextCanvas");
  plat::Object* button = holder.FindChild("ButtonTopContext");
  if (TopContextButton* context = button ? button->GetComponent<TopContextButton>() : nullptr) return *context;
  // A broken file: a bare button keeps the run's wiring whole.
  plat::Log::Error("The template '" + std::string(kTopContextButtonTemplate) + "' holds no TopContextButton");
  return Child(holder, "ButtonTopContext").AddComponent<TopContextButton>();
}

}  // namespace content
