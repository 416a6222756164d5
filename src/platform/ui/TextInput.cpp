/*
 * Keeps a line of text and mirrors it into a Text and a placeholder. SetText and Type both end in
 * Assign, which applies the limit, stores the text, calls Show and then raises the change event.
 * The focus itself is held by the current Ui; Focus and Blur ask it to change, and OnDisable gives
 * it up.
 */
#include "platform/ui/TextInput.h"

#include "platform/core/Utf8.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/Ui.h"

namespace plat {
namespace {

bool IsControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp < 0xA0); }

}  // namespace

void TextInput::SetText(std::string text) { Assign(std::move(text), true); }

void TextInput::SetTextWithoutNotify(std::string text) { Assign(std::move(text), false); }

void TextInput::Assign(std::string text, bool notify) {
  if (characterLimit_ > 0) {
    std::u32string points = Utf8::DecodeAll(text);
    if (points.size() > characterLimit_) {
      points.resize(characterLimit_);
      text = Utf8::Encode(points);
    }
  }
  // Compared after cutting, so with limit 3 and "abc" held, "abcd" raises nothing. Show still runs
  // and puts the text back if the component was changed elsewhere.
  if (text == text_) {
    Show();
    return;
  }
  text_ = std::move(text);
  Show();
  if (notify) onValueChanged_.Raise(text_);
}

Text* TextInput::textComponent() const { return textComponent_.get(); }

void TextInput::SetTextComponent(Text* t) {
  textComponent_ = Ref<Text>(t);
  Show();
}

Graphic* TextInput::placeholder() const { return placeholder_.get(); }

void TextInput::SetPlaceholder(Graphic* g) {
  placeholder_ = Ref<Graphic>(g);
  Show();
}

void TextInput::Show() {
  if (Text* t = textComponent_.get()) t->SetText(text_);
  if (Graphic* p = placeholder_.get()) p->SetEnabled(text_.empty());
}

bool TextInput::isFocused() const {
  const Ui* ui = Ui::Current();
  return ui && ui->focusedInput() == this;
}

void TextInput::Focus() {
  if (!isActiveAndEnabled()) return;
  if (Ui* ui = Ui::Current()) ui->SetFocus(this);
}

// Leaves another field's focus alone.
void TextInput::Blur() {
  if (Ui* ui = Ui::Current(); ui && ui->focusedInput() == this) ui->SetFocus(nullptr);
}

void TextInput::OnPointerDown(const PointerEventData&) { Focus(); }

void TextInput::OnEnable() { Show(); }

void TextInput::OnDisable() { Blur(); }

// The order matters: typed characters go in before Backspace removes one, and the text is assigned
// before Blur, so OnEndEdit gets the final text.
void TextInput::Type(const std::string& typed, bool backspace, bool submit) {
  std::u32string points = Utf8::DecodeAll(text_);
  for (char32_t cp : Utf8::DecodeAll(typed)) {
    if (IsControl(cp)) continue;  // a single line: newlines and tabs are not text
    if (characterLimit_ > 0 && points.size() >= characterLimit_) break;
    points.push_back(cp);
  }
  if (backspace && !points.empty()) points.pop_back();
  if (!typed.empty() || backspace) Assign(Utf8::Encode(points), true);
  if (submit) Blur();
}

}  // namespace plat
