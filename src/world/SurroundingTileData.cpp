/*
 * Turns the four neighbour flags into letters and back, refusing text it cannot map exactly.
 */
#include "world/SurroundingTileData.hpp"

std::string SurroundingTileData::ToString() const {
  std::string s;
  if (sameTileAbove) s += 'A';
  if (sameTileBelow) s += 'B';
  if (sameTileLeft) s += 'L';
  if (sameTileRight) s += 'R';
  return s;
}

std::optional<SurroundingTileData> SurroundingTileData::FromString(std::string_view text) {
  SurroundingTileData d;
  for (char c : text) {
    bool* flag = c == 'A'   ? &d.sameTileAbove
                 : c == 'B' ? &d.sameTileBelow
                 : c == 'L' ? &d.sameTileLeft
                 : c == 'R' ? &d.sameTileRight
                            : nullptr;
    // A flag already set means a repeated letter, so "AA" is refused like "X"; empty text gives
    // four clear flags.
    if (!flag || *flag) return std::nullopt;
    *flag = true;
  }
  return d;
}
