#pragma once
// Something the player can collect once (a skin part, a tip seen on the end screen).
class ICollectable {
 public:
  virtual ~ICollectable() = default;
  // Marks it collected; whether it now reads as collected.
  virtual bool Collect() = 0;
  virtual bool IsCollected() = 0;
};
