#pragma once
// An open scene (or the persistent set): its root objects in order.
#include <memory>
#include <string>
#include <vector>

namespace plat {

class Object;

enum class LoadMode { Single = 0, Additive = 1 };

struct SceneInfo {
  std::string name;
  int handle = 0;  // unique per load; 0 = none
  bool operator==(const SceneInfo&) const = default;
};

class Scene {
 public:
  Scene(std::string name, int handle, bool persistent)
      : name_(std::move(name)), handle_(handle), persistent_(persistent) {}
  const std::string& name() const { return name_; }
  int handle() const { return handle_; }
  bool persistent() const { return persistent_; }
  SceneInfo info() const { return {name_, handle_}; }
  const std::vector<std::unique_ptr<Object>>& roots() const { return roots_; }

 private:
  friend class Object;
  friend class Engine;
  std::string name_;
  int handle_;
  bool persistent_;
  std::vector<std::unique_ptr<Object>> roots_;
};

}  // namespace plat
