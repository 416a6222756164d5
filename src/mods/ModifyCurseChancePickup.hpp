#pragma once
// The pickup of the ModifyCurseChance power-up; it behaves as every power-up pickup does.
#include "mods/CharacterModPickup.hpp"

class ModifyCurseChancePickup : public CharacterModPickup {};
