#pragma once
// Base of every control scheme. A scheme moves nothing itself: it turns one kind of raw input into
// InputEvent values on OnSwipe, and whoever listens (the snake mover) decides what they mean.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "frame/Grid.hpp"
#include "platform/core/Event.h"
#include "platform/core/Math.h"
#include "platform/render/Sprite.h"
#include "platform/scene/Component.h"

struct InputEvent;

class GenericControlScheme : public plat::Component {
 public:
  using Direction = ::Direction;  // the grid's one direction type
  // MOVE: a direction was recognised while the gesture goes on (or a key was pressed).
  // MOVE_END: the gesture ended; carries its last direction.
  enum class InputType : std::int32_t { MOVE = 0, MOVE_END = 1 };
  enum class SupportedSystems : std::int32_t { Desktop = 0, Mobile = 1 };

  GenericControlScheme();
  ~GenericControlScheme() override;

  plat::SpritePtr _icon;  // shown on the settings button for this scheme
  plat::Event<InputEvent> OnSwipe;
  std::string id = "ControlsId";  // stored as the player's choice, and the stem of its localization terms
  // Whether the last finished gesture kept one direction throughout; schemes without gestures leave it true.
  bool wasAllSameDirection = true;
  std::vector<SupportedSystems> supportedSystems;

  // Set by whoever owns the modal interface states (content: overlays, the state controller). While
  // it answers true, no scheme steers: keys, swipes and on-screen buttons all stop at DispatchEvent,
  // so nothing steers the snake behind a dialog. Unset: never blocked.
  static inline std::function<bool()> inputBlocked;
  static bool IsInputBlocked() { return inputBlocked && inputBlocked(); }

  // Raises OnSwipe, unless input is blocked.
  void DispatchEvent(Direction direction, InputType dragType);
  plat::SpritePtr GetIcon() const { return _icon; }
  bool WasAllSameDirection() const { return wasAllSameDirection; }

  // One grid cell per step, y up; NONE (or anything unknown) gives no motion.
  static plat::Vec2 GetDirectionVector(Direction direction);
  // Exactly the opposite pairs; NONE is nobody's opposite.
  static bool IsCounterDirection(const InputEvent& event1, const InputEvent& event2);
  // Compares directions only; the input type never takes part.
  static bool IsSameDirection(const InputEvent& event1, const InputEvent& event2);
  static Direction ReverseInput(Direction direction);
};

// InputEvent needs the nested enums above, and every user of OnSwipe needs InputEvent whole.
#include "snake/InputEvent.hpp"
