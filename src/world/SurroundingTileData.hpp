#pragma once
// Which of a cell's four neighbours count as "the same": the same colour when a map is parsed, wall or
// door when the pattern is recomputed during play. Tile maps pick a sprite by this pattern.
#include <optional>
#include <string>
#include <string_view>

class SurroundingTileData {
 public:
  SurroundingTileData() = default;
  SurroundingTileData(bool above, bool below, bool left, bool right)
      : sameTileAbove(above), sameTileBelow(below), sameTileLeft(left), sameTileRight(right) {}

  bool sameTileAbove = false;
  bool sameTileBelow = false;
  bool sameTileLeft = false;
  bool sameTileRight = false;

  // "A", "B", "L", "R" for the flags that are set, in that order; "" when none is.
  std::string ToString() const;
  // Equal text forms, i.e. all four flags agree.
  bool Matches(const SurroundingTileData& other) const { return ToString() == other.ToString(); }
  bool operator==(const SurroundingTileData&) const = default;

  // The flags of a text form: each of A, B, L, R at most once, in any order. Nothing for other text.
  static std::optional<SurroundingTileData> FromString(std::string_view text);
};
