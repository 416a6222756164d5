#pragma once
// Text for generated art: a fixed font file found through fontconfig, rendered once at a fixed size.
#include <cstdint>
#include <string>
#include <vector>

namespace artgen {

struct AlphaMask {
  int width = 0, height = 0;
  std::vector<std::uint8_t> alpha;  // rows top to bottom
  // The rows and columns that hold ink (for placing the text by what is visible, not by the font box).
  int inkLeft = 0, inkTop = 0, inkRight = 0, inkBottom = 0;  // right and bottom exclusive
};

// The font file of exactly this family and weight; throws when it is not installed, since art made with
// a stand-in font would differ from machine to machine.
std::string FindFontFile(const std::string& family, bool bold);

// Anti-aliased (blended) glyph coverage, normal hinting and kerning: the same bytes for the same font file.
AlphaMask RenderText(const std::string& fontFile, int pixelSize, const std::string& utf8);

}  // namespace artgen
