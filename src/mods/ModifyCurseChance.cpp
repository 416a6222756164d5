/*
 * Finds whichever component implements ICurseChance and shifts its modifier, without depending on
 * the manager's class.
 */
#include "mods/ModifyCurseChance.hpp"

#include <string>

#include "mods/ICurseChance.hpp"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"

void ModifyCurseChance::Apply() {
  plat::Ref<plat::Component> curses = plat::FindImplementer<ICurseChance>();
  if (auto* chance = dynamic_cast<ICurseChance*>(curses.get())) {
    // The value is added to a modifier, not to the chance itself: -0.2 takes 1 to 0.8.
    chance->ModifyChance(modifyByValue);
    return;
  }
  plat::Log::Debug("ModifyCurseChance: no curses in this scene to change the chance of by " +
                   std::to_string(modifyByValue));
}

void ModifyCurseChance::ReadFields(const plat::FieldReader& r) { r.Read("modifyByValue", modifyByValue); }
