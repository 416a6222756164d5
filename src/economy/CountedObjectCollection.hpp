#pragma once
// A group of currencies (reward bundles draw from one).
#include <string_view>
#include <vector>

#include "economy/Currency.hpp"
#include "platform/scene/Assets.h"

class CountedObjectCollection : public plat::DataAsset {
 public:
  virtual std::vector<Currency*> GetCollectionArray() = 0;
  // The first member whose GetId() is `id`; none (with an error line) when no member has it.
  Currency* GetCountedObjectById(std::string_view id);

  template <class T>
  std::vector<T*> GetAsType() {
    std::vector<T*> out;
    for (Currency* c : GetCollectionArray())
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
    return out;
  }
  template <class T>
  std::vector<T*> GetAsTypeList() {
    return GetAsType<T>();
  }
};
