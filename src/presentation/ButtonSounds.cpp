/*
 * Answers a button's allowed and denied clicks by playing one of two sounds. Both paths go through
 * Made, which returns the sound its ref already holds or spawns one and stores it there, so only a
 * click that finds the ref empty spawns. When no sound can be made, the click stays silent.
 */
#include "presentation/ButtonSounds.hpp"

#include "platform/core/Log.h"
#include "platform/scene/Object.h"
#include "ui/UI.hpp"
#include "ui/UISettings.hpp"
#include "ui/UiFields.hpp"

ButtonSound* ButtonSounds::Made(plat::Ref<ButtonSound>& made, const plat::TemplateRef& own,
                                const std::string& fallback) {
  if (ButtonSound* sound = made.get()) return sound;
  plat::Engine& engine = plat::Engine::Current();
  const plat::TemplateRef source = own ? own : engine.LoadTemplate(fallback);
  if (!source) return nullptr;
  plat::ObjectRef o = engine.Spawn(source, {}, {}, &object());
  if (!o) return nullptr;
  ButtonSound* sound = o->GetComponent<ButtonSound>();
  // The spawned object is destroyed because the ref stays empty: each later click would otherwise
  // add another useless child.
  if (!sound) {
    plat::Log::Warning("The sound template \"" + source.name() + "\" holds no ButtonSound");
    plat::Destroy(o.get());
    return nullptr;
  }
  made = plat::Ref<ButtonSound>(sound);
  return sound;
}

void ButtonSounds::ClickAllowed() {
  if (ButtonSound* sound = Made(_yesSound, _yesSoundTemplate, UI::settings().defaultYesSound)) sound->Play();
}

void ButtonSounds::ClickDenied() {
  if (ButtonSound* sound = Made(_noSound, _noSoundTemplate, UI::settings().defaultNoSound)) sound->Play();
}

void ButtonSounds::ReadFields(const plat::FieldReader& r) {
  ButtonComponent::ReadFields(r);
  UiFields::ReadTemplate(r, "_yesSoundTemplate", _yesSoundTemplate);
  UiFields::ReadTemplate(r, "_noSoundTemplate", _noSoundTemplate);
}
