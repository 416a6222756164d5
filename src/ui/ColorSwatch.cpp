/*
 * Loads a colour and compares colours by squared distance.
 */
#include "ui/ColorSwatch.hpp"

void ColorSwatch::ReadFields(const plat::FieldReader& r) { r.Read("color", color); }

bool ColorSwatch::SameColor(plat::Color a, plat::Color b) {
  const float dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b, da = a.a - b.a;
  // One channel off by 0.001 gives 1e-6, not equal; off by 0.000001 gives 1e-12, equal.
  return dr * dr + dg * dg + db * db + da * da < 9.9999994e-11f;
}
