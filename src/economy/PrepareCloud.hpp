#pragma once
// Sits in the first scene and moves the cloud-capable counted objects into the cloud-synced store
// before anything reads them. (Skin parts join when the skin collections arrive.)
#include <utility>
#include <vector>

#include "platform/scene/Component.h"

class CountedObject;

class PrepareCloud : public plat::Component {
 public:
  std::vector<CountedObject*> countedObjects;

  PrepareCloud() = default;
  // The list is read in the creation step, so it is given here when the object is already active.
  explicit PrepareCloud(std::vector<CountedObject*> objects) : countedObjects(std::move(objects)) {}

  void OnCreate() override;
};
