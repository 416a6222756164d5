/*
 * Looks a member up by scanning in collection order, skipping null entries. GetCollectionArray
 * returns by value, so each lookup works on its own list.
 */
#include "economy/CountedObjectCollection.hpp"

#include <string>

#include "platform/core/Log.h"

Currency* CountedObjectCollection::GetCountedObjectById(std::string_view id) {
  for (Currency* c : GetCollectionArray())
    if (c && c->GetId() == id) return c;
  plat::Log::Error("The collection " + assetName() + " has no counted object with the id " + std::string(id));
  return nullptr;
}
