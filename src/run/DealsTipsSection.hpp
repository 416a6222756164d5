#pragma once
// The end screen's tip: when created it takes the best-fitting entry of its collection, shows its
// header and puts a copy of its content template into the container.
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

class DealsAndTipsCollection;
class DealOrTip;
namespace plat {
class FieldReader;
class Object;
class RectTransform;
class Text;
}  // namespace plat

class DealsTipsSection : public plat::Component {
 public:
  plat::Ref<plat::Text> _header;
  plat::Ref<plat::RectTransform> _tipsOrDealsContainer;
  DealsAndTipsCollection* _dealsAndTips = nullptr;

  // _header, _tipsOrDealsContainer {"ref"}; _dealsAndTips {"asset"}.
  void ReadFields(const plat::FieldReader& r);

  void OnCreate() override;

  DealOrTip* Shown() const { return _shown; }
  plat::Object* Content() const { return _content.get(); }

 private:
  DealOrTip* _shown = nullptr;
  plat::Ref<plat::Object> _content;
};
