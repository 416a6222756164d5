#pragma once
// The pickup of the Crush power-up; it behaves as every power-up pickup does.
#include "mods/CharacterModPickup.hpp"

class CrushPickup : public CharacterModPickup {};
