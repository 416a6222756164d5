/*
 * Copies the icon colour onto the graphic of the same object once, at creation. Without a graphic,
 * a counted object or a registered entry, the graphic keeps the colour it had.
 */
#include "economy/CountedObjectIconColor.hpp"

#include "economy/CountedObject.hpp"
#include "economy/CountedObjectGraphics.hpp"
#include "economy/CountedObjectGraphicsManager.hpp"
#include "platform/scene/Assets.h"
#include "platform/scene/Object.h"
#include "platform/ui/Graphic.h"

void CountedObjectIconColor::OnCreate() {
  plat::Graphic* graphic = object().GetComponent<plat::Graphic>();
  if (!graphic || !countedObject) return;
  if (const CountedObjectGraphics* g = CountedObjectGraphicsManager::FindFor(countedObject))
    graphic->SetColor(g->iconColor);
}

void CountedObjectIconColor::ReadFields(const plat::FieldReader& r) { r.ReadAsset("countedObject", countedObject); }
