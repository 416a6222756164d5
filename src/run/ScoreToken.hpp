#pragma once
// A token collected for show: it sounds and sparkles like any pickup and awards nothing.
#include "platform/core/Event.h"
#include "run/CollectibleObject.hpp"

class ScoreToken : public CollectibleObject {
 public:
  plat::Event<ScoreToken*> OnCollected;

 protected:
  void CollectReward() override { OnCollected.Raise(this); }
};
