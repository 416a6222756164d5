/*
 * Starts cloud storage for the listed objects at creation, skipping empty entries.
 */
#include "economy/PrepareCloud.hpp"

#include "economy/CountedObject.hpp"

void PrepareCloud::OnCreate() {
  for (CountedObject* c : countedObjects)
    if (c) c->InitializeCloud();
}
