#pragma once
// What the runner adds to the trace and the dump about the engine and the screens, so a script can
// check what a player would see and hear:
//   trace  "SceneLoaded" (scene), "SoundStarted" (clip, group, pitch, volume, source object),
//          "WindowFocus" (change: lost, gained, minimized, restored);
//   dump   "window" (size, the display's usableBounds [x, y, w, h], focused, minimized, maximized; null headless),
//          "cameras" (every active camera by depth: name, main, position, orthographicSize, viewSize in
//          world units) and "camera" (the main one), "tailPositions" (each link's world position, next
//          to the head first), "overlays" (open: kind, class, order, open, closing; queued: kinds),
//          "audio" (output volume and mute, each mixer parameter, every playing or paused source:
//          clip, group, volume, pitch, time, loop, paused), "placeholderSprites" (the sprites drawn as a
//          checker because their picture could not be read), "interface" (what the interface draws, in
//          screen pixels: app/InterfaceDump.hpp).
namespace plat {
class Engine;
}

void InstallTraceAndDumpHooks(plat::Engine& engine);
