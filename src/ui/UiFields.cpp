/*
 * Reads templates and eases from authored fields; an absent field leaves the output alone, and a
 * bad value does too but is reported.
 */
#include "ui/UiFields.hpp"

#include "ui/AnimationEasingData.hpp"

namespace UiFields {

void ReadTemplate(const plat::FieldReader& r, std::string_view field, plat::TemplateRef& out) {
  const nlohmann::json* v = r.Raw(field);
  if (!v) return;
  // Null is a value of its own and clears the reference, unlike an absent field.
  if (v->is_null()) {
    out = {};
    return;
  }
  if (!v->is_string()) return r.Error(field, "expected a template name or null");
  plat::TemplateRef t = plat::Engine::Current().LoadTemplate(v->get<std::string>());
  if (!t) return r.Error(field, "names no template \"" + v->get<std::string>() + "\"");
  out = std::move(t);
}

void ReadEase(const plat::FieldReader& r, std::string_view field, plat::Ease& out) {
  const nlohmann::json* v = r.Raw(field);
  if (!v) return;
  if (v->is_string())
    if (std::optional<plat::Ease> e = AnimationEasingData::EaseFromName(v->get<std::string>())) {
      out = *e;
      return;
    }
  // Reached by a value that isn't a string as well as by an unknown name.
  r.Error(field, "expected the name of an ease (\"OutBack\", ...)");
}

}  // namespace UiFields
