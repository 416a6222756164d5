#pragma once
namespace plat {
class Object;
}

namespace content {

inline constexpr const char* kTailLinkTemplate = "SnakeTailLink";
inline constexpr const char* kSplatTemplate = "Splat";

// Registers the tail link and splat templates with the current engine (again is harmless).
void RegisterTailTemplates();

// The snake's tail manager with its link template and the development key G (+1 score). If the
// snake's head is already in the scene it is dressed too (DressSnakeHead).
plat::Object& AddSnakeTail();

// The head's share of the tail content: the splat template on the mover, the default picture set
// turning the head picture, and the running glow. Safe to call twice (dresses once).
void DressSnakeHead(plat::Object& head);

}  // namespace content
