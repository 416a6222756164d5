#pragma once
// Fingers straight from the platform's touch list (Touch mode).
#include "snake/MultitouchResolver.hpp"

class MultitouchResolverTouch : public MultitouchResolver {
 public:
  void Update() override;
};
