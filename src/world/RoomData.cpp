/*
 * Works out how likely a room is at a given choice, which of its variants is built next, and the
 * names and paths under which its files are found. ReadFields fills the authored values; GetChance
 * weighs them with the run's statistics; GetLevelToLoad then picks a variant, counts its use and
 * returns its path. The use counts and quarantine are changed on the shared asset itself, so they
 * carry over until ResetRoom. Folder and settings names come from the run-time class name unless a
 * subclass overrides them.
 */
#include "world/RoomData.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <typeindex>

#include "frame/StringUtils.hpp"
#include "frame/Trace.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"
#include "world/LevelStats.hpp"
#include "world/RoomGeneratorSettings.hpp"

namespace {

// Indexed by the enum's numeric value, so the order here must match the enum. The same names are
// accepted in authored data and, in lower case, become part of paths.
constexpr std::array<const char*, 4> kDifficultyNames = {"EASY", "MEDIUM", "HARD", "EXTREME"};
constexpr std::array<const char*, 4> kRotationNames = {"DEFAULT", "ROTATION90", "ROTATION180", "ROTATION270"};
// Per difficulty: from which choice on a room can come, and at which choice it is likeliest.
constexpr std::array<int, 4> kEntryNumbers = {0, 1, 6, 15};
// With the entry numbers above, a HARD room first has a chance at choice 6 and peaks at 12.
constexpr std::array<int, 4> kOptimalEntryNumbers = {0, 8, 12, 20};

// Changes ASCII letters only, so the paths built from it do not depend on the locale.
std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// An out-of-range difficulty uses the EASY numbers instead of reading past the tables.
std::size_t Index(RoomData::Difficulty d) {
  const auto i = static_cast<std::size_t>(d);
  return i < kDifficultyNames.size() ? i : 0;
}

// An enum field given by name ("MEDIUM") or by number (1).
template <class E, std::size_t N>
void ReadEnum(const plat::FieldReader& r, std::string_view field, const std::array<const char*, N>& names, E& out) {
  // A missing field is no error and keeps the default; a bad value is reported and leaves the
  // default as well.
  const nlohmann::json* v = r.Raw(field);
  if (!v) return;
  if (v->is_number_integer()) {
    const int i = v->get<int>();
    if (i >= 0 && static_cast<std::size_t>(i) < N) {
      out = static_cast<E>(i);
      return;
    }
  } else if (v->is_string()) {
    const std::string s = v->get<std::string>();
    for (std::size_t i = 0; i < N; ++i)
      if (s == names[i]) {
        out = static_cast<E>(i);
        return;
      }
  }
  std::string allowed;
  for (std::size_t i = 0; i < N; ++i) allowed += (i ? ", " : "") + std::string(names[i]);
  r.Error(field, "expected one of " + allowed);
}

}  // namespace

// --- LevelMode ----------------------------------------------------------------------------------------

std::string RoomData::LevelMode::ToString() const {
  std::string s;
  if (rotationSpace != RotationSpace::DEFAULT) s = "_" + Lower(RotationSpaceName(rotationSpace));
  if (flipped) s += "_flippedx";
  return s;
}

// --- Names ----------------------------------------------------------------------------------------------

std::string RoomData::DifficultyName(Difficulty d) {
  // A value outside the enum comes back as its number in text, so a name can still be built.
  const auto i = static_cast<std::size_t>(d);
  return i < kDifficultyNames.size() ? kDifficultyNames[i] : std::to_string(i);
}

std::optional<RoomData::Difficulty> RoomData::DifficultyFromName(std::string_view name) {
  for (std::size_t i = 0; i < kDifficultyNames.size(); ++i)
    if (name == kDifficultyNames[i]) return static_cast<Difficulty>(i);
  return std::nullopt;
}

std::string RoomData::RotationSpaceName(RotationSpace r) {
  const auto i = static_cast<std::size_t>(r);
  return i < kRotationNames.size() ? kRotationNames[i] : std::to_string(i);
}

std::optional<RoomData::RotationSpace> RoomData::RotationSpaceFromName(std::string_view name) {
  for (std::size_t i = 0; i < kRotationNames.size(); ++i)
    if (name == kRotationNames[i]) return static_cast<RotationSpace>(i);
  return std::nullopt;
}

// typeid on the object gives the most derived class, so renaming a subclass also changes the
// folder and settings names derived from it.
std::string RoomData::ClassName() const { return plat::SimpleTypeNameOf(typeid(*this)); }

// --- Authored fields --------------------------------------------------------------------------------

void RoomData::ReadFields(const plat::FieldReader& r) {
  ReadEnum(r, "difficulty", kDifficultyNames, difficulty);
  r.Read("rarity", rarity);
  // Written as a negation so that NaN, which fails every comparison, is caught too.
  if (!(rarity >= 0)) {
    // A negative chance would run the chance line backwards and hand out rooms at random.
    r.Error("rarity", "must be 0 or more; the room is left out of the choice");
    rarity = 0;
  }
  r.ReadAsset("roomGeneratorSettings", _roomGeneratorSettings);
  r.Read("roomTexture", _roomTexture);
  if (!_roomTexture.empty() && !plat::Assets::IsValidPath(_roomTexture)) {
    r.Error("roomTexture", "expected a path below rooms/ (no '..', no leading '/')");
    // Cleared so that GetLevelTexture returns none without trying to open the rejected path.
    _roomTexture.clear();
  }
  if (_roomTexture.empty()) r.Error("roomTexture", "the room has no colour map");

  if (const nlohmann::json* modes = r.Raw("levelModes")) {
    if (!modes->is_array()) {
      r.Error("levelModes", "expected a list of {\"rotationSpace\", \"flipped\"}");
    } else {
      std::vector<LevelMode> read;
      for (std::size_t i = 0; i < modes->size(); ++i) {
        const nlohmann::json& m = (*modes)[i];
        // Gives errors inside an entry their position, such as levelModes[2].
        const std::string where = "levelModes[" + std::to_string(i) + "]";
        if (!m.is_object()) {
          r.Error(where, "expected {\"rotationSpace\", \"flipped\"}");
          // A bad entry is dropped and the rest of the list is still read.
          continue;
        }
        const plat::FieldReader item = r.Nested(m, where);
        LevelMode mode;
        ReadEnum(item, "rotationSpace", kRotationNames, mode.rotationSpace);
        item.Read("flipped", mode.flipped);
        read.push_back(mode);
      }
      // Replaces the whole list, so pointers from GetLevelsWithLowestLoadCount do not survive a
      // new read.
      levelModes = std::move(read);
    }
  }
}

// --- Chance -------------------------------------------------------------------------------------------

int RoomData::GetEntryNumber() const { return kEntryNumbers[Index(difficulty)]; }
int RoomData::GetOptimalEntryNumber() const { return kOptimalEntryNumbers[Index(difficulty)]; }

// Falls off with the distance from the optimal choice, on both sides. A MEDIUM room (entry 1,
// optimal 8) with rarity 1 and multiplier 1 gets 0 at choice 0, 1/4 at choice 5 and 1 at choice 8.
float RoomData::GetChance(int numberOfAddedSegments, const LevelStats& stats, Cell mapPos) const {
  if (numberOfAddedSegments < GetEntryNumber()) return 0;
  const int stepsFromOptimal = std::abs(numberOfAddedSegments - GetOptimalEntryNumber());
  return 1.0f / static_cast<float>(stepsFromOptimal + 1) *
         (rarity * GetRoomMultiplier(numberOfAddedSegments, stats, mapPos));
}

float RoomData::GetRoomMultiplier(int, const LevelStats&, Cell) const { return 1; }

float RoomData::GetDistToSimiarModifier(const LevelStats& stats, Cell mapPos) const {
  // The class is matched exactly, so a puzzle room is compared with puzzle rooms only. With no
  // such room the distance is INT_MAX; dividing before adding 1 keeps that from overflowing, and
  // the result is 2.
  const int d = stats.GetLowestGridDistanceToSimilar(std::type_index(typeid(*this)), mapPos);
  return static_cast<float>(std::min(d / 20 + 1, 2));
}

// --- Variants, names and paths ----------------------------------------------------------------------

void RoomData::ResetRoom() {
  _quaranteene = 0;
  for (LevelMode& m : levelModes) m.loadCount = 0;
}

// INT_MAX when the room has no variants.
int RoomData::GetLowestLoadCount() const {
  int lowest = INT_MAX;
  for (const LevelMode& m : levelModes) lowest = std::min(lowest, m.loadCount);
  return lowest;
}

// The pointers lead into levelModes, so a use counted through them is kept on the room.
std::vector<RoomData::LevelMode*> RoomData::GetLevelsWithLowestLoadCount() {
  const int lowest = GetLowestLoadCount();
  std::vector<LevelMode*> out;
  for (LevelMode& m : levelModes)
    if (m.loadCount == lowest) out.push_back(&m);
  return out;
}

RoomData::LevelMode RoomData::GetRandomLevelWithLowestLowCount() {
  std::vector<LevelMode*> lowest = GetLevelsWithLowestLoadCount();
  if (lowest.empty()) {
    // Its DEFAULT path then fails to load visibly instead of the game drawing from nothing.
    plat::Log::Error("Room '" + GetLevelTextureName() + "' has no variants (levelModes); using DEFAULT");
    return LevelMode{};
  }
  // The upper bound must be exclusive, since the result indexes the list directly.
  const int i = plat::EngineRandom().Range(0, static_cast<int>(lowest.size()));
  LevelMode& chosen = *lowest[static_cast<std::size_t>(i)];
  // Counted before the copy is returned. With counts 1, 0, 1 only the second variant can be
  // picked; afterwards all three are level again.
  AddLoadCount(chosen);
  return chosen;
}

std::string RoomData::GetLevelToLoad() {
  const LevelMode mode = GetRandomLevelWithLowestLowCount();
  std::string path = GetLevelPath(mode);
  const std::string variant = mode.ToString();
  // substr drops the leading underscore of the suffix, so "_rotation90" is traced as "rotation90".
  Trace::Write("RoomChosen", {{"room", GetLevelTextureName()},
                              {"variant", variant.empty() ? std::string("default") : variant.substr(1)},
                              {"difficulty", DifficultyName(difficulty)},
                              {"path", path}});
  return path;
}

std::string RoomData::GetLevelName(const LevelMode* levelMode, bool withTemplateSuffix) const {
  return GetLevelName(difficulty, levelMode, withTemplateSuffix);
}

std::string RoomData::GetLevelName(Difficulty customDifficulty, const LevelMode* levelMode,
                                   bool withTemplateSuffix) const {
  // Only the texture name and difficulty are lowered here; the variant suffix is already lower
  // case. "Room12" at EASY, turned by 90 degrees, becomes "room12_easy_rotation90".
  std::string name = Lower(GetLevelTextureName() + "_" + DifficultyName(customDifficulty));
  if (levelMode) name += levelMode->ToString();
  if (withTemplateSuffix) name += kTemplateSuffix;
  return name;
}

// Unlike GetPathForLevel, takes no custom difficulty and never adds the template suffix.
std::string RoomData::GetLevelPath(const LevelMode& levelMode) const {
  return GetFolder() + "/" + GetLevelName(nullptr, false) + levelMode.ToString();
}

std::string RoomData::GetPathForLevel(const LevelMode* levelMode, bool withSuffix) const {
  return GetPathForLevel(difficulty, levelMode, withSuffix);
}

std::string RoomData::GetPathForLevel(Difficulty customDifficulty, const LevelMode* levelMode, bool withSuffix) const {
  return GetFolder() + "/" + GetLevelName(customDifficulty, levelMode, withSuffix);
}

std::string RoomData::GetFolder() const {
  std::string name = ClassName();
  // 8 is the length of "RoomData": "PylonRoomData" leaves "Pylon".
  if (const std::size_t at = name.rfind("RoomData"); at != std::string::npos) name.erase(at, 8);
  return name;
}

// --- Settings and colour map ----------------------------------------------------------------------

RoomGeneratorSettings* RoomData::GetRoomGenerator() {
  // Only a successful lookup is kept; while the settings are missing, each call looks again.
  if (!_roomGeneratorSettings) _roomGeneratorSettings = GetRoomGeneratorFromResources();
  return _roomGeneratorSettings;
}

RoomGeneratorSettings* RoomData::GetRoomGeneratorFromResources() {
  std::string name = ClassName();
  // Removes only "Data", so "PylonRoomData" asks for "PylonRoomSettings".
  if (const std::size_t at = name.rfind("Data"); at != std::string::npos) name.erase(at, 4);
  return LoadSettingsNamed(name + "Settings");
}

RoomGeneratorSettings* RoomData::LoadSettingsNamed(const std::string& name) {
  RoomGeneratorSettings* settings = plat::Assets::Load<RoomGeneratorSettings>(name);
  // The flag silences repeats of the message, not the lookup itself.
  if (!settings && !_reportedMissingSettings) {
    _reportedMissingSettings = true;
    plat::Log::Error("Room '" + GetLevelTextureName() + "' has no room settings: '" + name + "' was not found");
  }
  return settings;
}

std::string RoomData::GetLevelTextureName() const {
  // A texture "a/b/room12" gives "room12"; without a slash the whole value is the name.
  const std::size_t slash = _roomTexture.rfind('/');
  return slash == std::string::npos ? _roomTexture : _roomTexture.substr(slash + 1);
}

std::string RoomData::GetLevelTexturePath() const {
  return std::string(kRoomTextureFolder) + "/" + _roomTexture + ".png";
}

std::optional<ColorMap> RoomData::GetLevelTexture() const {
  if (_roomTexture.empty()) return std::nullopt;
  std::string error;
  // Takes the path as authored; the folder and extension are not added here.
  std::optional<ColorMap> map = ColorMap::Load(_roomTexture, &error);
  if (!map) plat::Log::Error("Room '" + GetLevelTextureName() + "': cannot read its colour map: " + error);
  return map;
}

// --- Analytics ------------------------------------------------------------------------------------

int RoomData::GetAnalyticsId() const {
  const std::string numeric = Quillfen::Utils::StringUtils::MakeNumericSafe(GetLevelTextureName());
  const std::string text = std::to_string(GetIntIdForType()) + numeric;
  int id = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars reports an overflow through ec but stops quietly at a foreign character, so the end
  // position is checked too: "11.5" would otherwise pass as 11.
  if (ec != std::errc() || end != text.data() + text.size()) {
    // A "." or too many digits in the name: the type alone still says what kind of room it was.
    plat::Log::Warning("Room '" + GetLevelTextureName() + "' gives no numeric analytics id ('" + text + "'); sending " +
                       std::to_string(GetIntIdForType()));
    return GetIntIdForType();
  }
  return id;
}
