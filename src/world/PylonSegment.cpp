/*
 * Opens the doorways at start, without waiting for collected keys.
 */
#include "world/PylonSegment.hpp"

void PylonSegment::OnStart() { OpenAllDoors(true); }
