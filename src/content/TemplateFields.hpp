#pragma once
// Settings authored in an object template file for a component that code builds in place (a particle
// look on an object that carries other parts): the template's first record of the component's type
// is read into it, as a copy of the template would read it.
#include <string_view>

namespace plat {
class Component;
}

namespace content {

// False, with an error naming the template, when the file or a record of that type is missing.
bool ReadFromTemplate(plat::Component& component, std::string_view templateName);

}  // namespace content
