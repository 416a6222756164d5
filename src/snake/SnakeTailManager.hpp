#pragma once
// The snake's body: links are added one per move, from the end, as the length budget allows; every
// frame of a move they follow the head's history of cells. At death they crash apart, at a revive
// they rise, fade and are removed, and the tail regrows from nothing.
#include <functional>
#include <string>
#include <vector>

#include "frame/StaticInstance.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Engine.h"
#include "snake/ISnakeTail.hpp"

class SnakeMover;
class SnakeTailLink;

class SnakeTailManager : public StaticInstance<SnakeTailManager>, public ISnakeTail {
 public:
  static constexpr float kCrashRipple = 0.02f;  // seconds per link, head to tail end

  plat::Event<SnakeTailLink*> OnNewTailSegment;

  // Settings; missing references are looked up in the scene.
  plat::Ref<SnakeMover> _snake;
  plat::Ref<plat::Component> _characterModManager;  // an ITailModAssigner, may be absent
  plat::TemplateRef linkTemplate;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;
  // Late, so it sees where this frame's move and any crash jolt put the links: lays each link's joint
  // towards the piece ahead of it.
  void OnLateUpdate() override;

  // Listeners of the mover's events.
  void OnNewMoveStarted();
  void OnMoveUpdate();

  void CheckGrowth();
  void GrowByOne();
  void AddTailSegment(int index);
  std::vector<SnakeTailLink*> GetTailSegments() const;
  // The first link from the head without a power-up riding on it, or none.
  SnakeTailLink* GetTailSegmentWithoutMod() const;
  void SetGrowRate(float value) { _growRate = value; }
  float GetGrowRate() const { return _growRate; }
  int GetCheckedGrowthIndex() const { return _checkedGrowthIndex; }
  plat::Object* GetTailContainer() const { return _tailContainer.get(); }

  // ISnakeTail.
  int GetLinkCount() const override { return static_cast<int>(_tailSegments.size()); }
  void DoDeathCrash() override;
  void PlayReviveAnimation() override;
  void AfterReviveAnimationDone(plat::Vec3 newPos) override;

 private:
  void Subscribe();
  void Unsubscribe(SnakeMover* snake);
  plat::Object& TailContainer();
  int Length() const;

  std::vector<plat::Ref<SnakeTailLink>> _tailSegments;  // index 0 next to the head
  plat::ObjectRef _tailContainer;
  plat::Ref<SnakeMover> _subscribedTo;
  int _checkedGrowthIndex = 0;
  float _growRate = 1;
  bool _warnedNoTemplate = false;
};
