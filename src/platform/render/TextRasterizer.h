#pragma once
// Turns UTF-8 plain text into a white-on-transparent image with SDL2_ttf; the caller tints it when drawing.
// Markup is never interpreted: "<b>" shows as the three characters. Works without a window.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Fonts.h"
#include "platform/render/Video.h"

namespace plat {

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  std::string family{kLatinFontFamily};
  int pixelSize = 32;  // the em size in pixels
  bool bold = false;
  TextAlign align = TextAlign::Left;
  float lineSpacing = 1.0f;  // a multiple of the main font's line height
};

struct TextExtent {
  int width = 0, height = 0;
  bool operator==(const TextExtent&) const = default;
};

class TextRasterizer {
 public:
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // False when SDL2_ttf could not start; every call then reports absence.
  bool IsAvailable() const;

  // Lines are split at '\n'. Characters the main font lacks are drawn with a fallback family (the CJK one
  // first). Nothing when the family is not installed or the size is not positive. Empty text gives a
  // zero-width image one line high.
  std::optional<ImageData> Render(std::string_view text, const TextStyle& style);

  // The size Render would produce, without drawing; {0, 0} when the font is absent.
  TextExtent Measure(std::string_view text, const TextStyle& style);
  TextExtent Measure(std::string_view text, std::string_view family, int pixelSize, bool bold = false);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace plat
