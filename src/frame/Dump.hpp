#pragma once
// The game state written at exit (--dump). Subsystems add their fields through providers.
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Dump {
 public:
  using Provider = std::function<void(nlohmann::json& out)>;
  // Providers run in registration order; a later one may overwrite a field.
  static void AddProvider(std::string name, Provider provider);
  static void RemoveProvider(const std::string& name);
  static nlohmann::json Collect();
  static bool WriteFile(const std::string& path);
};
