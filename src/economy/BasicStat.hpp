#pragma once
// A plain stat: deaths, games played, revives used, rooms entered, same-door exits.
#include "economy/Stat.hpp"

class BasicStat : public Stat {
 public:
  BasicStat() = default;
};
