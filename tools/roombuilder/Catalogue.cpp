/*
 * Walks the data folder of an assets directory, turns each room record that passes its checks into
 * an entry, and derives from entries and their variants the names built levels go by. Scan drives
 * it: it reads the JSON files in sorted order, looks up defaults by room class, and sends problems
 * to the Reporter, dropping the faulty record and carrying on with the next. Start rooms are
 * marked only after the last file, and the naming methods rely on entries having passed Scan.
 */
#include "Catalogue.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <map>

#include <nlohmann/json.hpp>

namespace roombuilder {
namespace fs = std::filesystem;
namespace {

// The order matters: a number in the data indexes this table, and RotationFromName casts the index
// straight to the enum.
constexpr std::array<const char*, 4> kRotations = {"DEFAULT", "ROTATION90", "ROTATION180", "ROTATION270"};
constexpr std::array<const char*, 4> kDifficulties = {"EASY", "MEDIUM", "HARD", "EXTREME"};

// Only ASCII letters change, so the names don't depend on the locale.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// An enum field given by name or by number.
std::optional<std::string> EnumName(const nlohmann::json& v, const std::array<const char*, 4>& names) {
  if (v.is_number_integer()) {
    const int i = v.get<int>();
    if (i >= 0 && i < static_cast<int>(names.size())) return names[static_cast<std::size_t>(i)];
  } else if (v.is_string()) {
    const std::string s = v.get<std::string>();
    for (const char* n : names)
      if (s == n) return s;
  }
  return std::nullopt;
}

struct Kind {
  std::string folder, settings, segment;
};

// Folders, settings names and segment classes by room-data class, as the game derives them.
std::optional<Kind> KindOf(const std::string& type, const nlohmann::json& fields) {
  if (type == "RegularRoomData") return Kind{"regular", "RegularRoomSettings", "LevelSegment"};
  if (type == "RewardRoomData") return Kind{"Reward", "RewardRoomSettings", "RewardSegment"};
  if (type == "BrokenRoomData") return Kind{"Broken", "PuzzleRoomSettings", "LevelSegment"};
  if (type == "ShopRoomData") return Kind{"shop", "ShopRoomSettings", "ShopSegment"};
  if (type == "PylonRoomData") return Kind{"Pylon", "PylonRoomSettings", "PylonSegment"};
  if (type == "PuzzleRoomData") {
    // The room type may be a name or a number, and 1 counts as PUSH. A missing field means a
    // regular puzzle.
    const nlohmann::json kind = fields.value("roomType", nlohmann::json("REGULAR"));
    const bool push = kind == "PUSH" || kind == 1;
    return Kind{push ? "puzzle/push" : "puzzle/regular", push ? "PushPuzzleRoomSettings" : "PuzzleRoomSettings",
                "PuzzleSegment"};
  }
  return std::nullopt;
}

std::optional<nlohmann::json> ReadJson(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  // With exceptions off, a syntax error yields a discarded value instead of a throw.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  if (doc.is_discarded()) return std::nullopt;
  return doc;
}

// Gives the form other records use to refer to an asset: data/rooms/Cave.json becomes
// "rooms/Cave", with forward slashes on every platform.
std::string AssetNameOf(const fs::path& dataDir, const fs::path& file) {
  fs::path rel = fs::relative(file, dataDir);
  rel.replace_extension();
  return rel.generic_string();
}

}  // namespace

std::string Variant::Name() const {
  return std::string(kRotations[static_cast<std::size_t>(rotation)]) + (flipped ? " flipped" : "");
}

// The default, unflipped variant adds nothing; ROTATION90 flipped gives "_rotation90_flippedx".
std::string Variant::Suffix() const {
  std::string s;
  if (rotation != RoomData::RotationSpace::DEFAULT) s = "_" + Lower(kRotations[static_cast<std::size_t>(rotation)]);
  if (flipped) s += "_flippedx";
  return s;
}

std::optional<RoomData::RotationSpace> Variant::RotationFromName(std::string_view name) {
  for (std::size_t i = 0; i < kRotations.size(); ++i)
    if (name == kRotations[i]) return static_cast<RoomData::RotationSpace>(i);
  return std::nullopt;
}

std::string RoomEntry::MapName() const {
  const std::size_t slash = texture.rfind('/');
  return slash == std::string::npos ? texture : texture.substr(slash + 1);
}

// Texture "maps/Cave" at HARD, turned by 90 degrees, becomes "cave_hard_rotation90".
std::string RoomEntry::LevelName(const Variant& v) const { return Lower(MapName() + "_" + difficulty) + v.Suffix(); }

std::string RoomEntry::TemplateName(const Variant& v) const { return "rooms/" + folder + "/" + LevelName(v); }

std::string RoomEntry::SegmentClass() const {
  // Empty fields are enough here, since both puzzle kinds share one segment class. The type must
  // be one KindOf knows, which Scan ensures.
  return start ? "StartLevelSegment" : KindOf(type, nlohmann::json::object())->segment;
}

void Reporter::Error(const std::string& text) {
  ++errors_;
  std::fprintf(stderr, "roombuilder: error: %s\n", text.c_str());
}

void Reporter::Warning(const std::string& text) { std::fprintf(stderr, "roombuilder: warning: %s\n", text.c_str()); }

Catalogue Catalogue::Scan(const fs::path& assetsDir, Reporter& report) {
  Catalogue out;
  const fs::path dataDir = assetsDir / "data";
  std::set<std::string> startRooms;
  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(dataDir, ec))
    for (const auto& e : fs::recursive_directory_iterator(dataDir))
      if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration has no fixed order; sorting keeps the room order and the messages the same
  // from run to run.
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    std::optional<nlohmann::json> doc = ReadJson(file);
    if (!doc || !doc->is_object() || !doc->contains("type") || !(*doc)["type"].is_string()) continue;
    const std::string type = (*doc)["type"].get<std::string>();
    const nlohmann::json fields = doc->value("fields", nlohmann::json::object());
    const std::string where = file.string();
    if (!fields.is_object()) {
      report.Error(where + ": field 'fields': expected an object of the record's fields");
      continue;
    }
    if (type == "RoomCatalogue") {
      for (const nlohmann::json& s : fields.value("startsegments", nlohmann::json::array()))
        if (s.is_object() && s.contains("asset") && s["asset"].is_string())
          startRooms.insert(s["asset"].get<std::string>());
      continue;
    }
    // The length test comes first because size() - 8 would wrap around for shorter names. Records
    // of other types are skipped silently.
    if (type.size() < 8 || type.compare(type.size() - 8, 8, "RoomData") != 0) continue;
    std::optional<Kind> kind = KindOf(type, fields);
    if (!kind) {
      report.Error(where + ": unknown room type '" + type + "'");
      continue;
    }
    RoomEntry room;
    room.asset = AssetNameOf(dataDir, file);
    room.type = type;
    room.folder = kind->folder;
    room.settings = kind->settings;
    // Settings named by the record replace the default of its class.
    if (auto s = fields.find("roomGeneratorSettings"); s != fields.end()) {
      if (!s->is_object() || !s->contains("asset") || !(*s)["asset"].is_string()) {
        report.Error(where + ": field 'roomGeneratorSettings': expected {\"asset\": name}");
        continue;
      }
      room.settings = (*s)["asset"].get<std::string>();
    }
    // Checked before the read below, because value() throws when the field holds something other
    // than a string.
    if (auto t = fields.find("roomTexture"); t != fields.end() && !t->is_string()) {
      report.Error(where + ": field 'roomTexture': expected the colour map's name");
      continue;
    }
    room.texture = fields.value("roomTexture", std::string());
    if (room.texture.empty()) {
      report.Error(where + ": field 'roomTexture': the room has no colour map");
      continue;
    }
    const std::optional<std::string> difficulty =
        EnumName(fields.value("difficulty", nlohmann::json("EASY")), kDifficulties);
    if (!difficulty) {
      report.Error(where + ": field 'difficulty': expected one of EASY, MEDIUM, HARD, EXTREME");
      continue;
    }
    room.difficulty = *difficulty;
    // The break below leaves only the inner loop, so this flag carries the failure out and the
    // whole room is dropped.
    bool modesOk = true;
    const nlohmann::json modes = fields.value("levelModes", nlohmann::json::array());
    if (!modes.is_array()) {
      report.Error(where + ": field 'levelModes': expected a list of variants");
      continue;
    }
    for (const nlohmann::json& m : modes) {
      std::optional<std::string> rotation =
          m.is_object() ? EnumName(m.value("rotationSpace", nlohmann::json("DEFAULT")), kRotations) : std::nullopt;
      if (!rotation || (m.contains("flipped") && !m["flipped"].is_boolean())) {
        report.Error(where + ": field 'levelModes': expected {\"rotationSpace\": DEFAULT..ROTATION270, \"flipped\"}");
        modesOk = false;
        break;
      }
      // The dereference holds because EnumName returns only names from kRotations.
      room.variants.push_back({*Variant::RotationFromName(*rotation), m.value("flipped", false)});
    }
    if (!modesOk) continue;
    if (room.variants.empty()) {
      report.Error(where + ": field 'levelModes': the room lists no variants, so none would be built");
      continue;
    }
    out.rooms.push_back(std::move(room));
  }
  // Done last, as the record listing the start rooms may sort after the rooms it names.
  for (RoomEntry& r : out.rooms) r.start = startRooms.count(r.asset) > 0;
  return out;
}

// Compares the full texture name, folders included. If several rooms share it, the first by file
// path wins. The pointer is valid only while `rooms` is unchanged.
const RoomEntry* Catalogue::FindByTexture(std::string_view texture) const {
  for (const RoomEntry& r : rooms)
    if (r.texture == texture) return &r;
  return nullptr;
}

}  // namespace roombuilder
