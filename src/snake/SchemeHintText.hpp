#pragma once
// A text that tells how to start with the active control scheme ("Swipe to start", "Press an arrow
// key to start" ...): the term `termPrefix` + the scheme's id, kept up with every change of scheme.
// A scheme without a term of its own leaves the text as it was authored.
#include <string>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class Text;
}  // namespace plat

class SchemeHintText : public plat::Component {
 public:
  plat::Ref<plat::Text> _text;  // on this object when not set
  std::string termPrefix = "Title/Hint/";

  void OnCreate() override;
  void OnDestroy() override;
  void UpdateText();

  // "_text" {"ref"}; "termPrefix": the terms' common start.
  void ReadFields(const plat::FieldReader& r);
};
