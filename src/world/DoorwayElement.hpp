#pragma once
// One door cell. Closed, it kills the snake like a wall; open, the head passing it is reported to its
// doorway. Its sliding parts and its ledge's sparkle show which it is.
#include <memory>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Engine.h"
#include "snake/IReviveElement.hpp"
#include "world/DoorPart.hpp"
#include "world/Ledge.hpp"
#include "world/StaticElement.hpp"

class Doorway;
class SnakeMover;

class DoorwayElement : public StaticElement, public IReviveElement {
 public:
  // Door part i moves this much later than part i - 1.
  static constexpr float kPartStagger = 0.1f;

  plat::Event<SnakeMover*, DoorwayElement*> OnSnakeCollideStart, OnSnakeCollideStop;
  plat::Event<bool> OnOpen;  // with the element's `visible` flag

  plat::Ref<Ledge> ledge;
  std::vector<plat::Ref<DoorPart>> doorParts;
  std::weak_ptr<Doorway> doorway;
  plat::TemplateRef openBurst;  // the puff of dust where the door slides away, or none

  void CharacterHit(SnakeMover& snake) override;
  void OnContactEnd(const plat::Contact& contact) override;

  // Opens the cell; an animated opening of a visible cell shows its burst: whether it did.
  bool Open(bool instant);
  void Close(bool instant);
  bool IsOpen() const { return _open; }
  void UpdateDoorVisuals(bool instant);

  void StopParticles();
  void RemoveLedge();

  void FadeIn() override;
  void FadeOut() override;

  RevivePosition GetRevivePosition() const override;

  // StaticElement's fields, ledge {"ref"}, doorParts [{"ref"}...], openBurst (template name).
  void ReadFields(const plat::FieldReader& r) override;

 private:
  std::vector<plat::SpriteRenderer*> PartRenderers();
  plat::SpriteRenderer* LedgeRenderer() const;

  // The burst's own time, after which its copy is removed.
  static constexpr float kBurstSeconds = 1.0f;

  bool _open = false;
};
