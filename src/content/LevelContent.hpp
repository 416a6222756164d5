#pragma once
// The level of the game scene: the map of rooms with its room cache, room choice and statistics, the
// camera that glides from room to room.
namespace plat {
class FieldReader;
class Object;
}  // namespace plat
class Ledge;
class LevelManager;

namespace content {

inline constexpr const char* kLevelManagerSettings = "level/LevelManagerSettings";
inline constexpr const char* kCameraGameStartTiming = "level/TimingCameraGameStart";
inline constexpr const char* kCameraGameStartEasing = "level/EaseCameraGameStart";
inline constexpr const char* kCameraUnpauseTiming = "level/TimingCameraUnpause";
inline constexpr const char* kCameraUnpauseEasing = "level/EaseCameraUnpause";
inline constexpr const char* kLedgeSparkleTemplate = "particles/LedgeSparkle";

// The ledge outside a doorway as element templates author it, with the sparkle on its ground
// (particles/LedgeSparkle) when the template gives it none.
void ReadLedge(Ledge& ledge, const plat::FieldReader& fields);

// Puts the level on `root`: the level manager with its room cache (two rooms ahead), the room chooser
// over the room catalogue and the level statistics, plus the development key F3 (next room). Makes
// the camera target with the main camera as its child (the game's world camera: sized to the screen,
// frozen by the camera pause), and enters both in the scene's manager handler when there is one.
LevelManager& AddLevel(plat::Object& root);

}  // namespace content
