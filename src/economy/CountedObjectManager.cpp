/*
 * Keeps a list of objects already seen, compared by address. InitManager empties it first, so each
 * object counts as new again afterwards.
 */
#include "economy/CountedObjectManager.hpp"

#include <algorithm>

void CountedObjectManager::InitManager() {
  _currencyTypes.clear();
  ManagerInstance<CountedObjectManager>::InitManager();
}

bool CountedObjectManager::CheckIfInited(CountedObject* currency) {
  if (std::find(_currencyTypes.begin(), _currencyTypes.end(), currency) != _currencyTypes.end()) return true;
  _currencyTypes.push_back(currency);
  return false;
}
