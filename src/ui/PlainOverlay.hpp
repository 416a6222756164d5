#pragma once
// An overlay with no behaviour of its own (announcements, "not enough gems"): its buttons and
// animations do everything.
#include "ui/Overlay.hpp"

class PlainOverlay : public Overlay {};
