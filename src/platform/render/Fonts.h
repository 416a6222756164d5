#pragma once
// Font lookup through the platform services (fontconfig on desktop). Families are named as the text
// elements name them; the result is a font file the text rasterizer can open, or nothing when the family (or an
// accepted stand-in) is not installed.
#include <optional>
#include <string>
#include <string_view>

namespace plat {

inline constexpr std::string_view kLatinFontFamily = "DejaVu Sans";
inline constexpr std::string_view kCjkFontFamily = "WenQuanYi Micro Hei";
// The rounded face of the logo and the headings (Debian's fonts-comfortaa). Where it is not installed,
// texts asking for it get the Latin family and the log says so once.
inline constexpr std::string_view kDisplayFontFamily = "Comfortaa";

// A face inside a font file: collections (.ttc) hold several, so the index matters when opening it.
struct FontFace {
  std::string file;
  int index = 0;
  bool bold = false;  // the face itself is bold (otherwise a bold request needs synthetic emboldening)
};

// Looks the family up once and caches the answer (also a miss). fontconfig always returns its best match,
// so the match is accepted only when its family is the asked one or a known stand-in for it. A missing
// display family falls back to the Latin one.
std::optional<FontFace> FindFontFace(std::string_view family, bool bold = false);
std::optional<std::string> FindFontFile(std::string_view family, bool bold = false);

// The font family that shows a language's texts: the CJK family for Chinese, DejaVu Sans otherwise.
std::string_view FontFor(std::string_view languageCode);

}  // namespace plat
