#pragma once
// Clouds drifting over a room: each puff moves sideways at its own pace and comes back in on the
// other side of the room. Show fades them in, Hide fades them out and then hides them; starting one
// stops the other.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"

namespace plat {
class FieldReader;
class SpriteRenderer;
}  // namespace plat

class Clouds : public plat::Component {
 public:
  std::vector<plat::Ref<plat::SpriteRenderer>> _puffs;
  float _width = 13;    // the drift wraps within this width, centred on the clouds' object
  float _speed = 0.4f;  // world units a second of the first puff; the others a little faster
  float _alpha = 0.8f;  // the puffs' alpha when shown
  float _fadeSeconds = 1;

  void OnStart() override;
  void OnUpdate() override;

  void Show();
  void Hide();
  bool IsShown() const { return _shown; }
  float Alpha() const { return _fade; }

  // "_puffs" (sprite renderers), "_width", "_speed", "_alpha", "_fadeSeconds".
  void ReadFields(const plat::FieldReader& r);

 private:
  plat::Task FadeRoutine(float to);
  void SetFade(float fade);

  plat::RoutineHandle _routine;
  float _fade = 0;
  bool _shown = false;
};
