/*
 * Reads a room type's settings from authored fields and resolves the background swatch by name
 * when asked. Element templates are kept as paths that are checked for form here but not loaded. A
 * bad field is reported through the reader and leaves the value held before.
 */
#include "world/RoomGeneratorSettings.hpp"

#include "world/TileMap.hpp"

namespace {

void ReadTemplate(const plat::FieldReader& r, std::string_view field, std::string& out) {
  std::string path;
  r.Read(field, path);
  // An absent or empty path keeps the current value without an error, so a field can simply be
  // left out.
  if (path.empty()) return;
  if (!plat::Assets::IsValidPath(path)) return r.Error(field, "expected a template path (no '..', no leading '/')");
  out = path;
}

}  // namespace

plat::DataAsset* RoomGeneratorSettings::GetBackgroundColor() const {
  return _backgroundColor.empty() ? nullptr : plat::Assets::LoadAny(_backgroundColor);
}

void RoomGeneratorSettings::ReadFields(const plat::FieldReader& r) {
  ReadTemplate(r, "wallSide", wallSide);
  ReadTemplate(r, "leftLedgeTemplate", leftLedgeTemplate);
  ReadTemplate(r, "rightLedgeTemplate", rightLedgeTemplate);
  ReadTemplate(r, "topLedgeTemplate", topLedgeTemplate);
  ReadTemplate(r, "bottomLedgeTemplate", bottomLedgeTemplate);
  ReadTemplate(r, "reviveGroundElementTemplate", reviveGroundElementTemplate);
  // Kept by name: the swatch type belongs to the interface code and may load later than rooms.
  if (const nlohmann::json* swatch = r.Raw("backgroundColor")) {
    // A null swatch is accepted in silence and keeps the current name; any other shape is an
    // error.
    if (swatch->is_object() && swatch->contains("asset") && (*swatch)["asset"].is_string())
      _backgroundColor = (*swatch)["asset"].get<std::string>();
    else if (!swatch->is_null())
      r.Error("backgroundColor", "expected {\"asset\": name}");
  }
  if (const nlohmann::json* list = r.Raw("tileTypes")) {
    if (!list->is_array()) return r.Error("tileTypes", "expected a list of tile types");
    // The types are gathered aside and moved in whole, so a value that is not a list leaves the
    // old types in place. Given [5, wall], entry 0 becomes a blank type and the wall still lands
    // at kWallIndex.
    std::vector<TileType> read;
    for (std::size_t i = 0; i < list->size(); ++i) {
      if (!(*list)[i].is_object()) {
        // Kept as a blank entry so the indices after it (the wall at 1) stay where they were authored.
        r.Error("tileTypes", "expected a list of tile types");
        read.emplace_back();
        continue;
      }
      read.push_back(TileType::FromFields(r.Nested((*list)[i], "tileTypes[" + std::to_string(i) + "]")));
    }
    tileTypes = std::move(read);
  }
}

void RoomGeneratorSettings::RegisterAssetTypes() {
  plat::Assets::RegisterType<RoomGeneratorSettings>("RoomGeneratorSettings");
  plat::Assets::RegisterType<TileMap>("TileMap");
}
