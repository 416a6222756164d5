#pragma once
// The interface framework's content: the overlay and toast managers' templates, the overlays and
// toasts they know, and the settings button with its overlay.
namespace plat {
class Engine;
class Object;
}  // namespace plat

namespace content {

inline constexpr const char* kSettingsOverlayTemplate = "SettingsOverlay";
inline constexpr const char* kErrorOverlayTemplate = "ErrorOverlay";
inline constexpr const char* kBasicToastTemplate = "BasicToast";

// Registers the templates "OverlayManager", "ToastManager", "SettingsOverlay", "ErrorOverlay" and
// "BasicToast" and the interface's asset types, and keeps arrow keys from steering the snake while
// an overlay is visible. Safe to call again.
void RegisterInterfaceContent(plat::Engine& engine);

// A round settings button at the top right of the screen ("ButtonSettings", on its own canvas under
// `uiRoot`) that queues the settings overlay unless one is already shown or waiting. The overlay
// holds the sound and music switches ("ToggleSound", "ToggleMusic"), the control-scheme button
// ("ButtonControls") and "ButtonClose"; every change of a setting shows a toast. Registers the
// interface content first when that has not happened yet. Returns the button's object.
plat::Object& AddSettingsButtonAndOverlay(plat::Object& uiRoot);

}  // namespace content
