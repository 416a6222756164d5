#pragma once
// A power-up lying on a display's platform, floating above its shadow. The head running over it
// takes the power-up (the snake stalls two moves' worth of time while it does); a hidden one (sinking
// away, or not yet shown) ignores the head.
#include "platform/core/Handle.h"
#include "platform/render/SpriteRenderer.h"
#include "run/CollectibleObject.hpp"

class CharacterModData;

class CharacterModPickup : public CollectibleObject {
 public:
  static constexpr int kMoveSkips = 2;
  static constexpr float kHideTime = 0.7f;
  static constexpr float kHiddenY = -0.75f;
  static constexpr float kShownY = 0.3f;
  static constexpr float kShowTime = 0.4f;
  static constexpr float kFloatHeight = 0.08f;  // the bob's half height
  static constexpr float kFloatPeriod = 2.0f;

  plat::Ref<plat::SpriteRenderer> pickup, shadow;

  void SetData(CharacterModData* data);
  CharacterModData* GetData() const { return _data; }
  virtual void ApplyMod(SnakeMover& snake);
  void CharacterHit(SnakeMover& snake) override;

  void Hide() override { Hide(kHideTime); }
  void Hide(float hideTime);
  void SetAsHidden() { _hidden = true; }
  void Show() override;
  bool IsHidden() const { return _hidden; }
  bool IsFloating() const { return _floating; }

  // A pickup that is not hidden floats from the start.
  void OnStart() override;
  void OnUpdate() override;
  // CollectibleObject's fields, pickup, shadow {"ref"}.
  void ReadFields(const plat::FieldReader& r) override;

 private:
  void Track(const char* action) const;

  CharacterModData* _data = nullptr;
  bool _hidden = false;
  bool _floating = false;
  float _floatTime = 0;
};
