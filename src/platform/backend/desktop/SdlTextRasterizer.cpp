#include "platform/backend/desktop/SdlTextRasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <mutex>
#include <tuple>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Utf8.h"

namespace plat {

namespace {

// SDL2_ttf is shared with whatever else in the process uses it; start it with the first user, stop it
// after the last.
std::mutex gTtfMutex;
int gTtfUsers = 0;

bool AcquireTtf() {
  std::lock_guard lock(gTtfMutex);
  if (gTtfUsers == 0 && TTF_Init() != 0) {
    Log::Warning(std::string("text: SDL2_ttf could not start: ") + TTF_GetError());
    return false;
  }
  ++gTtfUsers;
  return true;
}

void ReleaseTtf() {
  std::lock_guard lock(gTtfMutex);
  if (--gTtfUsers == 0) TTF_Quit();
}

struct FontKey {
  std::string file;
  int index = 0;
  int size = 0;
  bool embolden = false;
  auto operator<=>(const FontKey&) const = default;
};

struct FontCloser {
  void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};

struct CachedFont {
  std::unique_ptr<TTF_Font, FontCloser> font;
  std::uint64_t lastUse = 0;
};

// Best-fit text tries many sizes; keep the recent ones open, not all of them.
constexpr std::size_t kMaxOpenFonts = 32;
static_assert(kMaxOpenFonts > 3, "a layout must keep its fonts open");

struct Run {
  TTF_Font* font = nullptr;
  std::string utf8;
  int x = 0, width = 0;
};

struct Line {
  std::vector<Run> runs;
  int width = 0;
};

struct Layout {
  std::vector<Line> lines;
  int width = 0, height = 0;
  int firstBaseline = 0, pitch = 0;
};

bool IsSpace(char32_t cp) { return cp == U' ' || cp == U'\u3000' || cp == U'\u00A0'; }

}  // namespace

struct SdlTextRasterizer::Impl {
  bool ttf = false;
  std::map<FontKey, CachedFont> fonts;
  std::uint64_t useCounter = 0;

  // Eviction drops the least recently used font. One layout holds at most three (main and two fallbacks),
  // all used more recently than anything else, so it never loses a font it is still using.
  TTF_Font* Open(std::string_view family, int size, bool bold) {
    const auto face = FindFontFace(family, bold);
    if (!face) return nullptr;
    FontKey key{face->file, face->index, size, bold && !face->bold};
    auto it = fonts.find(key);
    if (it == fonts.end()) {
      TTF_Font* font = TTF_OpenFontIndex(face->file.c_str(), size, face->index);
      if (!font) {
        Log::Debug("text: cannot open " + face->file + ": " + TTF_GetError());
        return nullptr;
      }
      // A family without a bold face (the CJK one) is emboldened by SDL2_ttf instead.
      if (key.embolden) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
      if (fonts.size() >= kMaxOpenFonts) {
        auto oldest = std::min_element(fonts.begin(), fonts.end(), [](const auto& a, const auto& b) {
          return a.second.lastUse < b.second.lastUse;
        });
        fonts.erase(oldest);
      }
      it = fonts.emplace(std::move(key), CachedFont{std::unique_ptr<TTF_Font, FontCloser>(font), 0}).first;
    }
    it->second.lastUse = ++useCounter;
    return it->second.font.get();
  }

  std::optional<Layout> LayOut(std::string_view text, const TextStyle& style) {
    if (!ttf || style.pixelSize <= 0) return std::nullopt;
    TTF_Font* main = Open(style.family, style.pixelSize, style.bold);
    if (!main) return std::nullopt;

    // Fallbacks are opened only when a character needs them.
    std::vector<std::string_view> fallbackFamilies;
    for (std::string_view family : {kCjkFontFamily, kLatinFontFamily}) {
      if (family != style.family) fallbackFamilies.push_back(family);
    }
    std::vector<TTF_Font*> fallbacks(fallbackFamilies.size(), nullptr);
    std::vector<bool> tried(fallbackFamilies.size(), false);
    auto fontFor = [&](char32_t cp, TTF_Font* current) -> TTF_Font* {
      // Spaces stay with the run they are in so a CJK phrase is not cut into pieces.
      if (current && IsSpace(cp) && TTF_GlyphIsProvided32(current, cp)) return current;
      if (TTF_GlyphIsProvided32(main, cp)) return main;
      for (std::size_t i = 0; i < fallbackFamilies.size(); ++i) {
        if (!tried[i]) {
          fallbacks[i] = Open(fallbackFamilies[i], style.pixelSize, style.bold);
          tried[i] = true;
        }
        if (fallbacks[i] && TTF_GlyphIsProvided32(fallbacks[i], cp)) return fallbacks[i];
      }
      return main;  // shows the main font's missing-glyph box
    };

    Layout layout;
    layout.lines.emplace_back();
    std::vector<TTF_Font*> used{main};
    for (char32_t cp : Utf8::DecodeAll(text)) {
      if (cp == U'\n') {
        layout.lines.emplace_back();
        continue;
      }
      if (cp == U'\t') cp = U' ';
      if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0)) continue;  // other control characters have no glyph
      Line& line = layout.lines.back();
      TTF_Font* current = line.runs.empty() ? nullptr : line.runs.back().font;
      TTF_Font* font = fontFor(cp, current);
      if (font != current) {
        line.runs.push_back(Run{font, {}, 0, 0});
        if (std::find(used.begin(), used.end(), font) == used.end()) used.push_back(font);
      }
      Utf8::Append(line.runs.back().utf8, cp);
    }

    for (Line& line : layout.lines) {
      for (Run& run : line.runs) {
        int w = 0, h = 0;
        if (TTF_SizeUTF8(run.font, run.utf8.c_str(), &w, &h) != 0) w = 0;
        run.x = line.width;
        run.width = w;
        line.width += w;
      }
      layout.width = std::max(layout.width, line.width);
    }
    for (Line& line : layout.lines) {
      const int shift = style.align == TextAlign::Left     ? 0
                        : style.align == TextAlign::Center ? (layout.width - line.width) / 2
                                                           : layout.width - line.width;
      for (Run& run : line.runs) run.x += shift;
    }

    // Every line shares one baseline grid, tall enough for the tallest font used anywhere in the text.
    int ascent = 0, descent = 0;
    for (TTF_Font* font : used) {
      ascent = std::max(ascent, TTF_FontAscent(font));
      descent = std::max(descent, -TTF_FontDescent(font));
    }
    const float spacing = std::max(0.0f, style.lineSpacing);
    layout.pitch = static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(main)) * spacing));
    layout.firstBaseline = ascent;
    layout.height = ascent + descent + static_cast<int>(layout.lines.size() - 1) * layout.pitch;
    return layout;
  }
};

SdlTextRasterizer::SdlTextRasterizer() : impl_(std::make_unique<Impl>()) { impl_->ttf = AcquireTtf(); }

SdlTextRasterizer::~SdlTextRasterizer() {
  const bool ttf = impl_->ttf;
  impl_.reset();  // fonts must close before SDL2_ttf stops
  if (ttf) ReleaseTtf();
}

bool SdlTextRasterizer::IsAvailable() const { return impl_->ttf; }

TextExtent SdlTextRasterizer::Measure(std::string_view text, const TextStyle& style) {
  const auto layout = impl_->LayOut(text, style);
  if (!layout) return {};
  return {layout->width, layout->height};
}

std::optional<ImageData> SdlTextRasterizer::Render(std::string_view text, const TextStyle& style) {
  const auto layout = impl_->LayOut(text, style);
  if (!layout) return std::nullopt;
  ImageData image;
  image.width = layout->width;
  image.height = layout->height;
  image.rgba.assign(static_cast<std::size_t>(image.width) * image.height * 4, 0);
  for (std::size_t i = 0; i < image.rgba.size(); i += 4) image.rgba[i] = image.rgba[i + 1] = image.rgba[i + 2] = 255;

  const SDL_Color white{255, 255, 255, 255};
  for (std::size_t li = 0; li < layout->lines.size(); ++li) {
    const int baseline = layout->firstBaseline + static_cast<int>(li) * layout->pitch;
    for (const Run& run : layout->lines[li].runs) {
      if (run.width <= 0) continue;  // only spaces or zero-width marks: nothing to draw
      SDL_Surface* glyphs = TTF_RenderUTF8_Blended(run.font, run.utf8.c_str(), white);
      SDL_Surface* rgba = glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
      SDL_FreeSurface(glyphs);
      if (!rgba) {
        Log::Warning(std::string("text: rendering failed: ") + SDL_GetError());
        return std::nullopt;
      }
      // The rendered surface has the font's ascent above its baseline.
      const int top = baseline - TTF_FontAscent(run.font);
      const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
      for (int y = 0; y < rgba->h; ++y) {
        const int dy = top + y;
        if (dy < 0 || dy >= image.height) continue;
        for (int x = 0; x < rgba->w; ++x) {
          const int dx = run.x + x;
          if (dx < 0 || dx >= image.width) continue;
          const unsigned a = src[static_cast<std::size_t>(y) * rgba->pitch + static_cast<std::size_t>(x) * 4 + 3];
          if (a == 0) continue;
          std::uint8_t& dst = image.rgba[(static_cast<std::size_t>(dy) * image.width + dx) * 4 + 3];
          // Overlapping lines (tight spacing) combine as "over", not as a sum that would saturate.
          dst = static_cast<std::uint8_t>(a + (dst * (255u - a) + 127u) / 255u);
        }
      }
      SDL_FreeSurface(rgba);
    }
  }
  return image;
}

}  // namespace plat
