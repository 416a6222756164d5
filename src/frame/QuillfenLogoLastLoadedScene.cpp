/*
 * Stores the active scene's name in the preferences at every scene-loaded event while its object
 * lives. OnCreate makes the object persistent and subscribes; OnDestroy unsubscribes with the same
 * object and method pair.
 */
#include "frame/QuillfenLogoLastLoadedScene.hpp"

#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"

void QuillfenLogoLastLoadedScene::OnCreate() {
  plat::KeepAcrossScenes(&object());
  plat::Engine::Current().OnSceneLoaded().Subscribe(this, &QuillfenLogoLastLoadedScene::OnSceneLoaded);
}

void QuillfenLogoLastLoadedScene::OnDestroy() {
  plat::Engine::Current().OnSceneLoaded().Unsubscribe(this, &QuillfenLogoLastLoadedScene::OnSceneLoaded);
}

void QuillfenLogoLastLoadedScene::OnSceneLoaded(plat::SceneInfo, plat::LoadMode) {
  // The name is the active scene's, not the event argument's, so an additive load stores whichever
  // scene is active at that moment.
  plat::PlayerPrefs::SetString(kKey, plat::Engine::Current().ActiveScene().name);
}

std::string QuillfenLogoLastLoadedScene::GetLastLoadedScene() { return plat::PlayerPrefs::GetString(kKey, ""); }
