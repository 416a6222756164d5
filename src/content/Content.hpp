#pragma once
// The one place that knows which scenes and object templates the game has.
namespace plat {
class Engine;
}

namespace content {

enum class Edition { Global, China };

inline constexpr const char* kStartupScene = "startup";
inline constexpr const char* kPreloaderScene = "preloader";
inline constexpr const char* kGameScene = "game";

// Registers every scene, template, asset type and dump field of the game with the engine.
void Register(plat::Engine& engine, Edition edition);

// One builder per scene.
void BuildStartupScene(Edition edition);
void BuildPreloaderScene();
void BuildGameScene();

}  // namespace content
