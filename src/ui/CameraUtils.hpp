#pragma once
// Cameras by object name, remembered: a cached camera is used while it lives; a destroyed one, or a
// remembered miss, leads to a new search (whose result, found or not, is remembered). Per engine.
#include <map>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"

namespace plat {
class Camera;
}

class CameraUtils {
 public:
  static plat::Camera* FindCameraByName(std::string_view name);
  static plat::Camera* GetCamera(std::string_view name) { return FindCameraByName(name); }
  // The cache only: none when nothing live is remembered.
  static plat::Camera* GetCachedCamera(std::string_view name);

 private:
  static std::map<std::string, plat::Ref<plat::Camera>, std::less<>>& _cache();
};
