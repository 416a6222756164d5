#pragma once
// A button's sounds: the yes sound on an allowed click, the no sound on a denied one. Each is made once
// from its template (or the interface settings' default) as a child of the button and reused.
#include "platform/scene/Engine.h"
#include "presentation/ButtonSound.hpp"
#include "ui/ButtonComponent.hpp"

class ButtonSounds : public ButtonComponent {
 public:
  plat::TemplateRef _yesSoundTemplate;  // none: the interface settings' defaultYesSound
  plat::TemplateRef _noSoundTemplate;   // none: the interface settings' defaultNoSound
  plat::Ref<ButtonSound> _yesSound;
  plat::Ref<ButtonSound> _noSound;

  void ClickAllowed() override;
  void ClickDenied() override;
  // Authored fields. "_yesSoundTemplate", "_noSoundTemplate": template names.
  void ReadFields(const plat::FieldReader& r) override;

 private:
  ButtonSound* Made(plat::Ref<ButtonSound>& made, const plat::TemplateRef& own, const std::string& fallback);
};
