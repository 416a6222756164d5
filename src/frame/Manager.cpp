/*
 * Shared start-up and logging for managers. EnsureInitialized guards the virtual InitManager with
 * two flags, one for a finished run and one for a run in progress.
 */
#include "frame/Manager.hpp"

#include <cctype>

#include "platform/core/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"

void Manager::OnCreate() {
  if (dontDestroy) plat::KeepAcrossScenes(&object());
}

void Manager::InitManager() {
  // This is the only place the flag is set, so an override has to call this base version;
  // otherwise EnsureInitialized would run it again.
  _isManagerInitialized = true;
  if (testMode) TestMode();
}

void Manager::EnsureInitialized() {
  if (_isManagerInitialized || _initialising) return;
  _initialising = true;
  InitManager();
  _initialising = false;
}

std::string Manager::GetSavePrefix() const {
  std::string name = GetManagerName();
  // The cast to unsigned char is needed because tolower is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name + "_";
}

std::string Manager::Banner(const std::string& managerName, const std::string& message, bool error) {
  const std::string title = error ? "\n\n********************* Manager error *********************\n["
                                  : "\n\n********************* Manager warning *********************\n[";
  return title + managerName + "]\n" + message + "\n*********************************************************\n";
}

void Manager::Log(const std::string& value) {
  // Listeners get the message whatever `logging` says; that setting only gates the console line,
  // and warnings and errors ignore it.
  OnVerbose.Raise(value, LOG_TYPE::INFO);
  if (logging == Logging::Console) plat::Log::Info("[" + GetManagerName() + "] " + value);
}

void Manager::LogWarning(const std::string& value) {
  plat::Log::Warning(Banner(GetManagerName(), value, false));
  OnVerbose.Raise(value, LOG_TYPE::WARNING);
}

void Manager::LogError(const std::string& value) {
  plat::Log::Error(Banner(GetManagerName(), value, true));
  OnVerbose.Raise(value, LOG_TYPE::ERROR);
}
