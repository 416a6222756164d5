#pragma once
// A counted object kept under the stats' key family ("s_" + saveId): score, deaths, games played.
#include "economy/CountedObject.hpp"

class Stat : public CountedObject {
 public:
  static constexpr const char* STAT_PREFIX = "s_";

  void Setup() override;
  std::string GetId() const override;
  void Reset();

 protected:
  Stat() = default;

 private:
  void WriteAmount(CountedObject& changed);
};
