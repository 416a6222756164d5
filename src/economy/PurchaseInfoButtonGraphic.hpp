#pragma once
// Shows the cost of whatever its purchase button buys, as plain decimal digits, refreshed whenever
// the button's purchase info changes (not after each purchase).
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class Text;
}  // namespace plat

class PurchaseButton;
class PurchaseInfo;

class PurchaseInfoButtonGraphic : public plat::Component {
 public:
  plat::Ref<PurchaseButton> _purchaseButton;  // looked up on this object and its parents when not set
  plat::Ref<plat::Text> costText;

  // _purchaseButton, costText {"ref"}.
  void ReadFields(const plat::FieldReader& r);

  // Listens from creation; settings filled in after creation (content built in code) are taken up
  // at the start step.
  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  void PurchaseInfoChanged(PurchaseInfo* info);

 private:
  // Subscribes to the button (once) and shows what it buys already; false without a button.
  bool Listen();
};
