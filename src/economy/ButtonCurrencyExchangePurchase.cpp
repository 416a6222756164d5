/*
 * Hands the purchase button base its assigned exchange, or null while none is set.
 */
#include "economy/ButtonCurrencyExchangePurchase.hpp"

#include "economy/CurrencyExchangePurchase.hpp"

PurchaseInfo* ButtonCurrencyExchangePurchase::GetInitialPurchaseInfo() { return currencyExchangePurchase; }
