#pragma once
// Shows a price: its amount (optionally inside a template text at "[[PRICE]]") and the currency's
// icon, or "Free" without an icon when it costs nothing. Redraws when the price's amount changes.
#include <string>

#include "economy/IconSizes.hpp"
#include "economy/Price.hpp"
#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/scene/Component.h"

namespace plat {
class FieldReader;
class Image;
class Text;
}  // namespace plat

class PriceUI : public plat::Component {
 public:
  Price price;  // the authored price, shown until UpdatePrice names another
  plat::Ref<plat::Text> text;
  plat::Ref<plat::Image> image;  // optional
  std::string templateString;    // empty shows the amount alone
  IconSizes iconSize = IconSizes::icon40;
  bool _hideText = false;

  // price {_currency {"asset"}, _amount}; text, image {"ref"}; templateString; iconSize
  // ("icon40", "icon80", "icon160"); _hideText.
  void ReadFields(const plat::FieldReader& r);

  // Virtual operations, in slot order.
  void OnStart() override;
  virtual void UpdateValues();

  // Shows `newPrice` from now on and redraws. The price must outlive this display; the prices of
  // purchase assets live for the process.
  void UpdatePrice(Price& newPrice);
  Price& GetShownPrice() const { return *_shown; }

  // `templateText` with every "[[PRICE]]" replaced by `formatted`; `formatted` alone for an empty template.
  static std::string FormatText(const std::string& templateText, const std::string& formatted);

 private:
  void Listen();
  void AmountUpdated();

  Price* _shown = &price;
  // Held as a connection so that leaving a price never touches the price itself.
  plat::ScopedConnection _amountConnection;
  bool _started = false;
};
