/*
 * Keeps a map of camera refs for each engine and searches by name only when the map holds no live
 * entry.
 */
#include "ui/CameraUtils.hpp"

#include "platform/render/Camera.h"
#include "platform/scene/PerEngine.h"

std::map<std::string, plat::Ref<plat::Camera>, std::less<>>& CameraUtils::_cache() {
  static plat::PerEngine<std::map<std::string, plat::Ref<plat::Camera>, std::less<>>> cache;
  return cache.Get();
}

plat::Camera* CameraUtils::FindCameraByName(std::string_view name) {
  auto& cache = _cache();
  // The transparent std::less<> lets a string_view be looked up directly; a string is built only
  // to store a result.
  if (auto it = cache.find(name); it != cache.end())
    if (plat::Camera* live = it->second.get()) return live;
  plat::Camera* found = plat::Camera::FindByName(name);
  // Replaces a dead entry under the same name, so the map keeps one entry per name.
  cache[std::string(name)] = plat::Ref<plat::Camera>(found);
  return found;
}

plat::Camera* CameraUtils::GetCachedCamera(std::string_view name) {
  auto& cache = _cache();
  auto it = cache.find(name);
  return it == cache.end() ? nullptr : it->second.get();
}
