/*
 * Fills the section once, at creation: an entry is drawn from the collection, its header is
 * written, then its content template is spawned under the container. Each stage returns early when
 * its input is absent, so whatever was set before that point stays.
 */
#include "run/DealsTipsSection.hpp"

#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "run/DealOrTip.hpp"
#include "run/DealsAndTipsCollection.hpp"

void DealsTipsSection::OnCreate() {
  // Without an entry the section stays empty: no header, no content (the collection warned).
  _shown = _dealsAndTips ? _dealsAndTips->GetRandomCollectable<DealOrTip>() : nullptr;
  plat::Text* header = _header.get();
  if (!_shown) {
    if (!_dealsAndTips) plat::Log::Warning("DealsTipsSection on " + object().name() + " has no collection");
    if (header) header->SetText("");
    return;
  }
  if (header) header->SetText(_shown->header.Get());
  // An entry may do without a template: it then shows its header alone and logs nothing, whereas a
  // name that fails to load is warned about below.
  if (_shown->contentTemplate.empty()) return;
  plat::Engine& engine = plat::Engine::Current();
  const plat::TemplateRef content = engine.LoadTemplate(_shown->contentTemplate);
  if (!content) {
    plat::Log::Warning("Tip " + _shown->GetId() + ": no interface template named " + _shown->contentTemplate);
    return;
  }
  plat::RectTransform* container = _tipsOrDealsContainer.get();
  // With no container set, the content goes under the section's own object.
  plat::Object& parent = container ? container->object() : object();
  // At the container's own place, so the content's rectangle starts from the container's.
  _content = engine.Spawn(content, parent.transform().position(), {}, &parent);
}

void DealsTipsSection::ReadFields(const plat::FieldReader& r) {
  r.ReadRef("_header", _header);
  r.ReadRef("_tipsOrDealsContainer", _tipsOrDealsContainer);
  r.ReadAsset("_dealsAndTips", _dealsAndTips);
}
