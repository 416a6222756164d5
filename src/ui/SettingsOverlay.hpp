#pragma once
// The settings screen (sound, music, controls). Its own class so the game can ask whether it is open.
#include "ui/Overlay.hpp"

class SettingsOverlay : public Overlay {};
