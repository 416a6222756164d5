#pragma once
// A pylon room: its doorways open at its start step; the pylon itself runs from there.
#include "world/LevelSegment.hpp"

class PylonSegment : public LevelSegment {
 public:
  void OnStart() override;
};
