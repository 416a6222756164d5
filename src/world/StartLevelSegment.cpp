/*
 * Opens the doors from the start step, without waiting for Enter.
 */
#include "world/StartLevelSegment.hpp"

void StartLevelSegment::OnStart() { OpenAllDoors(true); }
