#pragma once
// The power-ups' scene objects and toasts: the manager that keeps the run's power-ups and the
// designers' key that places a display, and the toast kinds the toast manager shows for them.
#include <vector>

#include "ui/ToastManager.hpp"

namespace plat {
class Object;
}  // namespace plat

namespace content {

// The power-up toasts (template files), by the class on their roots.
std::vector<ToastManager::ToastTemplate> ModToasts();

// The run's power-up manager and the development key, on `root`.
void AddCharacterMods(plat::Object& root);

}  // namespace content
