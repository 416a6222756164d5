#pragma once
// Remembers which counted objects have been seen by the code that initialises them.
#include <vector>

#include "frame/ManagerInstance.hpp"

class CountedObject;

class CountedObjectManager : public ManagerInstance<CountedObjectManager> {
 public:
  void InitManager() override;
  // True when `currency` was already listed; otherwise lists it and returns false.
  bool CheckIfInited(CountedObject* currency);

 private:
  std::vector<CountedObject*> _currencyTypes;
};
