#pragma once
// Composes the room template (a blueprint, see platform/scene/Blueprint.h) of one variant: the room's
// root with its segment and RoomGenerator, the element container, and a copy of each cell's element
// template at its cell with the cell, the room size and the tile-map sprite filled in. Door cells get
// the ledge of their side one cell outward, walls whose lower neighbour is no wall get the wall face,
// cells get the extra objects of their tile type, and a start room its revive marker at the centre.
// References between these (door <-> ledge, element -> wall face, key cell -> key, the element list)
// are written as {"ref": id}, so every copy links its own parts.
#include <nlohmann/json.hpp>

#include "Catalogue.h"
#include "world/ColorDataParser.hpp"
#include "world/RoomGeneratorSettings.hpp"

namespace roombuilder {

// `seed` drives the weighted choice of tile looks, so a build is repeatable.
nlohmann::json WriteRoom(const ColorDataParser& parser, const RoomGeneratorSettings& settings, const RoomEntry& room,
                         const Variant& variant, std::uint64_t seed);

}  // namespace roombuilder
