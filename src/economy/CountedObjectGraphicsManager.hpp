#pragma once
// The icons and colours of the counted objects, found by the object's id.
#include <set>
#include <string>
#include <vector>

#include "frame/ManagerInstance.hpp"

class CountedObject;
class CountedObjectGraphics;

namespace plat {
class FieldReader;
}

class CountedObjectGraphicsManager : public ManagerInstance<CountedObjectGraphicsManager> {
 public:
  std::vector<CountedObjectGraphics*> _countedObjectGraphics;  // setting

  // _countedObjectGraphics [{"asset"}, ...].
  void ReadFields(const plat::FieldReader& r);

  bool DoesExist(const CountedObject* countedObject) const;
  // The first entry whose object has the same id, or none.
  CountedObjectGraphics* GetGraphicsFor(const CountedObject* countedObject) const;

  // GetGraphicsFor on the running manager, for displays that then go without the image: a missing
  // entry is reported once per id, not on every refresh.
  static CountedObjectGraphics* FindFor(const CountedObject* countedObject);

 private:
  std::set<std::string> _reportedMissing;
};
