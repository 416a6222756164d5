/*
 * Restores a built room's element list from its fields, indexes it by cell for lookups, and spawns
 * single elements during play. The index is a snapshot: ReadFields and AddLevelElement change the
 * list alone, so lookups follow such a change only after CreatePositionsDict runs again.
 * CreateElement is static and touches neither list nor index.
 */
#include "world/RoomGenerator.hpp"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "world/IHaveReplaceableSprite.hpp"
#include "world/NotRuntimeSorting.hpp"
#include "world/RoomData.hpp"
#include "world/TileData.hpp"
#include "world/TileMap.hpp"
#include "world/TileType.hpp"

void RoomGenerator::CreatePositionsDict() {
  // A later write to a key replaces the earlier one, so walking the list backwards lets the
  // earliest built element win a shared cell: with A then B built at (2, 3), the map ends with A.
  // The list stays reversed afterwards, so another call flips the winner.
  std::reverse(_levelElements.begin(), _levelElements.end());
  _positionsDict.clear();
  for (const plat::Ref<LevelElement>& e : _levelElements)
    if (LevelElement* element = e.get()) _positionsDict[Cell{element->xPos, element->yPos}] = e;
}

LevelElement* RoomGenerator::GetPositionElement(int x, int y) const {
  auto it = _positionsDict.find(Cell{x, y});
  return it == _positionsDict.end() ? nullptr : it->second.get();
}

void RoomGenerator::ReadFields(const plat::FieldReader& r) {
  r.ReadAsset("roomData", roomData);
  r.ReadRef("roomContainer", roomContainer);
  std::vector<plat::Ref<LevelElement>> elements;
  r.ReadRefs("_levelElements", elements);
  std::erase_if(elements, [](const plat::Ref<LevelElement>& e) { return e.IsEmpty(); });
  _levelElements = std::move(elements);
}

LevelElement* RoomGenerator::CreateElement(const TileType& type, int x, int y, const SurroundingTileData& around,
                                           plat::Object& container, plat::Vec2 levelSize, bool addDrawOrder) {
  plat::Engine& engine = plat::Engine::Current();
  const plat::TemplateRef t = engine.LoadTemplate(type.template_);
  if (!t) {
    plat::Log::Error("No element template '" + type.template_ + "' for cell " + Cell{x, y}.Key());
    return nullptr;
  }
  const plat::Vec2 cell{static_cast<float>(x), static_cast<float>(y)};
  // The cell is a local position of the container: with the container at (10, 20), unrotated and
  // unscaled, cell (3, 2) lands at (13, 22). Depth is the container's own.
  const plat::Vec2 world = container.transform().TransformPoint(cell);
  plat::ObjectRef copy = engine.Spawn(t, {world.x, world.y, container.transform().position().z}, {0, 0, 0}, &container);
  LevelElement* element = copy ? copy->GetComponent<LevelElement>() : nullptr;
  if (!element) {
    plat::Log::Warning("Element template '" + type.template_ + "' builds no level element (cell " + Cell{x, y}.Key() +
                       ")");
    return nullptr;
  }
  element->xPos = x;
  element->yPos = y;
  element->levelSize = levelSize;
  // An element without a replaceable sprite, or a null result from the tile map, keeps the
  // template's look.
  if (type.tileMap)
    if (auto* replaceable = dynamic_cast<IHaveReplaceableSprite*>(element))
      if (plat::SpritePtr sprite = type.tileMap->GetTileMapGraphic(around)) replaceable->SetSprite(std::move(sprite));
  if (addDrawOrder && !copy->GetComponent<NotRuntimeSorting>()) copy->AddComponent<NotRuntimeSorting>();
  return element;
}
