#include "content/RunContent.hpp"

namespace content {

void RegisterRunContent(plat::Engine&) {}

void AddRun(plat::Object&) {}

}  // namespace content
