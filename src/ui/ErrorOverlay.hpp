#pragma once
// An overlay with a message and one optional button. The message may come from a server, so it is
// shown as plain text (texts never interpret markup) and cut to a length the layout can hold.
#include <functional>
#include <string>

#include "platform/core/Handle.h"
#include "ui/Overlay.hpp"

class ButtonMethodCaller;
namespace plat {
class Text;
}

class ErrorOverlay : public Overlay {
 public:
  static constexpr std::size_t MAX_MESSAGE_CHARS = 400;

  plat::Ref<ButtonMethodCaller> _button;
  plat::Ref<plat::Text> _buttonText;
  plat::Ref<plat::Text> _messageText;

  // A button with no action of its own closes the overlay, until ShowError gives it one.
  void OnCreate() override;
  // Without a button text the button is hidden; otherwise it shows the text and `buttonAction`
  // becomes its one click action.
  void ShowError(const std::string& message, const std::string& buttonText, std::function<void()> buttonAction);
  void ReadFields(const plat::FieldReader& r) override;
};
