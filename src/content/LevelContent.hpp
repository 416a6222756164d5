#pragma once
// The level of the game scene: the map of rooms with its room cache, room choice and statistics, the
// camera that glides from room to room, and the behaviour of segments, doorways and keys that the
// built room templates name.
namespace plat {
class Engine;
class Object;
}  // namespace plat
class LevelManager;

namespace content {

inline constexpr const char* kLevelManagerSettings = "level/LevelManagerSettings";
inline constexpr const char* kCameraGameStartTiming = "level/TimingCameraGameStart";
inline constexpr const char* kCameraGameStartEasing = "level/EaseCameraGameStart";
inline constexpr const char* kCameraUnpauseTiming = "level/TimingCameraUnpause";
inline constexpr const char* kCameraUnpauseEasing = "level/EaseCameraUnpause";

// The component factories of room segments, doorways, door parts, ledges (with their sparkle), key
// cells, keys and revive rings (the room content registers them with its own).
void RegisterLevelFactories();

// The room content, the level factories again (a test may have put stand-ins under their names) and
// the level's data-asset types. Safe to call more than once.
void RegisterLevelContent(plat::Engine& engine);

// Puts the level on `root`: the level manager with its room cache (two rooms ahead), the room chooser
// over the room catalogue and the level statistics, plus the development key F3 (next room). Makes
// the camera target with the main camera as its child (the game's world camera: sized to the screen,
// frozen by the camera pause), and enters both in the scene's manager handler when there is one.
LevelManager& AddLevel(plat::Object& root);

}  // namespace content
