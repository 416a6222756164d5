#pragma once
// The game's scenes (the catalogue, Catalogue.hpp, registers them with everything else).
namespace plat {
class Engine;
}

namespace content {

enum class Edition { Global, China };

inline constexpr const char* kStartupScene = "startup";
inline constexpr const char* kPreloaderScene = "preloader";
inline constexpr const char* kGameScene = "game";

// One builder per scene.
void BuildStartupScene(Edition edition);
void BuildPreloaderScene();
void BuildGameScene();

}  // namespace content
