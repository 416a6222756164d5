#pragma once
// Owns the pointer layer's resolver and steps it once per frame, so every swipe listener reads the
// same fingers.
#include <memory>

#include "frame/ManagerInstance.hpp"
#include "snake/MultitouchResolver.hpp"

class MultitouchManager : public ManagerInstance<MultitouchManager> {
 public:
  enum class Mode : std::int32_t { Touch = 0, MouseButton = 1 };

  Mode _mode = Mode::MouseButton;

  void InitManager() override;
  void OnUpdate() override;
  MultitouchResolver* GetResolver() const { return _resolver.get(); }

 private:
  std::unique_ptr<MultitouchResolver> _resolver;
};
