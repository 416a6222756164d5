#pragma once
// The label that shows a currency: its amount (eased, so gains count up), optionally put into a
// template text at "[COINS]", with the currency's icon on an attached image. With countFromZero it
// shows what was gained since it appeared.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class Image;
class Text;
}  // namespace plat

class CountedObject;

class CurrencyUIUpdater : public plat::Component {
 public:
  CountedObject* currency = nullptr;
  plat::Ref<plat::Text> textComponent;
  plat::Ref<plat::Image> imageComponent;  // optional
  bool easeText = true;
  bool startCountOnStart = true;
  std::string text;  // template; empty shows the number alone
  bool countFromZero = false;
  bool _hideIfZero = false;

  // currency {"asset"}; textComponent, imageComponent {"ref"}; easeText, startCountOnStart, text,
  // countFromZero, _hideIfZero.
  void ReadFields(const plat::FieldReader& r);

  // Virtual operations, in slot order.
  void OnStart() override;
  virtual int GetZeroCoinCountValue();
  virtual void UpdateText(CountedObject& countedObject);

  void StartCounting();
  void OnDestroy() override;

  int StartCurrencyAmount() const { return _startCurrencyAmount; }

  // FormatAsCoins(amount), or `templateText` with every "[COINS]" replaced by it.
  static std::string FormatText(std::string_view templateText, std::int64_t amount);

 protected:
  int _startCurrencyAmount = 0;
  bool _startCurrencyAmountSet = false;

 private:
  void TakeStartAmount();
  void SetShown(bool shown);
};
