#pragma once
// Something with a stable id: its store key or the name other records find it by.
#include <string>

class IHaveUniqueId {
 public:
  virtual ~IHaveUniqueId() = default;
  virtual std::string GetId() const = 0;
};
