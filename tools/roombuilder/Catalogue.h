#pragma once
// What the room builder reads besides the colour maps: every room-data record under assets/data (its
// type, colour map, difficulty, variants and settings) and the catalogue's start rooms. Read as plain
// JSON: the builder knows the record layout, not the game's room classes.
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "world/RoomData.hpp"

namespace roombuilder {

struct Variant {
  RoomData::RotationSpace rotation = RoomData::RotationSpace::DEFAULT;
  bool flipped = false;

  // "DEFAULT", "ROTATION90 flipped", ...
  std::string Name() const;
  // The suffix of built names: "" for DEFAULT, "_rotation90", then "_flippedx" when mirrored.
  std::string Suffix() const;
  static std::optional<RoomData::RotationSpace> RotationFromName(std::string_view name);
};

struct RoomEntry {
  std::string asset;       // the record's asset path, e.g. "rooms/room01"
  std::string type;        // "RegularRoomData", ...
  std::string texture;     // the colour map under rooms/, without ".png"
  std::string difficulty;  // "EASY", ...
  std::string settings;    // the settings asset's name
  std::string folder;      // where its built variants go, e.g. "regular"
  bool start = false;      // listed as a start room by a catalogue
  std::vector<Variant> variants;

  // The colour map's name: the part of `texture` after the last '/'.
  std::string MapName() const;
  // The map's name and difficulty in lower case, then the variant's suffix.
  std::string LevelName(const Variant& v) const;
  // Where play loads it: "rooms/" + folder + "/" + LevelName.
  std::string TemplateName(const Variant& v) const;
  // The segment class a built room of this kind carries.
  std::string SegmentClass() const;
};

class Reporter {
 public:
  void Error(const std::string& text);
  void Warning(const std::string& text);
  int errors() const { return errors_; }

 private:
  int errors_ = 0;
};

struct Catalogue {
  std::vector<RoomEntry> rooms;
  // Records that could not be read are reported as errors.
  static Catalogue Scan(const std::filesystem::path& assetsDir, Reporter& report);
  // The entry whose colour map is `texture`, or none.
  const RoomEntry* FindByTexture(std::string_view texture) const;
};

}  // namespace roombuilder
