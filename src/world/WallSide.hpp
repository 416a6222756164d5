#pragma once
// The visible front face of a wall, with the soft shadows it throws onto the floor beside it. The
// room builder says which shadows a face gets ("", "L", "R" or "LR").
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class Object;
}  // namespace plat

class WallSide : public plat::Component {
 public:
  static constexpr float kShadowOffset = 0.31f;

  plat::SpritePtr shadowSprite;
  std::string shadows;  // the shadows made when created: 'L' and/or 'R'

  // A child showing shadowSprite one draw order above the face; its renderer joins _spriteRenderers.
  plat::Object* CreateShadow();
  // "LeftShadow" at (0.31, 0, 0), mirrored; "RightShadow" at (-0.31, 0, 0).
  plat::Object* CreateLeftShadow();
  plat::Object* CreateRightShadow();
  // The shadow renderers (the face's own renderer is not among them).
  std::vector<plat::SpriteRenderer*> GetSpriteRenderers() const;
  // Makes the face throw exactly these shadows ('L' and/or 'R'), as if built with them: missing ones
  // are made, unwanted ones removed (a wall beside the face appeared or went).
  void SetShadows(std::string_view which);

  void OnCreate() override;
  // After the face's own draw order is set from its row (NotRuntimeSorting starts at priority 0).
  int StartPriority() const override { return 1; }
  void OnStart() override;

  // shadowSprite {"asset"}, shadows.
  void ReadFields(const plat::FieldReader& r);

 private:
  plat::SpriteRenderer* OwnRenderer() const;
  void SyncShadowOrder(plat::SpriteRenderer& shadow) const;

  std::vector<plat::Ref<plat::SpriteRenderer>> _spriteRenderers;
};
