#pragma once
// A collection of collectable things shown in the game (the skins, the end screen's tips): its name,
// how many entries it has and how many are collected, and a random pick among them.
#include <string>

#include "economy/ICollectable.hpp"
#include "platform/scene/Assets.h"

class InGameCollection : public plat::DataAsset {
 public:
  // Virtual operations, in slot order.
  virtual std::string GetName() = 0;
  virtual int GetCollectionSize() = 0;
  virtual int GetCollectedAmount() = 0;
  // None when the collection has nothing to give.
  virtual ICollectable* GetRandomCollectable() = 0;

  bool IsCompleted() { return GetCollectionSize() == GetCollectedAmount(); }
  template <class T>
  T* GetRandomCollectable() {
    return dynamic_cast<T*>(GetRandomCollectable());
  }
};
