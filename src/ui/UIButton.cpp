/*
 * Passes click, press and release on to inherited methods, dropping the event data.
 */
#include "ui/UIButton.hpp"

void UIButton::OnPointerClick(const plat::PointerEventData&) { Click(); }

void UIButton::OnPointerDown(const plat::PointerEventData&) { Pressed(); }

void UIButton::OnPointerUp(const plat::PointerEventData&) { Released(); }
