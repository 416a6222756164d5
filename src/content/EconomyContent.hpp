#pragma once
// The economy's content: counted-object assets, the managers' templates, the overlay of a refused
// gem spend, the cloud preparation of the first scene and the top bar with gems, eggs and the best
// score.
#include "economy/IconSizes.hpp"

namespace plat {
class Engine;
class Image;
class Object;
}  // namespace plat

namespace content {

// Counted-object assets (data/<path>.json).
inline constexpr const char* kGemsAsset = "economy/currency/Gems";
inline constexpr const char* kEggsAsset = "economy/currency/Eggs";
inline constexpr const char* kScoreAsset = "economy/stat/Score";
inline constexpr const char* kDeathsAsset = "economy/stat/Deaths";
inline constexpr const char* kGamesPlayedAsset = "economy/stat/GamesPlayed";
inline constexpr const char* kRevivesUsedAsset = "economy/stat/RevivesUsed";
inline constexpr const char* kLevelsEnteredAsset = "economy/stat/LevelsEntered";
inline constexpr const char* kSameDoorExitsAsset = "economy/stat/SameDoorExits";
inline constexpr const char* kGemsGraphicsAsset = "economy/graphics/GemsGraphics";
inline constexpr const char* kEggsGraphicsAsset = "economy/graphics/EggsGraphics";
inline constexpr const char* kCloudPrefsSettingsAsset = "cloudprefs/CloudPlayerPrefsSettings";
// The overlay a refused gem spend opens (the overlay manager's template of that name) and its file:
// the gem icon, "Not enough gems" and a line of text, and Close ("ButtonCloseCannotAfford").
inline constexpr const char* kCannotAffordGemsOverlay = "CannotAffordGemsOverlay";
inline constexpr const char* kCannotAffordGemsOverlayFile = "screens/CannotAffordGemsOverlay";

// The managers' templates: "CountedObjectGraphicsManager" (the gem and egg graphics),
// "CloudPlayerPrefs" (its settings and the desktop system) and "CloudPlayerPrefsSystemDekstop"; and
// the overlay kCannotAffordGemsOverlay.
void RegisterEconomyTemplates(plat::Engine& engine);

// Gives `image` a currency's own icon of `size` and its colour, from the currency's graphics asset
// (`graphicsAsset`); a plain square when the asset is missing.
void ShowCurrencyIcon(plat::Image& image, const char* graphicsAsset, IconSizes size);

// The first scene's PrepareCloud over the cloud-capable counted objects (gems and eggs), as a
// root object. It must be created before anything reads them.
plat::Object& AddPrepareCloud();

inline constexpr const char* kTopBarTemplate = "screens/TopBar";

// The top bar (the template kTopBarTemplate), named "TopBar", under `canvasParent`: a screen-space
// canvas on "CameraUI" with a strip along the top with the gems and eggs (icon and number) and the
// best score, all counting up when they grow, the run's top interface and the flying pickup icons.
plat::Object& AddTopBar(plat::Object& canvasParent);

}  // namespace content
