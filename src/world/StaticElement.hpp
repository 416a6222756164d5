#pragma once
// A fixed element with a tile-map sprite (walls and door cells): its replaceable sprite, and the wall
// face (WallSide) it may carry, which fades with it.
#include <vector>

#include "snake/HitableElement.hpp"
#include "world/IHaveReplaceableSprite.hpp"

class StaticElement : public HitableElement, public IHaveReplaceableSprite {
 public:
  plat::Ref<plat::Component> wallSide;                 // its WallSide, or none
  plat::Ref<plat::SpriteRenderer> _replaceableSprite;  // the renderer the tile map sets

  void SetSprite(plat::SpritePtr sprite) override;
  void FadeIn() override;
  void FadeOut() override;

  bool HasWallSide() const { return static_cast<bool>(wallSide); }
  // Keeps it and moves its node under this element (world pose kept).
  void AttachWallSide(plat::Component* side);
  // Forgets it; its node stays where it is.
  void RemoveWallSide() { wallSide.Reset(); }
  plat::Component* GetWallSide() const { return wallSide.get(); }

  // wallSide {"ref"}, _replaceableSprite {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;

 protected:
  // The renderers of the wall face that fade with the element: its shadows, the renderers below the
  // face's own object (the face itself stays, as the wall face is part of the room's outline).
  virtual std::vector<plat::SpriteRenderer*> GetWallSideRenderers() const;
};
