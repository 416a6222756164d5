#include "ui/SettingsOverlay.hpp"
