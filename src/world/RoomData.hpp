#pragma once
// One authored room of the catalogue: its type, difficulty, rarity, colour map and the variants
// built for it, plus the run-time state of the choice (chance interval, quarantine, variant use).
// A data asset: shared by every copy of the room, kept for the process, reset when a game scene
// starts (LevelRandomizer).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Grid.hpp"
#include "platform/core/Math.h"
#include "platform/scene/Assets.h"
#include "world/ColorMap.hpp"

class LevelStats;
class RoomGeneratorSettings;

class RoomData : public plat::DataAsset {
 public:
  enum class Difficulty { EASY = 0, MEDIUM = 1, HARD = 2, EXTREME = 3 };
  // Quarter turns clockwise.
  enum class RotationSpace { DEFAULT = 0, ROTATION90 = 1, ROTATION180 = 2, ROTATION270 = 3 };

  // One built variant of the room.
  class LevelMode {
   public:
    LevelMode() = default;
    LevelMode(RotationSpace rotation, bool flip) : flipped(flip), rotationSpace(rotation) {}

    bool flipped = false;  // mirrored about the vertical axis, after the rotation
    RotationSpace rotationSpace = RotationSpace::DEFAULT;
    int loadCount = 0;  // times chosen since the last reset

    // The suffix of built names and paths: "" for DEFAULT, else "_rotation90" and so on, then
    // "_flippedx" when mirrored.
    std::string ToString() const;
    bool SameVariant(const LevelMode& o) const { return flipped == o.flipped && rotationSpace == o.rotationSpace; }
  };

  // The extension of a stored room template (only the room builder asks for it).
  static constexpr std::string_view kTemplateSuffix = ".room";
  // Colour maps live under this folder of the assets root, as PNG.
  static constexpr std::string_view kRoomTextureFolder = "rooms";

  static std::string DifficultyName(Difficulty d);
  static std::optional<Difficulty> DifficultyFromName(std::string_view name);
  static std::string RotationSpaceName(RotationSpace r);
  static std::optional<RotationSpace> RotationSpaceFromName(std::string_view name);

  // Authored fields.
  Difficulty difficulty = Difficulty::EASY;
  float rarity = 1;  // multiplies the room's chance; 0 keeps it out of every choice
  std::vector<LevelMode> levelModes;

  void ReadFields(const plat::FieldReader& r) override;

  // Chance of this room at the n-th choice of a run (n rooms chosen so far), standing in `mapPos`.
  float GetChance(int numberOfAddedSegments, const LevelStats& stats, Cell mapPos) const;
  virtual float GetRoomMultiplier(int numberOfAddedSegments, const LevelStats& stats, Cell mapPos) const;
  // 1 while a room of the same class lies fewer than 20 map steps away, else 2.
  float GetDistToSimiarModifier(const LevelStats& stats, Cell mapPos) const;
  int GetEntryNumber() const;
  int GetOptimalEntryNumber() const;

  float GetRarity() const { return rarity; }
  float GetChanceStart() const { return _chanceStart; }
  float GetChanceEnd() const { return _chanceEnd; }
  void SetChanceSettings(float chanceStart, float chanceEnd) {
    _chanceStart = chanceStart;
    _chanceEnd = chanceEnd;
  }

  void PutInQuarantine(int count) { _quaranteene = count; }
  void TakeOutOfQuarantine() { _quaranteene = 0; }
  void QuarantineDecay() { --_quaranteene; }
  bool IsInQuarantine() const { return _quaranteene > 0; }
  int GetQuarantine() const { return _quaranteene; }

  // Quarantine 0 and every variant's use count 0.
  void ResetRoom();

  // The path of a least-used variant, counting the use; records RoomChosen in the trace.
  std::string GetLevelToLoad();
  std::string GetLevelPath(const LevelMode& levelMode) const;
  // The colour map's name and the difficulty, lower case, then the variant's suffix (when one is
  // given), then the template suffix (when asked).
  std::string GetLevelName(const LevelMode* levelMode, bool withTemplateSuffix) const;
  std::string GetLevelName(Difficulty customDifficulty, const LevelMode* levelMode, bool withTemplateSuffix) const;
  std::string GetPathForLevel(const LevelMode* levelMode, bool withSuffix) const;
  std::string GetPathForLevel(Difficulty customDifficulty, const LevelMode* levelMode, bool withSuffix) const;

  // Least use first: every variant is chosen once before any is chosen twice.
  LevelMode GetRandomLevelWithLowestLowCount();
  std::vector<LevelMode*> GetLevelsWithLowestLoadCount();
  int GetLowestLoadCount() const;
  void AddLoadCount(LevelMode& levelMode) { ++levelMode.loadCount; }

  // The room type's settings: the authored ones, else loaded once by name.
  RoomGeneratorSettings* GetRoomGenerator();
  virtual RoomGeneratorSettings* GetRoomGeneratorFromResources();
  void SetRoomGeneratorSettings(RoomGeneratorSettings* settings) { _roomGeneratorSettings = settings; }

  // The colour map: its path under the assets root ("rooms/<roomTexture>.png"), its name (the
  // room's base name, the part after the last "/"), and its pixels (read from the file at each call;
  // the room builder is the one reader). None, logged, when the picture cannot be read.
  const std::string& GetRoomTexture() const { return _roomTexture; }
  void SetRoomTexture(std::string roomTexture) { _roomTexture = std::move(roomTexture); }
  std::string GetLevelTextureName() const;
  std::string GetLevelTexturePath() const;
  std::optional<ColorMap> GetLevelTexture() const;

  virtual std::string GetFolder() const;
  virtual int GetIntIdForType() const = 0;
  // The type digit followed by the room's name made numeric: "room12" of a regular room is 112.
  int GetAnalyticsId() const;

  // The class name ("RegularRoomData"); folders and settings names are made from it.
  std::string ClassName() const;

 protected:
  // Settings by name, or none (logged once per room, so the lookup does not spam every frame).
  RoomGeneratorSettings* LoadSettingsNamed(const std::string& name);

 private:
  RoomGeneratorSettings* _roomGeneratorSettings = nullptr;
  float _chanceStart = 0;
  float _chanceEnd = 0;
  int _quaranteene = 0;
  std::string _roomTexture;  // the colour map, relative to rooms/ and without ".png"
  bool _reportedMissingSettings = false;
};
