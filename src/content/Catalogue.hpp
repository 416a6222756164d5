#pragma once
// The game's catalogue: every component type by name (so rooms and templates can name any of them),
// every data-asset type, every object template and every scene, plus the names of the layer table
// that template files use. The runner calls it once per engine, and so do the tests' fixtures.
#include <string>
#include <vector>

#include "content/Content.hpp"

namespace content {

void RegisterCatalogue(plat::Engine& engine, Edition edition = Edition::Global);

// The component type names the catalogue registers, sorted.
std::vector<std::string> CatalogueComponentNames();

}  // namespace content
