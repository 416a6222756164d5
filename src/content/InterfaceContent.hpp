#pragma once
// The interface framework's content: the overlay and toast managers' templates, the overlays and
// toasts they know, and the settings button with its overlay.
namespace plat {
class Engine;
class Object;
}  // namespace plat
class TopContextButton;

namespace content {

inline constexpr const char* kSettingsOverlayTemplate = "SettingsOverlay";
inline constexpr const char* kErrorOverlayTemplate = "ErrorOverlay";
inline constexpr const char* kBasicToastTemplate = "BasicToast";
// The files their copies are built from.
inline constexpr const char* kSettingsOverlayFile = "screens/SettingsOverlay";
inline constexpr const char* kErrorOverlayFile = "screens/ErrorOverlay";
inline constexpr const char* kBasicToastFile = "screens/BasicToast";
inline constexpr const char* kTopContextButtonTemplate = "screens/TopContextButton";

// Registers the templates "OverlayManager", "ToastManager", "SettingsOverlay", "ErrorOverlay" and
// "BasicToast", and keeps arrow keys from steering the snake while an overlay is visible.
void RegisterInterfaceTemplates(plat::Engine& engine);

// The round button at the top right of the screen ("ButtonTopContext", on its own canvas
// "TopContextCanvas" under `uiRoot`, from the template kTopContextButtonTemplate): it pauses a live run and otherwise
// queues the settings overlay unless one is already shown or waiting. The overlay holds the sound and music switches
// ("ToggleSound", "ToggleMusic"), the control-scheme button ("ButtonControls") and "ButtonClose"; every change of a
// setting shows a toast.
TopContextButton& AddTopContextButton(plat::Object& uiRoot);

}  // namespace content
