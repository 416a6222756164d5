#pragma once
// The game's layer table, read top to bottom: the interface's canvas stack, the world's draw orders,
// the cameras' names and the object layers. Code uses these names; object template files name the
// same entries ({"sortingOrder": "Toasts"}, "layer": "UI"), which the catalogue hands to the engine.
#include <cstdint>
#include <string_view>

namespace Layers {

// --- Interface canvases on the interface camera, lowest first --------------------------------------
inline constexpr std::int32_t kTitleCard = 10;
inline constexpr std::int32_t kScore = 15;       // over the title card, under the top bar
inline constexpr std::int32_t kTopBar = 20;      // the gem and egg counters
inline constexpr std::int32_t kOwnCanvas = 30;   // purchase buttons that bring their own canvas
inline constexpr std::int32_t kEndScreens = 50;  // end of run and continue
inline constexpr std::int32_t kPause = 60;
inline constexpr std::int32_t kFountain = 70;    // over the run's screens
inline constexpr std::int32_t kTopButton = 100;  // the pause / settings button stays reachable
inline constexpr std::int32_t kOverlays = 401;   // the first overlay; each takes a band of orders above it
inline constexpr std::int32_t kToasts = 10000;   // above every overlay

// --- World draw orders ------------------------------------------------------------------------------
// Inside the snake's sorting group (the head and each link): shadow under picture.
inline constexpr std::int32_t kShadow = 0;
inline constexpr std::int32_t kPicture = 1;
// On the floor layer, over the floor tiles.
inline constexpr std::int32_t kSplat = 1;
// The running glow and its trail, under the head's shadow and picture.
inline constexpr std::int32_t kSpeedGlow = 9;
inline constexpr std::int32_t kDeathBurst = 12;
// Above the rows of a room's walls and floor: wall chips, ledge sparkles, pickup puffs (sparks one up).
inline constexpr std::int32_t kBursts = 4000;

// --- Cameras ----------------------------------------------------------------------------------------
inline constexpr const char* kMainCamera = "Main Camera";
inline constexpr const char* kInterfaceCamera = "CameraUI";

// --- Object layers (0..31) --------------------------------------------------------------------------
// Cameras draw by them, and trigger areas and physics queries filter by them (a pressure plate's
// _playerMask, a ground spawner's mask).
inline constexpr int kDefaultLayer = 0;
inline constexpr int kUiLayer = 5;  // only the interface camera draws it
// The reach of a power-up riding on the tail (the key magnet): keys meet it, pressure plates, which
// listen to the default layer, do not. No camera draws it; its pictures sit on the default layer.
inline constexpr int kPowerUpAreaLayer = 8;
inline constexpr std::uint32_t Mask(int layer) { return 1u << layer; }

// The names template files use.
struct Entry {
  std::string_view name;
  std::int32_t value;
};
inline constexpr Entry kOrders[] = {
    {"TitleCard", kTitleCard},   {"Score", kScore},         {"TopBar", kTopBar},         {"OwnCanvas", kOwnCanvas},
    {"EndScreens", kEndScreens}, {"Pause", kPause},         {"Fountain", kFountain},     {"TopButton", kTopButton},
    {"Overlays", kOverlays},     {"Toasts", kToasts},       {"Shadow", kShadow},         {"Picture", kPicture},
    {"Splat", kSplat},           {"SpeedGlow", kSpeedGlow}, {"DeathBurst", kDeathBurst}, {"Bursts", kBursts},
};
inline constexpr Entry kObjectLayers[] = {
    {"Default", kDefaultLayer}, {"UI", kUiLayer}, {"PowerUpArea", kPowerUpAreaLayer}};

}  // namespace Layers
