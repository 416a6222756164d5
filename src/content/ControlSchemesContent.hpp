#pragma once
// The game's control schemes: their templates and the ControlSchemes component that offers them.
namespace plat {
class Object;
}

namespace content {

// Template names of the three schemes ("<name>(Clone)" is the live copy's object name).
inline constexpr const char* kArrowsSchemeTemplate = "ControlSchemeArrows";
inline constexpr const char* kSwipeSchemeTemplate = "ControlSchemeSwipe";
inline constexpr const char* kButtonsSchemeTemplate = "ControlSchemeButtons";

// Registers the scheme templates with the current engine and adds ControlSchemes to `parent`,
// which picks the stored (or first) scheme at once. Order: Arrows, Swipe, Buttons.
void AddControlSchemes(plat::Object& parent);

}  // namespace content
