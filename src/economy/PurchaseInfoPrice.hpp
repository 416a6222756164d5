#pragma once
// Shows the current price of a purchase info and shows it again after every purchase (a stepping
// price shows its new cost).
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class Text;
}  // namespace plat

class PurchaseInfo;

class PurchaseInfoPrice : public plat::Component {
 public:
  PurchaseInfo* _purchaseInfo = nullptr;  // data assets live for the process
  plat::Ref<plat::Text> _text;

  // _purchaseInfo {"asset"}; _text {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  // Listens from creation; settings filled in after creation (content built in code) are taken up
  // at the start step.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void ShowPrice();
};
