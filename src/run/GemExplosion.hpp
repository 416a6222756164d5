#pragma once
// The gem fountain: when gems arrive while no run is live (before the first move, on the continue,
// end and pause screens), gems burst out over the screen and fly to the gem counter, with "+n" and
// particles. A touch, or 2.8 s, ends it.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Routine.h"

class CountedObject;
class Currency;
class GameManager;
class UIAnimationController;
namespace plat {
class FieldReader;
class ParticleSystem;
class RectTransform;
class Text;
}  // namespace plat

class GemExplosion : public plat::Component {
 public:
  static constexpr int kMaxGems = 50;
  static constexpr float kDismissableAfter = 0.3f;
  static constexpr float kShownFor = 2.5f;

  Currency* gems = nullptr;
  int _lastAmount = 0;
  int _changeDifference = 0;      // gains up to this many gems pass quietly
  plat::TemplateRef gemTemplate;  // an ExplosionGem
  plat::Ref<plat::RectTransform> _endRect;
  plat::Ref<plat::ParticleSystem> _particles;
  plat::Ref<plat::Text> _amountGiven;
  plat::Ref<UIAnimationController> _animationController;
  plat::Ref<GameManager> _gameManager;  // the scene's when not set
  bool _enabled = true;

  // gems {"asset"}; _changeDifference; gemTemplate (a template name); _endRect, _particles,
  // _amountGiven, _animationController, _gameManager {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  // How many gems fly for a gain of `gained`, and how hard they are thrown.
  static int GemCount(int gained);
  static float Force(int count);

  void OnCreate() override;
  void OnDestroy() override;

  void Begin() { _enabled = true; }
  void Stop() { _enabled = false; }
  void GemChange(CountedObject& currency);
  // Ends the fountain: the routine stops (flying gems fly on), the "+n" hides.
  void Dismiss();
  bool IsPlaying() const { return plat::IsRunning(_routine); }

 private:
  plat::Task Fountain(int gained);
  void ListenToFingers(bool on);
  plat::RoutineHandle _routine;
};
