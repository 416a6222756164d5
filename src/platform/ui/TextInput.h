#pragma once
// An editable line of text. A press on it gives it the focus; a press anywhere else, Return, or
// deactivation takes the focus away. While focused it receives the text typed this frame (the
// snapshot's textInput, which on desktop is SDL's text input, IME commits included) and Backspace
// deletes the last character. It shows its text through `textComponent` and shows `placeholder` only
// while the text is empty.
#include <cstddef>
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerEvents.h"

namespace plat {

class Text;
class Graphic;

class TextInput : public Component, public IPointerDownHandler {
 public:
  const std::string& text() const { return text_; }
  // Raises OnValueChanged when the text changes.
  void SetText(std::string text);
  void SetTextWithoutNotify(std::string text);

  Text* textComponent() const;
  void SetTextComponent(Text* t);
  Graphic* placeholder() const;
  void SetPlaceholder(Graphic* g);

  // Characters (code points) kept at most; 0 is no limit.
  std::size_t characterLimit() const { return characterLimit_; }
  void SetCharacterLimit(std::size_t n) { characterLimit_ = n; }

  bool isFocused() const;
  void Focus();
  void Blur();

  Event<const std::string&>& OnValueChanged() { return onValueChanged_; }
  // Raised when the focus leaves, with the text at that moment.
  Event<const std::string&>& OnEndEdit() { return onEndEdit_; }

  void OnPointerDown(const PointerEventData& e) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class Ui;
  // Applies this frame's typing (the interface's pointer phase calls it on the focused field).
  void Type(const std::string& typed, bool backspace, bool submit);
  void Show();
  void Assign(std::string text, bool notify);

  std::string text_;
  Ref<Text> textComponent_;
  Ref<Graphic> placeholder_;
  std::size_t characterLimit_ = 0;
  Event<const std::string&> onValueChanged_;
  Event<const std::string&> onEndEdit_;
};

}  // namespace plat
