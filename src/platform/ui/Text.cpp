/*
 * Turns a string into a single textured quad. BuildQuads first calls Refresh, which gathers what
 * affects the pixels into a Look and stops there when it equals the stored one; otherwise it wraps
 * the text, searches for a best-fit size if asked, renders and keeps the texture. Wrapping,
 * measuring and rendering work in pixels, while font sizes, rectangles and quads are in canvas
 * units, so values are multiplied or divided by pixelsPerUnit where they cross. Colour and
 * vertical placement are applied to the quad afterwards and need no new rendering.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "platform/core/Utf8.h"
#include "platform/render/TextRasterizer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Ui.h"

namespace plat {
namespace {

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\t' || cp == U'\u3000'; }

// Scripts written without spaces may break between any two characters.
bool BreaksAnywhere(char32_t cp) {
  return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
         (cp >= 0xFF00 && cp <= 0xFFEF) || (cp >= 0x20000 && cp <= 0x2FFFF);
}

std::u32string_view TrimRight(std::u32string_view s) {
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Greedy wrapping: words (with their trailing spaces) are kept whole where they fit; a word wider
// than the line is cut between characters (and `cutWord` is set).
std::string Wrap(TextRasterizer& raster, std::string_view text, const TextStyle& style, int maxWidth,
                 bool* cutWord = nullptr) {
  // Trailing spaces are left out of the width, so "ab " still fits a line exactly as wide as "ab".
  auto fits = [&](std::u32string_view line) {
    return raster.Measure(Utf8::Encode(TrimRight(line)), style).width <= maxWidth;
  };
  const std::u32string all = Utf8::DecodeAll(text);
  std::u32string out;
  std::size_t start = 0;
  // The `<=` gives an empty text, or one ending in a newline, a last empty paragraph: "a\n" comes
  // round again with start 2 == size and keeps its newline.
  while (start <= all.size()) {
    std::size_t end = all.find(U'\n', start);
    if (end == std::u32string::npos) end = all.size();
    const std::u32string_view paragraph(all.data() + start, end - start);

    std::vector<std::u32string_view> tokens;
    // A token is one break-anywhere character or a run of others, plus the spaces after it: "ab
    // cd" gives "ab  " and "cd". Leading spaces form a token of their own.
    for (std::size_t i = 0; i < paragraph.size();) {
      std::size_t j = i;
      if (BreaksAnywhere(paragraph[j])) {
        ++j;
      } else {
        while (j < paragraph.size() && !IsSpace(paragraph[j]) && !BreaksAnywhere(paragraph[j])) ++j;
      }
      while (j < paragraph.size() && IsSpace(paragraph[j])) ++j;
      if (j == i) ++j;
      tokens.push_back(paragraph.substr(i, j - i));
      i = j;
    }

    std::u32string line;
    auto flush = [&] {
      out += TrimRight(line);
      out.push_back(U'\n');
      line.clear();
    };
    for (std::u32string_view token : tokens) {
      if (!line.empty()) {
        std::u32string candidate = line;
        candidate += token;
        if (fits(candidate)) {
          line = std::move(candidate);
          continue;
        }
        flush();
      }
      if (fits(token)) {
        line = token;
        continue;
      }
      // Also set for a single character wider than the line, so best fit rejects that size too.
      if (cutWord) *cutWord = true;
      for (char32_t cp : token) {
        std::u32string candidate = line;
        candidate.push_back(cp);
        // An empty line takes the character even when it is too wide; otherwise a very narrow box
        // would get an empty line before it.
        if (line.empty() || fits(candidate)) {
          line = std::move(candidate);
        } else {
          flush();
          if (!IsSpace(cp)) line.push_back(cp);
        }
      }
    }
    out += TrimRight(line);
    if (end == all.size()) break;
    out.push_back(U'\n');
    start = end + 1;
  }
  return Utf8::Encode(out);
}

TextStyle StyleOf(const std::string& family, int pixelSize, bool bold, Alignment a, float lineSpacing) {
  TextStyle style;
  style.family = family;
  style.pixelSize = pixelSize;
  style.bold = bold;
  const float h = HorizontalFraction(a);
  style.align = h == 0 ? TextAlign::Left : h == 1 ? TextAlign::Right : TextAlign::Center;
  style.lineSpacing = lineSpacing;
  return style;
}

// Rounds to the nearest pixel but never below 1: 40 units at 0.01 give 0.4, which becomes 1.
int PixelSize(int units, float pixelsPerUnit) {
  return std::max(1, static_cast<int>(std::lround(static_cast<float>(units) * pixelsPerUnit)));
}

TextRasterizer* Raster() {
  Ui* ui = Ui::Current();
  TextRasterizer* r = ui ? &ui->textRasterizer() : nullptr;
  return (r && r->IsAvailable()) ? r : nullptr;
}

}  // namespace

// Keeps 1 <= min <= max, so the search in Refresh has at least one size to try: (20, 5) becomes
// 20..20.
void Text::SetBestFitRange(int minSize, int maxSize) {
  minSize_ = std::max(1, minSize);
  maxSize_ = std::max(minSize_, maxSize);
}

std::optional<Vec2> Text::PreferredSize() const {
  TextRasterizer* raster = Raster();
  if (!raster) return std::nullopt;
  const Canvas* c = canvas();
  const float ppu = c ? c->scaleFactor() : 1.0f;
  // Measured at the pixel size and divided back: at scale 2, 40 units are measured at 80 pixels,
  // and an extent of 300 pixels is reported as 150 units.
  const TextExtent e =
      raster->Measure(text_, StyleOf(font_, PixelSize(fontSize_, ppu), bold_, alignment_, lineSpacing_));
  return Vec2{static_cast<float>(e.width) / ppu, static_cast<float>(e.height) / ppu};
}

void Text::Refresh(float pixelsPerUnit) {
  const RectTransform* r = rectTransform();
  if (!r) return;
  // Written as !(x > 0) so that NaN is caught along with zero and negatives.
  if (!(pixelsPerUnit > 0) || !std::isfinite(pixelsPerUnit)) pixelsPerUnit = 1;
  const RectF box = r->rect();

  Look look;
  look.text = text_;
  look.font = font_;
  look.fontSize = fontSize_;
  look.bold = bold_;
  look.bestFit = bestFit_;
  look.wrap = wrap_;
  // Left at 0 while best fit is off, so changing the range then causes no new rendering; the box
  // sizes below work the same way.
  look.minSize = bestFit_ ? minSize_ : 0;
  look.maxSize = bestFit_ ? maxSize_ : 0;
  look.align = static_cast<int>(HorizontalFraction(alignment_) * 2);
  look.lineSpacing = lineSpacing_;
  look.pixelsPerUnit = pixelsPerUnit;
  if (wrap_ || bestFit_) look.boxWidth = std::max(0, static_cast<int>(std::floor(box.width * pixelsPerUnit + 0.5f)));
  if (bestFit_) look.boxHeight = std::max(0, static_cast<int>(std::floor(box.height * pixelsPerUnit + 0.5f)));
  if (rendered_ && look == look_) return;

  TextRasterizer* raster = Raster();
  if (!raster) return;  // tried again next time: the rasteriser may come with the interface
  // Stored before rendering, so a text that yields no image is not rendered again until its look
  // changes.
  rendered_ = true;
  look_ = look;

  auto layout = [&](int units, std::string& lines, bool* cutWord = nullptr) {
    const TextStyle style = StyleOf(font_, PixelSize(units, pixelsPerUnit), bold_, alignment_, lineSpacing_);
    lines = wrap_ ? Wrap(*raster, text_, style, look.boxWidth, cutWord) : text_;
    return style;
  };
  int size = fontSize_;
  if (bestFit_) {
    // The largest size that fits without cutting a word; extents grow with the size, so halve the range.
    auto fitsAt = [&](int units) {
      std::string lines;
      bool cutWord = false;
      const TextStyle style = layout(units, lines, &cutWord);
      const TextExtent e = raster->Measure(lines, style);
      return !cutWord && e.width <= look.boxWidth && e.height <= look.boxHeight;
    };
    // The range 10..40 tries 25 first; if that fits, 26..40 remains and 33 is next. Each try wraps
    // afresh, since the line breaks depend on the size.
    int lo = minSize_, hi = maxSize_;
    size = minSize_;
    while (lo <= hi) {
      const int mid = lo + (hi - lo) / 2;
      if (fitsAt(mid)) {
        size = mid;
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  resolvedSize_ = size;
  std::string lines;
  const TextStyle style = layout(size, lines);
  ++rasterizations_;
  const auto image = raster->Render(lines, style);
  texture_.reset();
  drawnSize_ = {};
  if (image && image->width > 0 && image->height > 0) {
    texture_ = Texture::FromImage(*image, "text");
    drawnSize_ = {static_cast<float>(image->width) / pixelsPerUnit, static_cast<float>(image->height) / pixelsPerUnit};
  }
}

void Text::BuildQuads(std::vector<UiQuad>& out, float pixelsPerUnit) {
  Refresh(pixelsPerUnit);
  const RectTransform* r = rectTransform();
  if (!r || !texture_) return;
  const RectF box = r->rect();
  UiQuad q;
  q.rect.width = drawnSize_.x;
  q.rect.height = drawnSize_.y;
  q.rect.x = box.x + (box.width - drawnSize_.x) * HorizontalFraction(alignment_);
  // rect.y is the lower edge, so the vertical fraction is reversed. With fraction 0, a box 50 high
  // and text 80 high, y is box.y - 30: the upper edges meet and the excess hangs below.
  q.rect.y = box.y + (box.height - drawnSize_.y) * (1.0f - VerticalFraction(alignment_));
  q.texture = texture_;
  q.color = color();
  out.push_back(std::move(q));
}

}  // namespace plat
