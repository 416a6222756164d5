/*
 * Passes text work to the rasterizer that the platform services create; the Measure overload here
 * builds a style from separate arguments, keeping default alignment and line spacing.
 */
#include "platform/render/TextRasterizer.h"

#include "platform/services/IPlatformServices.h"

namespace plat {

TextRasterizer::TextRasterizer() : impl_(PlatformServices().CreateTextRasterizer()) {}

TextRasterizer::~TextRasterizer() = default;

TextExtent TextRasterizer::Measure(std::string_view text, std::string_view family, int pixelSize, bool bold) {
  TextStyle style;
  style.family = std::string(family);
  style.pixelSize = pixelSize;
  style.bold = bold;
  return Measure(text, style);
}

}  // namespace plat
