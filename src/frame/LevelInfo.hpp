#pragma once
#include <string>

// A scene reference by name.
struct LevelInfo {
  std::string name = "none";
  bool IsValidLevel() const { return !name.empty() && name != "none"; }
};
