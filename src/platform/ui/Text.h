#pragma once
// UTF-8 plain text over its rectangle. Markup is never interpreted ("<b>" shows as three characters).
// The text is rasterised into a texture at the screen's pixel size and drawn tinted by `color`; it is
// drawn again only when what it looks like changes (text, font, size, best fit, alignment, spacing,
// the wrap width or the screen scale), never for a colour change. Lines wrap at spaces (and between
// CJK characters) to the rectangle's width; lines past the bottom still show.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/render/Fonts.h"
#include "platform/render/Texture.h"
#include "platform/ui/Graphic.h"

namespace plat {

class Text : public Graphic {
 public:
  Text() = default;
  explicit Text(std::string text) : text_(std::move(text)) {}

  const std::string& text() const { return text_; }
  void SetText(std::string t) { text_ = std::move(t); }
  const std::string& font() const { return font_; }  // a font family
  void SetFont(std::string family) { font_ = std::move(family); }
  int fontSize() const { return fontSize_; }  // canvas units
  void SetFontSize(int size) { fontSize_ = size; }
  bool bold() const { return bold_; }
  void SetBold(bool on) { bold_ = on; }
  // Best fit: the largest size in [minSize, maxSize] whose text fits the rectangle (minSize when none does).
  bool bestFit() const { return bestFit_; }
  void SetBestFit(bool on) { bestFit_ = on; }
  int minSize() const { return minSize_; }
  int maxSize() const { return maxSize_; }
  void SetBestFitRange(int minSize, int maxSize);
  Alignment alignment() const { return alignment_; }
  void SetAlignment(Alignment a) { alignment_ = a; }
  float lineSpacing() const { return lineSpacing_; }  // a multiple of the font's line height
  void SetLineSpacing(float s) { lineSpacing_ = s; }
  bool wrap() const { return wrap_; }
  void SetWrap(bool on) { wrap_ = on; }

  // The size the text was last drawn at, in canvas units (the best-fit choice when best fit is on).
  int resolvedFontSize() const { return resolvedSize_; }
  // How many times the text has been rasterised.
  std::uint64_t rasterizations() const { return rasterizations_; }
  // The texture of the last rasterisation (none for empty text or a missing font).
  const std::shared_ptr<Texture>& texture() const { return texture_; }

  // The unwrapped text's extent at fontSize(), in canvas units.
  std::optional<Vec2> PreferredSize() const override;
  void BuildQuads(std::vector<UiQuad>& out, float pixelsPerUnit) override;

 private:
  struct Look {
    std::string text, font;
    int fontSize = 0, minSize = 0, maxSize = 0;
    bool bold = false, bestFit = false, wrap = false;
    int align = 0;
    float lineSpacing = 0, pixelsPerUnit = 0;
    int boxWidth = 0, boxHeight = 0;  // pixels; only when wrapping or fitting
    bool operator==(const Look&) const = default;
  };
  void Refresh(float pixelsPerUnit);

  std::string text_;
  std::string font_{kLatinFontFamily};
  int fontSize_ = 40;
  bool bold_ = false;
  bool bestFit_ = false;
  int minSize_ = 10, maxSize_ = 40;
  Alignment alignment_ = Alignment::UpperLeft;
  float lineSpacing_ = 1;
  bool wrap_ = true;

  bool rendered_ = false;
  Look look_;
  int resolvedSize_ = 0;
  std::uint64_t rasterizations_ = 0;
  std::shared_ptr<Texture> texture_;
  Vec2 drawnSize_;  // canvas units
};

}  // namespace plat
