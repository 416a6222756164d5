/*
 * Builds a wall face's shadows as child objects and keeps them matched to a set of letters.
 * Creation makes the shadows named in the field, and SetShadows later adds or removes only what
 * differs. Left and right are told apart by object name, so the names given here must stay in step
 * with the check in SetShadows. Draw order is copied from the face's own renderer when a shadow is
 * made and again on start.
 */
#include "world/WallSide.hpp"

#include "platform/scene/Assets.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/scene/Transform.h"

plat::Object* WallSide::CreateShadow() {
  plat::ObjectRef shadow = plat::CreateObject("Shadow", &object());
  auto& renderer = shadow->AddComponent<plat::SpriteRenderer>(shadowSprite);
  SyncShadowOrder(renderer);
  _spriteRenderers.emplace_back(&renderer);
  return shadow.get();
}

plat::Object* WallSide::CreateLeftShadow() {
  plat::Object* shadow = CreateShadow();
  shadow->SetName("LeftShadow");
  shadow->transform().SetLocalPosition({kShadowOffset, 0, 0});
  // The negative x scale mirrors the sprite, so one image serves both sides.
  shadow->transform().SetLocalScale({-1, 1, 0});
  return shadow;
}

plat::Object* WallSide::CreateRightShadow() {
  plat::Object* shadow = CreateShadow();
  shadow->SetName("RightShadow");
  shadow->transform().SetLocalPosition({-kShadowOffset, 0, 0});
  return shadow;
}

std::vector<plat::SpriteRenderer*> WallSide::GetSpriteRenderers() const {
  std::vector<plat::SpriteRenderer*> out;
  // References whose renderer no longer exists are skipped, so callers get no null pointers.
  for (const auto& r : _spriteRenderers)
    if (plat::SpriteRenderer* renderer = r.get()) out.push_back(renderer);
  return out;
}

void WallSide::SetShadows(std::string_view which) {
  const bool left = which.find('L') != std::string_view::npos;
  const bool right = which.find('R') != std::string_view::npos;
  bool hasLeft = false, hasRight = false;
  // Going from "LR" to "R" disables, destroys and drops the left shadow, keeps the right one and
  // creates nothing.
  std::erase_if(_spriteRenderers, [&](const plat::Ref<plat::SpriteRenderer>& r) {
    plat::SpriteRenderer* shadow = r.get();
    if (!shadow) return true;
    const bool isLeft = shadow->object().name() == "LeftShadow";
    // A shadow not named "LeftShadow" counts as a right one.
    const bool wanted = isLeft ? left : right;
    if (!wanted) {
      shadow->SetEnabled(false);  // gone from this frame's picture already
      plat::Destroy(&shadow->object());
      // Returning true drops the reference at once, so GetSpriteRenderers no longer lists the
      // shadow.
      return true;
    }
    (isLeft ? hasLeft : hasRight) = true;
    return false;
  });
  if (left && !hasLeft) CreateLeftShadow();
  if (right && !hasRight) CreateRightShadow();
  // Stored in a fixed form: "RL" becomes "LR" and other letters are dropped.
  shadows = std::string(left ? "L" : "") + (right ? "R" : "");
}

void WallSide::OnCreate() {
  if (shadows.find('L') != std::string::npos) CreateLeftShadow();
  if (shadows.find('R') != std::string::npos) CreateRightShadow();
}

void WallSide::OnStart() {
  // The face's order may have changed since the shadows were created, so it is copied again.
  for (plat::SpriteRenderer* r : GetSpriteRenderers()) SyncShadowOrder(*r);
}

plat::SpriteRenderer* WallSide::OwnRenderer() const { return object().GetComponent<plat::SpriteRenderer>(); }

void WallSide::SyncShadowOrder(plat::SpriteRenderer& shadow) const {
  // Without a renderer on the face there is no order to follow, and the shadow keeps its own.
  if (const plat::SpriteRenderer* own = OwnRenderer()) {
    shadow.SetSortingLayer(own->sortingLayer());
    shadow.SetSortingOrder(own->sortingOrder() + 1);
  }
}

void WallSide::ReadFields(const plat::FieldReader& r) {
  plat::ReadSprite(r, "shadowSprite", shadowSprite);
  r.Read("shadows", shadows);
}
