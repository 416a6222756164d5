/*
 * Fills a component that already exists from a template file, by pairing the file's records with
 * the reader registered for the component's own type name; nothing is added to the object.
 */
#include "content/TemplateFields.hpp"

#include <string>

#include "platform/core/Log.h"
#include "platform/scene/Blueprint.h"
#include "platform/scene/Component.h"
#include "platform/scene/ComponentFactory.h"

namespace content {

bool ReadFromTemplate(plat::Component& component, std::string_view templateName) {
  const std::string type = component.TypeName();
  const std::shared_ptr<const plat::Blueprint> bp = plat::Blueprint::Load(templateName);
  const plat::ComponentFactoryBase* factory = plat::ComponentFactories::Find(type);
  // A missing file, an unregistered type and a file without a matching record all end at the error
  // below, with the component left unread.
  if (bp && factory)
    for (const plat::Blueprint::Node& n : bp->nodes())
      for (const plat::Blueprint::ComponentRecord& r : n.components)
        if (r.type == type) {
          // Nodes are searched in blueprint order and the search stops here, so later records of
          // the same type are ignored.
          factory->Read(component, plat::FieldReader(r.fields, bp->path() + " component " + std::to_string(r.id) +
                                                                   " (" + r.type + ")"));
          return true;
        }
  plat::Log::Error("The object template '" + std::string(templateName) + "' has no " + type + " to read");
  return false;
}

}  // namespace content
