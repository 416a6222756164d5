#pragma once
// A mixer (data asset): a tree of groups under "Master", each with a volume in dB and a low-pass
// cutoff, and exposed parameters that name a (group, property) pair for game code and tweens.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

class AudioMixer;

enum class MixerProperty { Volume, LowPassCutoff };

struct AudioMixerGroup {
  std::string name;
  int parent = -1;  // -1 only for Master; always an earlier index
  float volumeDb = 0;
  float lowPassCutoff = 22000;
};

// Where a source sends its sound. Mixers are data assets that live for the process, so the plain
// pointer stays valid; an empty ref sends straight to the output.
class MixerGroupRef {
 public:
  MixerGroupRef() = default;
  const AudioMixer* mixer() const { return mixer_; }
  int index() const { return index_; }
  explicit operator bool() const { return mixer_ != nullptr && index_ >= 0; }
  bool operator==(const MixerGroupRef&) const = default;

 private:
  friend class AudioMixer;
  MixerGroupRef(const AudioMixer* m, int i) : mixer_(m), index_(i) {}
  const AudioMixer* mixer_ = nullptr;
  int index_ = -1;
};

class AudioMixer {
 public:
  static constexpr float kSilentDb = -80.0f;
  static constexpr float kLowPassOffHz = 22000.0f;

  explicit AudioMixer(std::string name = "AudioMixer");
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // The asset's fields:
  //   {"groups":  [{"name": "Music", "parent": "Master", "volume": -3, "lowPass": 22000}, ...],
  //    "exposed": [{"name": "MusicVolume", "group": "Music", "property": "volume" | "lowPass"}, ...]}
  // A "Master" entry sets the root's values. None, with an error naming the field, when malformed.
  static std::unique_ptr<AudioMixer> FromJson(std::string name, const nlohmann::json& fields);

  const std::string& name() const { return name_; }

  // --- Groups -----------------------------------------------------------------------------------
  // Empty ref (and an error) when the parent is unknown or the name is taken.
  MixerGroupRef AddGroup(std::string name, std::string_view parent = "Master");
  MixerGroupRef FindGroup(std::string_view name) const;
  MixerGroupRef Master() const { return MixerGroupRef(this, 0); }
  int GroupCount() const { return static_cast<int>(groups_.size()); }
  const AudioMixerGroup& Group(int index) const { return groups_[static_cast<std::size_t>(index)]; }
  void SetGroupVolumeDb(MixerGroupRef group, float db);
  void SetGroupLowPass(MixerGroupRef group, float cutoffHz);
  // The group's own linear gain (ancestors not included).
  float GroupGain(int index) const { return DbToGain(Group(index).volumeDb); }
  // 10^(dB/20); -80 dB and below is silence.
  static float DbToGain(float db);

  // --- Exposed parameters -----------------------------------------------------------------------
  bool Expose(std::string parameter, std::string_view group, MixerProperty property);
  // False on an unknown name, logged once per name. SetFloat also refuses non-finite values.
  bool GetFloat(std::string_view parameter, float* value) const;
  bool SetFloat(std::string_view parameter, float value);
  std::vector<std::string> ExposedParameters() const;

 private:
  struct Exposed {
    std::string name;
    int group;
    MixerProperty property;
  };
  const Exposed* FindExposed(std::string_view parameter) const;
  void ReportUnknown(std::string_view parameter) const;

  std::string name_;
  std::vector<AudioMixerGroup> groups_;
  std::vector<Exposed> exposed_;
  mutable std::set<std::string, std::less<>> reportedUnknown_;
};

}  // namespace plat
