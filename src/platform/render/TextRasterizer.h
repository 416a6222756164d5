#pragma once
// Turns UTF-8 plain text into a white-on-transparent image with the platform's font library (SDL2_ttf on
// desktop, backend/desktop/SdlTextRasterizer); the caller tints it when drawing. Markup is never
// interpreted: "<b>" shows as the three characters. Works without a window.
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

// What a platform's text drawing provides (IPlatformServices::CreateTextRasterizer).
class ITextRasterizer {
 public:
  virtual ~ITextRasterizer() = default;
  virtual bool IsAvailable() const = 0;
  virtual std::optional<ImageData> Render(std::string_view text, const TextStyle& style) = 0;
  virtual TextExtent Measure(std::string_view text, const TextStyle& style) = 0;
};

class TextRasterizer {
 public:
  TextRasterizer();
  ~TextRasterizer();
  TextRasterizer(const TextRasterizer&) = delete;
  TextRasterizer& operator=(const TextRasterizer&) = delete;

  // False when the font library could not start; every call then reports absence.
  bool IsAvailable() const { return impl_->IsAvailable(); }

  // Lines are split at '\n'. Characters the main font lacks are drawn with a fallback family (the CJK one
  // first). Nothing when the family is not installed or the size is not positive. Empty text gives a
  // zero-width image one line high.
  std::optional<ImageData> Render(std::string_view text, const TextStyle& style) { return impl_->Render(text, style); }

  // The size Render would produce, without drawing; {0, 0} when the font is absent.
  TextExtent Measure(std::string_view text, const TextStyle& style) { return impl_->Measure(text, style); }
  TextExtent Measure(std::string_view text, std::string_view family, int pixelSize, bool bold = false);

 private:
  std::unique_ptr<ITextRasterizer> impl_;
};

}  // namespace plat
