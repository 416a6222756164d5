/*
 * Turns a font family and weight into a font file, and a string into a coverage mask with the
 * bounds of its visible pixels. The path that FindFontFile returns can be passed straight to
 * RenderText, which opens and closes the font on each call. Both throw std::runtime_error on
 * failure, with library handles held in smart pointers so that they are released on the way out.
 * SDL_ttf must be initialised before RenderText is called.
 */
#include "Text.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string_view>

namespace artgen {

namespace {

// fontconfig answers a bold request for a family without a bold face with the regular face marked for
// synthetic emboldening; that would not be the font the art was designed with.
bool Emboldened(FcPattern* match) {
  FcBool embolden = FcFalse;
  // A pattern without this property gives a result other than FcResultMatch and so counts as not
  // emboldened.
  return FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden;
}

}  // namespace

std::string FindFontFile(const std::string& family, bool bold) {
  const int wantedWeight = bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
  if (!pattern) throw std::runtime_error("fontconfig: out of memory");
  FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern.get(), FC_WEIGHT, wantedWeight);
  FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
  // FcFontMatch expects both substitutions to have been applied, the configuration's rules first
  // and then the defaults for whatever is still unset.
  FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
  FcDefaultSubstitute(pattern.get());
  FcResult result = FcResultNoMatch;
  std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(FcFontMatch(nullptr, pattern.get(), &result),
                                                                FcPatternDestroy);
  FcChar8* name = nullptr;
  FcChar8* file = nullptr;
  int weight = -1;
  // FcFontMatch returns the nearest font, not an exact one, so family and weight are compared
  // again here. The family comparison is case-sensitive and looks at the first listed name alone.
  if (!match || FcPatternGetString(match.get(), FC_FAMILY, 0, &name) != FcResultMatch ||
      std::string_view(reinterpret_cast<const char*>(name)) != family ||
      FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) != FcResultMatch || weight != wantedWeight ||
      FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch || Emboldened(match.get())) {
    throw std::runtime_error("font not installed: " + family + (bold ? " Bold" : ""));
  }
  // The path belongs to the match pattern; the returned string copies it before the pattern is
  // destroyed.
  return reinterpret_cast<const char*>(file);
}

AlphaMask RenderText(const std::string& fontFile, int pixelSize, const std::string& utf8) {
  std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)> font(TTF_OpenFont(fontFile.c_str(), pixelSize), TTF_CloseFont);
  if (!font) throw std::runtime_error("cannot open " + fontFile + ": " + TTF_GetError());
  TTF_SetFontHinting(font.get(), TTF_HINTING_NORMAL);
  TTF_SetFontKerning(font.get(), 1);
  SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font.get(), utf8.c_str(), SDL_Color{255, 255, 255, 255});
  // RGBA32 fixes the byte order in memory on either endianness, so alpha is the fourth byte of a
  // pixel. A failed render leaves this null as well, and one check below covers both failures.
  std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> rgba(
      glyphs ? SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0) : nullptr, SDL_FreeSurface);
  SDL_FreeSurface(glyphs);
  if (!rgba) throw std::runtime_error(std::string("cannot render text: ") + TTF_GetError());

  AlphaMask mask;
  mask.width = rgba->w;
  mask.height = rgba->h;
  mask.alpha.resize(static_cast<std::size_t>(mask.width) * mask.height);
  // The minimums start past the far edge and the maximums at 0, so the first inked pixel sets all
  // four. Ink in columns 3 to 7 gives inkLeft 3 and inkRight 8.
  mask.inkLeft = mask.width;
  mask.inkTop = mask.height;
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < mask.height; ++y) {
    for (int x = 0; x < mask.width; ++x) {
      // Surface rows are pitch bytes apart, which may include padding, while the mask's rows are
      // packed.
      const std::uint8_t a = pixels[static_cast<std::size_t>(y) * rgba->pitch + static_cast<std::size_t>(x) * 4 + 3];
      mask.alpha[static_cast<std::size_t>(y) * mask.width + x] = a;
      if (a) {
        mask.inkLeft = std::min(mask.inkLeft, x);
        mask.inkTop = std::min(mask.inkTop, y);
        mask.inkRight = std::max(mask.inkRight, x + 1);
        mask.inkBottom = std::max(mask.inkBottom, y + 1);
      }
    }
  }
  // Any inked pixel makes inkRight at least 1, so 0 means that nothing visible was drawn, as with
  // a string of spaces.
  if (mask.inkRight == 0) throw std::runtime_error("text rendered no ink: " + utf8);
  return mask;
}

}  // namespace artgen
