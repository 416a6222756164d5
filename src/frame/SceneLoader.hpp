#pragma once
// Loads a scene by name, at once or across frames, when created, when its scene starts or on Run().
#include <map>
#include <string>

#include "frame/LevelInfo.hpp"
#include "platform/core/Event.h"
#include "platform/scene/Component.h"
#include "platform/scene/Routine.h"
#include "platform/scene/Scene.h"

class SceneLoader : public plat::Component {
 public:
  enum class Method { Normal = 0, Async = 1 };
  enum class Function { OnCreated = 0, OnSceneStart = 1, None = 2 };
  using SceneLoaderEvent = plat::Event<>;

  // Listeners of a single-mode async load must live on persistent objects: the loader's own scene
  // is gone by the time the load is done.
  SceneLoaderEvent onSceneLoaded;
  LevelInfo _level;
  plat::LoadMode _mode = plat::LoadMode::Single;
  Method _method = Method::Normal;
  Function _function = Function::OnCreated;
  bool _onlyAllowOnce = false;
  float _delay = 0;

  void OnCreate() override;
  void OnStart() override;

  void Run();
  void Load();
  void SetMethod(Method method) { _method = method; }
  void TransitionDone();
  void LoadNormal();
  void DoneLoading() { onSceneLoaded.Raise(); }
  bool HasLoadedScene() const;
  const LevelInfo& GetLevelInfo() const { return _level; }
  static bool IsSceneLoad(const std::string& otherSceneName);

 private:
  plat::Task LoadAsync(std::string name, plat::LoadMode mode);
  static std::map<std::string, bool>& _loadedSceneNames();
};
