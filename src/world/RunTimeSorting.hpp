#pragma once
// The row draw order of NotRuntimeSorting, recomputed every frame for things that move between rows.
// It runs with the late steps, after animation, so it follows where the object ends up that frame.
#include "world/NotRuntimeSorting.hpp"

class RunTimeSorting : public NotRuntimeSorting {
 public:
  void OnLateUpdate() override { UpdateSorting(); }
};
