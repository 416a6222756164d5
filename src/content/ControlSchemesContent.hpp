#pragma once
// The game's control schemes: their templates and the ControlSchemes component that offers them.
namespace plat {
class Engine;
class Object;
}  // namespace plat

namespace content {

// Template names of the three schemes ("<name>(Clone)" is the live copy's object name).
inline constexpr const char* kArrowsSchemeTemplate = "ControlSchemeArrows";
inline constexpr const char* kSwipeSchemeTemplate = "ControlSchemeSwipe";
inline constexpr const char* kButtonsSchemeTemplate = "ControlSchemeButtons";

// The scheme templates: Arrows, Swipe, Buttons.
void RegisterControlSchemeTemplates(plat::Engine& engine);

// Adds ControlSchemes over the scheme templates to `parent`, which picks the stored (or first)
// scheme at once. Order: Arrows, Swipe, Buttons.
void AddControlSchemes(plat::Object& parent);

}  // namespace content
