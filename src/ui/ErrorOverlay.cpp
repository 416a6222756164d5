/*
 * Fills an overlay with a message and sets up its one button, whose click runs the callbacks in
 * the button's onClick list. OnCreate adds a closing action only if that list is empty.
 */
#include "ui/ErrorOverlay.hpp"

#include "platform/core/Utf8.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Text.h"
#include "ui/ButtonMethodCaller.hpp"

void ErrorOverlay::OnCreate() {
  Overlay::OnCreate();
  ButtonMethodCaller* button = _button.get();
  if (!button || !button->onClick.empty()) return;
  // The callback is stored in the button, so it holds a Ref that can be tested when the click
  // comes, rather than a bare this.
  const plat::Ref<ErrorOverlay> self(this);
  button->onClick.push_back([self] {
    if (ErrorOverlay* o = self.get()) o->Close();
  });
}

void ErrorOverlay::ShowError(const std::string& message, const std::string& buttonText,
                             std::function<void()> buttonAction) {
  if (plat::Text* label = _messageText.get()) {
    // Cleaned before the cut, so characters are counted on repaired text: 450 of them become the
    // first 400 plus the ellipsis.
    const std::string clean = plat::Utf8::Sanitize(message);
    std::string shown(plat::Utf8::FirstChars(clean, MAX_MESSAGE_CHARS));
    if (shown.size() < clean.size()) shown += "\xE2\x80\xA6";  // an ellipsis marks the cut
    label->SetText(shown);
  }
  ButtonMethodCaller* button = _button.get();
  if (!button) return;
  if (buttonText.empty()) {
    button->object().SetActive(false);
    return;
  }
  button->object().SetActive(true);
  if (plat::Text* label = _buttonText.get()) label->SetText(buttonText);
  // This also drops the closing action from OnCreate, so a buttonAction that should end the
  // overlay must close it itself.
  button->onClick.clear();
  if (buttonAction) button->onClick.push_back(std::move(buttonAction));
}

void ErrorOverlay::ReadFields(const plat::FieldReader& r) {
  Overlay::ReadFields(r);
  r.ReadRef("_button", _button);
  r.ReadRef("_buttonText", _buttonText);
  r.ReadRef("_messageText", _messageText);
}
