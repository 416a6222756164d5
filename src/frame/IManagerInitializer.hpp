#pragma once

// Something that is initialised once by its owner (managers and their platform back ends).
class IManagerInitializer {
 public:
  virtual ~IManagerInitializer() = default;
  virtual void InitManager() = 0;
};
