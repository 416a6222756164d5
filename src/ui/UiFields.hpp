#pragma once
// Reads of authored fields that several interface components share: template names, eases and names
// from a closed list of enum values.
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "platform/scene/Assets.h"
#include "platform/scene/ComponentFactory.h"
#include "platform/scene/Engine.h"
#include "platform/tween/Ease.h"

namespace UiFields {

// A template name (or null for none); a name no template has is reported and leaves `out` unchanged.
void ReadTemplate(const plat::FieldReader& r, std::string_view field, plat::TemplateRef& out);
// An ease by its name ("OutBack", ...); an unknown name is reported and leaves `out` unchanged.
void ReadEase(const plat::FieldReader& r, std::string_view field, plat::Ease& out);

// A name from a closed list (the engine's reader).
using plat::ReadChoice;

// A list of records {"prefab": template name, "type": class name}, as the overlay and toast managers
// list their templates; a present list replaces `out`.
template <class Entry>
void ReadTemplateList(const plat::FieldReader& r, std::string_view field, std::vector<Entry>& out);

// One such record.
template <class Entry>
Entry ReadTemplateEntry(const plat::FieldReader& entry) {
  Entry e;
  ReadTemplate(entry, "prefab", e.prefab);
  entry.Read("type", e.type);
  return e;
}

template <class Entry>
void ReadTemplateList(const plat::FieldReader& r, std::string_view field, std::vector<Entry>& out) {
  const nlohmann::json* list = r.Raw(field);
  if (!list) return;
  if (!list->is_array()) return r.Error(field, "expected a list of {\"prefab\", \"type\"}");
  out.clear();
  for (std::size_t i = 0; i < list->size(); ++i) {
    if ((*list)[i].is_object())
      out.push_back(ReadTemplateEntry<Entry>(r.Nested((*list)[i], std::string(field) + "[" + std::to_string(i) + "]")));
    else
      r.Error(field, "expected a list of {\"prefab\", \"type\"}");
  }
}

}  // namespace UiFields
