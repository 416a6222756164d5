#pragma once
namespace plat {
class Engine;
class Object;
}  // namespace plat

namespace content {

inline constexpr const char* kTailLinkTemplate = "SnakeTailLink";
inline constexpr const char* kSplatTemplate = "Splat";

// The tail link and splat templates.
void RegisterTailTemplates(plat::Engine& engine);

// The snake's tail manager with its link template and the development key G (+1 score). If the
// snake's head is already in the scene it is dressed too (DressSnakeHead).
plat::Object& AddSnakeTail();

// The head's share of the tail content: the splat template on the mover, the default picture set
// turning the head picture, and the running glow. Safe to call twice (dresses once).
void DressSnakeHead(plat::Object& head);

}  // namespace content
