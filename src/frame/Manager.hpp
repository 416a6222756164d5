#pragma once
// Base of every long-lived service of the game. Managers log through Log/LogWarning/LogError, which
// also raise OnVerbose so a debug console can show what a manager says.
#include <string>

#include "frame/IManagerInitializer.hpp"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"

class Manager : public plat::Component, public IManagerInitializer {
 public:
  enum class LOG_TYPE { INFO = 0, WARNING = 1, ERROR = 2 };
  enum class Logging { None = 0, Console = 1 };
  using ManagerLogEvent = plat::Event<std::string, LOG_TYPE>;

  ManagerLogEvent OnVerbose;
  Logging logging = Logging::None;
  bool testMode = false;
  bool dontDestroy = true;

  // Creation step: keeps the object across scene changes when dontDestroy is set.
  void OnCreate() override;
  void InitManager() override;
  virtual void TestMode() {}
  virtual std::string GetSavePrefix() const;

  bool IsManagerInitialized() const { return _isManagerInitialized; }
  std::string GetManagerName() const { return TypeName(); }
  void Log(const std::string& value);
  void LogWarning(const std::string& value);
  void LogError(const std::string& value);

  // The framed banner a warning or error is written as.
  static std::string Banner(const std::string& managerName, const std::string& message, bool error);

 protected:
  // Runs InitManager once; a nested call while it runs (a back end reading its manager) is a no-op.
  void EnsureInitialized();

 private:
  bool _isManagerInitialized = false;
  bool _initialising = false;
};
