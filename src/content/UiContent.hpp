#pragma once
namespace plat {
class Object;
}

namespace content {

inline constexpr const char* kTitleCardTemplate = "screens/TitleCard";

// The title card (the template kTitleCardTemplate): a screen-space canvas on "CameraUI" under
// `uiRoot` with the game's name and a line under it, shown when the scene starts and hidden when the
// snake starts moving.
plat::Object& AddTitleCard(plat::Object& uiRoot);

}  // namespace content
