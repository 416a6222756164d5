/*
 * Builds one JSON object from engine state, stored preferences and registered providers, and
 * writes it as indented text. Providers share one process-wide list and run last on that same
 * object, so they can also replace built-in fields.
 */
#include "frame/Dump.hpp"

#include "platform/core/Files.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"

namespace {
std::vector<std::pair<std::string, Dump::Provider>>& Providers() {
  // Constructed on first use, so a provider may register even during another source file's static
  // initialisation.
  static std::vector<std::pair<std::string, Dump::Provider>> providers;
  return providers;
}

nlohmann::json PrefsJson() {
  nlohmann::json prefs = nlohmann::json::object();
  for (const plat::PrefEntry& e : plat::PlayerPrefs::All()) {
    switch (e.type) {
      case plat::PrefType::Int:
        prefs[e.key] = e.i;
        break;
      case plat::PrefType::Float:
        prefs[e.key] = e.f;
        break;
      case plat::PrefType::String:
        prefs[e.key] = e.s;
        break;
    }
  }
  return prefs;
}
}  // namespace

void Dump::AddProvider(std::string name, Provider provider) {
  // Keeps one entry per name and moves a re-added one to the end: A, B, then A again runs as B, A.
  RemoveProvider(name);
  Providers().emplace_back(std::move(name), std::move(provider));
}

void Dump::RemoveProvider(const std::string& name) {
  std::erase_if(Providers(), [&](const auto& p) { return p.first == name; });
}

nlohmann::json Dump::Collect() {
  nlohmann::json out = nlohmann::json::object();
  // With no engine, the frame, time and scene fields are left out.
  if (plat::Engine::HasCurrent()) {
    plat::Engine& e = plat::Engine::Current();
    out["frame"] = e.time().frameCount;
    out["t"] = e.time().gameTime;
    nlohmann::json scenes = nlohmann::json::array();
    for (const auto& s : e.OpenScenes()) scenes.push_back(s.name);
    out["scenes"] = scenes;
    out["activeScene"] = e.ActiveScene().name;
  }
  out["prefs"] = PrefsJson();
  for (auto& [name, provider] : Providers()) provider(out);
  return out;
}

bool Dump::WriteFile(const std::string& path) { return plat::WriteFileAtomically(path, Collect().dump(2) + "\n"); }
