#pragma once
// A plain text toast that stays at least as long as its text takes to read.
#include <string>

#include "platform/core/Handle.h"
#include "ui/TimedToast.hpp"

namespace plat {
class RectTransform;
class Text;
}  // namespace plat

class BasicToast : public TimedToast {
 public:
  static constexpr float PUNCH = 0.2f;
  static constexpr float PUNCH_TIME = 0.2f;

  plat::Ref<plat::RectTransform> _container;
  plat::Ref<plat::Text> text;

  void SetText(const std::string& message);
  std::string GetText() const;

  // A restart punches the container (a running punch is completed first, so it never drifts).
  void ResetAnimation() override;
  void UpdateContent(OverlayToast& toast) override;
  void ReadFields(const plat::FieldReader& r) override;
};
