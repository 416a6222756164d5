#pragma once
// What a built room carries next to its segment: the room data it was built from, the node its
// elements sit under and the list of every element in build order (the parse order of the room's
// variant). The room's registries are filled from that list on its first visit.
#include <map>
#include <string>
#include <vector>

#include "frame/Grid.hpp"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "snake/LevelElement.hpp"

namespace plat {
class FieldReader;
}
class RoomData;
class SurroundingTileData;
class TileType;

class RoomGenerator : public plat::Component {
 public:
  RoomData* roomData = nullptr;
  plat::ObjectRef roomContainer;

  // Every element of the room in build order (elements destroyed since read as empty handles).
  const std::vector<plat::Ref<LevelElement>>& GetLevelElements() const { return _levelElements; }
  void AddLevelElement(LevelElement& element) { _levelElements.emplace_back(&element); }
  // Reverses the element list in place, then keys every element by its cell ("x,y").
  void CreatePositionsDict();
  // The element keyed at a cell by CreatePositionsDict, or none.
  LevelElement* GetPositionElement(int x, int y) const;

  // roomData {"asset"}, roomContainer {"ref"}, _levelElements [{"ref"}...]. Elements left out of the
  // copy (their class is not registered yet) are not listed.
  void ReadFields(const plat::FieldReader& r);

  // Making one cell's element during play (a doorway turned into wall): a copy of the type's template
  // at the cell under `container`, with its cell, the room size and, when the type has a tile map, the
  // sprite for `around`; plus a draw-order component when `addDrawOrder`. The caller registers it.
  // None (logged) when the template is missing or builds no level element.
  static LevelElement* CreateElement(const TileType& type, int x, int y, const SurroundingTileData& around,
                                     plat::Object& container, plat::Vec2 levelSize, bool addDrawOrder);

 private:
  std::map<Cell, plat::Ref<LevelElement>> _positionsDict;
  std::vector<plat::Ref<LevelElement>> _levelElements;
};
