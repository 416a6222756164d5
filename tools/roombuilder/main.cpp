// roombuilder: checks the room colour maps and writes the room templates the game loads.
//
//   roombuilder --assets DIR --out DIR
//       Reads every room-data record under DIR/data with its colour map (DIR/rooms/<map>.png) and room
//       settings, checks each variant against the room rules and writes one template per variant to
//       OUT/<folder>/<name><variant>.room (loaded in play as "rooms/<folder>/<name><variant>"). Any fault
//       ends with the map, the variant, the cell and the rule, and exit status 1.
//   roombuilder --show MAP [--variant V] [--flipped]
//       Prints the parsed map (a file, or a map name under the assets' rooms/) as text, then its faults.
//   roombuilder --cells MAP [--variant V] [--flipped]
//       Parses any colour map without the room rules and prints its cells in parse order as JSON lines
//       {"x":X,"y":Y,"color":"rrggbbaa","around":S}.
// V is DEFAULT, ROTATION90, ROTATION180 or ROTATION270.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "Catalogue.h"
#include "RoomRules.h"
#include "RoomWriter.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/scene/Assets.h"
#include "platform/scene/Blueprint.h"
#include "world/ColorDataParser.hpp"
#include "world/RoomGeneratorSettings.hpp"

namespace {

namespace fs = std::filesystem;
using namespace roombuilder;

// Turns a template name into the seed for its tile looks. The product wraps at 64 bits, which is
// well defined for unsigned numbers, and reading bytes as unsigned char keeps those above 127 from
// being sign-extended. Changing a constant, or renaming a room, reseeds the choice of looks.
std::uint64_t Fnv1a(const std::string& text) {
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) h = (h ^ c) * 1099511628211ull;
  return h;
}

// Log lines of the engine layer (asset and template loading) count as the builder's own faults.
void RouteLog(Reporter& report) {
  plat::Log::SetMinimumLevel(plat::LogLevel::Info);
  // The sink holds a reference to the caller's Reporter, so Build and Show both clear it before
  // that local goes away. Levels other than Error and Warning are dropped here.
  plat::Log::SetPlatformSink([&report](plat::LogLevel level, std::string_view text) {
    if (level == plat::LogLevel::Error)
      report.Error(std::string(text));
    else if (level == plat::LogLevel::Warning)
      report.Warning(std::string(text));
  });
}

// Has to run before the catalogue is scanned or settings are loaded, since it sets where the
// engine layer looks for assets and templates.
void UseAssets(const fs::path& assets) {
  plat::Assets::SetRoot(assets.string());
  plat::Blueprint::SetSearchPath({(assets / "templates").string()});
  RoomGeneratorSettings::RegisterAssetTypes();
}

// Names each map as the room data does: relative to rooms/, without extension and with forward
// slashes, so rooms/a/b.png becomes "a/b". Directory iteration has no fixed order, hence the sort,
// which keeps the warnings in the same order on each run. A missing folder gives an empty list.
std::vector<std::string> MapsUnder(const fs::path& roomsDir) {
  std::vector<std::string> out;
  std::error_code ec;
  if (!fs::is_directory(roomsDir, ec)) return out;
  for (const auto& e : fs::recursive_directory_iterator(roomsDir))
    if (e.is_regular_file() && e.path().extension() == ".png") {
      fs::path rel = fs::relative(e.path(), roomsDir);
      rel.replace_extension();
      out.push_back(rel.generic_string());
    }
  std::sort(out.begin(), out.end());
  return out;
}

int Build(const fs::path& assets, const fs::path& out) {
  Reporter report;
  RouteLog(report);
  UseAssets(assets);
  const Catalogue catalogue = Catalogue::Scan(assets, report);
  const fs::path roomsDir = assets / "rooms";
  for (const std::string& map : MapsUnder(roomsDir))
    if (!catalogue.FindByTexture(map))
      report.Warning("rooms/" + map + ".png: no room data names this colour map, so it is not built");

  // Old templates go first: a renamed room must not leave a loadable ghost behind.
  std::error_code ec;
  if (fs::is_directory(out, ec))
    for (const auto& e : fs::recursive_directory_iterator(out))
      if (e.is_regular_file() &&
          (e.path().extension() == ".room" || e.path().extension() == plat::Blueprint::kPackExtension))
        fs::remove(e.path(), ec);

  std::map<std::string, bool> settingsChecked;
  nlohmann::ordered_json index = nlohmann::ordered_json::array();
  for (const RoomEntry& room : catalogue.rooms) {
    const std::string mapFile = "rooms/" + room.texture + ".png";
    const std::string label = mapFile + " (" + room.asset + ")";
    if (!fs::is_regular_file(roomsDir / (room.texture + ".png"), ec)) {
      report.Warning(room.asset + ": its colour map " + mapFile + " does not exist yet, so nothing is built for it");
      continue;
    }
    std::string error;
    std::optional<ColorMap> map = ColorMap::Load(room.texture, &error);
    if (!map) {
      report.Error(label + ": " + error);
      continue;
    }
    bool ok = true;
    for (const Fault& f : CheckName(room.MapName())) report.Error(label + ": " + f.ToString()), ok = false;
    for (const Fault& f : CheckShape(*map)) report.Error(label + ": " + f.ToString()), ok = false;
    RoomGeneratorSettings* settings = plat::Assets::Load<RoomGeneratorSettings>(room.settings);
    if (!settings) {
      report.Error(label + ": no room settings '" + room.settings + "' (data/" + room.settings + ".json)");
      continue;
    }
    if (!settingsChecked.count(room.settings)) {
      bool settingsOk = true;
      for (const Fault& f : CheckSettings(*settings)) report.Error(f.ToString()), settingsOk = false;
      settingsChecked[room.settings] = settingsOk;
    }
    if (!ok || !settingsChecked[room.settings]) continue;

    ColorDataParser parser(*map, settings);
    const RoomFacts facts{room.start};
    for (const std::string& w : Warnings(parser, facts)) report.Warning(label + ": " + w);
    // Every variant keeps the rules (a new room must always face the snake with a doorway); the first
    // variant that breaks one is reported, the others would only repeat it.
    bool variantsOk = true;
    for (const Variant& v : room.variants) {
      parser.ProcessData(v.rotation, v.flipped);
      const std::vector<Fault> faults = CheckVariant(parser, facts);
      for (const Fault& f : faults) report.Error(label + ", variant " + v.Name() + ": " + f.ToString());
      if (!faults.empty()) {
        variantsOk = false;
        break;
      }
    }
    if (!variantsOk) continue;
    for (const Variant& v : room.variants) {
      parser.ProcessData(v.rotation, v.flipped);
      const std::string name = room.TemplateName(v);
      const nlohmann::json doc = WriteRoom(parser, *settings, room, v, Fnv1a(name));
      const fs::path file = out / (room.folder + "/" + room.LevelName(v) + ".room");
      fs::create_directories(file.parent_path(), ec);
      // Each output goes to a temporary name and is renamed over its own: a failed or killed build
      // never leaves half a room for the game to load.
      std::string writeError;
      if (!plat::WriteFileAtomically(file.string(), doc.dump() + "\n", &writeError)) {
        report.Error("cannot write " + writeError);
        continue;
      }
      // The compact form beside it, which the game loads without parsing any JSON; written after the
      // text, so it is never older than the text it was made from.
      // Made from the text as written, so its numbers have the kinds a reader of the text would get.
      std::string packError;
      const std::shared_ptr<const plat::Blueprint> bp =
          plat::Blueprint::Parse(nlohmann::json::parse(doc.dump()), file.string(), &packError);
      fs::path packFile = file;
      packFile.replace_extension(plat::Blueprint::kPackExtension);
      if (!bp || !plat::WriteFileAtomically(packFile.string(), bp->Pack(), &writeError)) {
        report.Error(bp ? "cannot write " + writeError : packError);
        continue;
      }
      index.push_back({{"template", name}, {"roomData", room.asset}, {"variant", v.Name()}, {"start", room.start}});
    }
  }
  fs::create_directories(out, ec);
  std::string indexError;
  if (!plat::WriteFileAtomically((out / "index.json").string(), nlohmann::ordered_json{{"rooms", index}}.dump(1) + "\n",
                                 &indexError))
    report.Error("cannot write " + indexError);
  plat::Log::SetPlatformSink({});
  return report.errors() ? 1 : 0;
}

// An existing file wins over a map name of the same spelling. If neither exists the argument comes
// back unchanged, and loading it then fails in Parse.
fs::path ResolveMap(const fs::path& assets, const std::string& map) {
  std::error_code ec;
  if (fs::is_regular_file(map, ec)) return map;
  const fs::path named = assets / "rooms" / (map + ".png");
  return fs::is_regular_file(named, ec) ? named : fs::path(map);
}

// Prints the load error itself and returns nothing, so callers just exit with 1. `settings` may be
// null, as Cells does. Without a turn or a flip ProcessData is not called, and the cells are read
// as the parser's constructor left them.
std::optional<ColorDataParser> Parse(const fs::path& file, const RoomGeneratorSettings* settings,
                                     std::optional<RoomData::RotationSpace> rotation, bool flipped) {
  std::string error;
  std::optional<ColorMap> map = ColorMap::LoadFile(file.string(), &error);
  if (!map) {
    std::fprintf(stderr, "roombuilder: %s\n", error.c_str());
    return std::nullopt;
  }
  ColorDataParser parser(std::move(*map), settings);
  if (rotation.value_or(RoomData::RotationSpace::DEFAULT) != RoomData::RotationSpace::DEFAULT || flipped)
    parser.ProcessData(rotation.value_or(RoomData::RotationSpace::DEFAULT), flipped);
  return parser;
}

int Cells(const fs::path& file, std::optional<RoomData::RotationSpace> rotation, bool flipped) {
  plat::Log::SetMinimumLevel(plat::LogLevel::Info);
  std::optional<ColorDataParser> parser = Parse(file, nullptr, rotation, flipped);
  if (!parser) return 1;
  for (const TileData& t : parser->GetCompleteTileList()) {
    // An ordered_json keeps the keys in the order written here; the plain json type would sort
    // them by name.
    const nlohmann::ordered_json line{
        {"x", t.x}, {"y", t.y}, {"color", ColorMap::HexOf(t.color)}, {"around", t.surroundingTileData.ToString()}};
    std::printf("%s\n", line.dump().c_str());
  }
  return 0;
}

int Show(const fs::path& assets, const std::string& mapArg, std::optional<RoomData::RotationSpace> rotation,
         bool flipped) {
  Reporter report;
  RouteLog(report);
  UseAssets(assets);
  const fs::path file = ResolveMap(assets, mapArg);
  const Catalogue catalogue = Catalogue::Scan(assets, report);
  std::error_code ec;
  // Works back from the file to the name the room data would use, so a path and a map name find
  // the same room. A map that no room data names is shown with the RegularRoomSettings.
  fs::path rel = fs::relative(file, assets / "rooms", ec);
  rel.replace_extension();
  const RoomEntry* room = catalogue.FindByTexture(rel.generic_string());
  const std::string settingsName = room ? room->settings : "RegularRoomSettings";
  const RoomGeneratorSettings* settings = plat::Assets::Load<RoomGeneratorSettings>(settingsName);
  std::optional<ColorDataParser> parser = Parse(file, settings, rotation, flipped);
  plat::Log::SetPlatformSink({});
  if (!parser) return 1;
  const Variant v{rotation.value_or(RoomData::RotationSpace::DEFAULT), flipped};
  std::printf("%s: %d x %d, variant %s, settings %s%s\n", parser->GetName().c_str(), parser->GetWidth(),
              parser->GetHeight(), v.Name().c_str(), settingsName.c_str(),
              room ? (", room data " + room->asset + (room->start ? " (start room)" : "")).c_str() : "");
  int minX = 0, maxX = 0, minY = 0, maxY = 0;
  const auto tiles = parser->GetCompleteTileList();
  const int w = parser->GetWidth(), h = parser->GetHeight();
  // Rounding down lets even sides print too, although they break the shape rule: a width of 11
  // gives -5..5, a width of 10 gives -5..4.
  minX = static_cast<int>(std::floor(-(w - 1) * 0.5));
  maxX = minX + w - 1;
  minY = static_cast<int>(std::floor(-(h - 1) * 0.5));
  maxY = minY + h - 1;
  // y grows upward, so the highest row is printed first.
  for (int y = maxY; y >= minY; --y) {
    std::string row;
    for (int x = minX; x <= maxX; ++x) {
      const TileData* t = parser->GetTileDataFromCoordinate(x, y);
      row += t ? SymbolOf(*t, *parser) : ' ';
      if (x < maxX) row += ' ';
    }
    std::printf("%4d  %s\n", y, row.c_str());
  }
  std::printf("      x %d..%d\n", minX, maxX);
  // The variant rules are tried only on a map of the right shape and with settings loaded. Missing
  // settings give exit status 1 even when no fault is listed.
  std::vector<Fault> faults = CheckShape(parser->GetMap());
  if (faults.empty() && settings) faults = CheckVariant(*parser, RoomFacts{room && room->start});
  if (!settings) std::printf("no settings '%s': colours are shown as '!'\n", settingsName.c_str());
  for (const Fault& f : faults) std::printf("fault: %s\n", f.ToString().c_str());
  if (faults.empty() && settings) std::printf("ok\n");
  return faults.empty() && settings ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Checks room colour maps and writes the room templates.", "roombuilder"};
  std::string assets = DOORSNAKE_ASSETS_DIR;
  std::string out, show, cells, variant;
  bool flipped = false;
  app.add_option("--assets", assets, "the assets folder (data/, rooms/, templates/)")->type_name("DIR");
  app.add_option("--out", out, "where the room templates go")->type_name("DIR");
  app.add_option("--show", show, "print a parsed map as text")->type_name("MAP");
  app.add_option("--cells", cells, "print a map's cells as JSON lines")->type_name("MAP");
  app.add_option("--variant", variant, "DEFAULT, ROTATION90, ROTATION180 or ROTATION270")->type_name("V");
  app.add_flag("--flipped", flipped, "mirror the map after turning it");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Asking for help also arrives here as an exception; CLI11 prints the text and returns 0 for
    // it, and an error code for bad arguments.
    return app.exit(e);
  }
  // Stays empty without --variant, which Parse and Show treat as DEFAULT. Build takes neither this
  // nor --flipped, because it writes the variants each room lists.
  std::optional<RoomData::RotationSpace> rotation;
  if (!variant.empty()) {
    rotation = Variant::RotationFromName(variant);
    if (!rotation) {
      std::fprintf(stderr, "roombuilder: unknown variant '%s' (DEFAULT, ROTATION90, ROTATION180, ROTATION270)\n",
                   variant.c_str());
      return 2;
    }
  }
  // Each test adds 0 or 1, so no mode gives 0 and --out with --show gives 2; both are refused with
  // status 2, apart from the 1 used for faults.
  const int modes = (!show.empty()) + (!cells.empty()) + (!out.empty());
  if (modes != 1) {
    std::fprintf(stderr, "roombuilder: give exactly one of --out DIR, --show MAP, --cells MAP\n");
    return 2;
  }
  if (!cells.empty()) return Cells(cells, rotation, flipped);
  if (!show.empty()) return Show(assets, show, rotation, flipped);
  return Build(assets, out);
}
