#include "ui/PlainOverlay.hpp"
