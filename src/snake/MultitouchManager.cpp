/*
 * Picks the pointer source from _mode during initialisation and steps it each frame; changing
 * _mode later has no effect until InitManager runs again.
 */
#include "snake/MultitouchManager.hpp"

#include "snake/MultitouchResolverMouseButton.hpp"
#include "snake/MultitouchResolverTouch.hpp"

void MultitouchManager::InitManager() {
  ManagerInstance::InitManager();
  switch (_mode) {
    case Mode::Touch:
      _resolver = std::make_unique<MultitouchResolverTouch>();
      break;
    case Mode::MouseButton:
      _resolver = std::make_unique<MultitouchResolverMouseButton>();
      break;
    default:
      _resolver.reset();
      break;
  }
}

void MultitouchManager::OnUpdate() {
  if (_resolver) _resolver->Update();
}
