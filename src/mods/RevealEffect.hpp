#pragma once
// A burst that marks something appearing (a power-up on its platform): its particles play as it
// starts, and its object goes after `duration` seconds.
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
}  // namespace plat

class RevealEffect : public plat::Component {
 public:
  float duration = 1.0f;

  void OnStart() override;
  // duration.
  void ReadFields(const plat::FieldReader& r);
};
