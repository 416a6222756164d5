#pragma once
// The pickup of the KeyMagnet power-up; it behaves as every power-up pickup does.
#include "mods/CharacterModPickup.hpp"

class KeyMagnetPickup : public CharacterModPickup {};
