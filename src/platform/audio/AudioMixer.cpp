/*
 * Keeps the groups in one flat list that only grows, so a group's index stays valid for the
 * mixer's life and a parent sits before its children. Names are resolved to indices once, by
 * FindGroup, and later work goes through MixerGroupRef or the index stored with an exposed
 * parameter. SetFloat ends in the same group setters that game code calls, so both paths share one
 * set of checks. FromJson builds a mixer through these same methods, groups before exposed
 * parameters, and gives up at the first malformed entry it detects.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace plat {
namespace {

// std::clamp hands a NaN back unchanged, so the caller has to reject non-finite values first.
float ClampCutoff(float hz) { return std::clamp(hz, 10.0f, AudioMixer::kLowPassOffHz); }

}  // namespace

// Master takes index 0 here, which is what lets Master() return a ref without a search.
AudioMixer::AudioMixer(std::string name) : name_(std::move(name)) { groups_.push_back({"Master", -1, 0, 22000}); }

float AudioMixer::DbToGain(float db) {
  // The negated test also catches NaN, which fails every comparison, and turns it into silence.
  // Above the limit, -20 dB gives 0.1, 0 dB gives 1 and +20 dB gives 10.
  if (!(db > kSilentDb)) return 0.0f;
  return std::pow(10.0f, db / 20.0f);
}

// The parent has to exist already, which keeps each parent index lower than its child's and rules
// out cycles. A refused call leaves the list as it was.
MixerGroupRef AudioMixer::AddGroup(std::string name, std::string_view parent) {
  const MixerGroupRef p = FindGroup(parent);
  if (!p || name.empty() || FindGroup(name)) {
    Log::Error("AudioMixer '" + name_ + "': cannot add group '" + name + "' under '" + std::string(parent) + "'");
    return {};
  }
  groups_.push_back({std::move(name), p.index(), 0, kLowPassOffHz});
  return MixerGroupRef(this, GroupCount() - 1);
}

// Names match exactly, case included. AddGroup keeps them unique, so the first hit is the sole
// one.
MixerGroupRef AudioMixer::FindGroup(std::string_view name) const {
  for (int i = 0; i < GroupCount(); ++i)
    if (groups_[static_cast<std::size_t>(i)].name == name) return MixerGroupRef(this, i);
  return {};
}

void AudioMixer::SetGroupVolumeDb(MixerGroupRef group, float db) {
  // An index means nothing in another mixer, so a foreign ref is ignored rather than applied to
  // whichever group shares its number. A non-finite level keeps the old value; finite levels are
  // stored without a range limit.
  if (group.mixer() != this || !group || !std::isfinite(db)) return;
  groups_[static_cast<std::size_t>(group.index())].volumeDb = db;
}

void AudioMixer::SetGroupLowPass(MixerGroupRef group, float cutoffHz) {
  if (group.mixer() != this || !group || !std::isfinite(cutoffHz)) return;
  groups_[static_cast<std::size_t>(group.index())].lowPassCutoff = ClampCutoff(cutoffHz);
}

bool AudioMixer::Expose(std::string parameter, std::string_view group, MixerProperty property) {
  const MixerGroupRef g = FindGroup(group);
  if (!g || parameter.empty() || FindExposed(parameter)) {
    Log::Error("AudioMixer '" + name_ + "': cannot expose '" + parameter + "' on group '" + std::string(group) + "'");
    return false;
  }
  // Stores the group's index, not its name, so later reads and writes need no group lookup.
  exposed_.push_back({std::move(parameter), g.index(), property});
  return true;
}

// The pointer goes into exposed_, so the next successful Expose may invalidate it.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
  for (const Exposed& e : exposed_)
    if (e.name == parameter) return &e;
  return nullptr;
}

void AudioMixer::ReportUnknown(std::string_view parameter) const {
  // The set is mutable because GetFloat is const yet has to remember what it reported. Its
  // transparent comparison looks up a string_view without building a string.
  if (reportedUnknown_.contains(parameter)) return;
  reportedUnknown_.emplace(parameter);
  Log::Warning("AudioMixer '" + name_ + "': no exposed parameter '" + std::string(parameter) + "'");
}

bool AudioMixer::GetFloat(std::string_view parameter, float* value) const {
  const Exposed* e = FindExposed(parameter);
  if (!e) {
    ReportUnknown(parameter);
    return false;
  }
  const AudioMixerGroup& g = groups_[static_cast<std::size_t>(e->group)];
  // A null `value` is allowed and turns the call into a test of whether the parameter exists.
  if (value) *value = e->property == MixerProperty::Volume ? g.volumeDb : g.lowPassCutoff;
  return true;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value) {
  const Exposed* e = FindExposed(parameter);
  if (!e) {
    ReportUnknown(parameter);
    return false;
  }
  if (!std::isfinite(value)) {
    Log::Warning("AudioMixer '" + name_ + "': '" + std::string(parameter) + "' cannot be set to a non-finite value");
    return false;
  }
  // Going through the setters applies their limits: a low-pass parameter set to 5 is stored as 10,
  // still returns true, and GetFloat then reads 10.
  const MixerGroupRef g(this, e->group);
  if (e->property == MixerProperty::Volume)
    SetGroupVolumeDb(g, value);
  else
    SetGroupLowPass(g, value);
  return true;
}

std::vector<std::string> AudioMixer::ExposedParameters() const {
  std::vector<std::string> out;
  for (const Exposed& e : exposed_) out.push_back(e.name);
  return out;
}

std::unique_ptr<AudioMixer> AudioMixer::FromJson(std::string name, const nlohmann::json& fields) {
  auto mixer = std::make_unique<AudioMixer>(name);
  // Returning nullptr converts to the empty unique_ptr, and the half-built mixer is destroyed as
  // FromJson returns.
  auto fail = [&](const std::string& field, const std::string& what) {
    Log::Error("AudioMixer '" + name + "': " + field + ": " + what);
    return nullptr;
  };
  if (!fields.is_object()) return fail("fields", "expected an object");
  // An absent key gives the fallback and leaves `ok` alone; a value of the wrong type clears it.
  // Since nothing sets it back to true, one check covers both calls below.
  auto number = [](const nlohmann::json& obj, const char* key, float fallback, bool* ok) {
    if (!obj.contains(key)) return fallback;
    if (!obj[key].is_number()) {
      *ok = false;
      return fallback;
    }
    return obj[key].get<float>();
  };
  if (fields.contains("groups")) {
    if (!fields["groups"].is_array()) return fail("groups", "expected an array");
    // Entries are applied in order, so a group can name as parent just Master or a group listed
    // above it.
    for (std::size_t i = 0; i < fields["groups"].size(); ++i) {
      const auto& g = fields["groups"][i];
      const std::string where = "groups[" + std::to_string(i) + "]";
      if (!g.is_object() || !g.contains("name") || !g["name"].is_string())
        return fail(where, "needs a string \"name\"");
      const std::string groupName = g["name"].get<std::string>();
      bool ok = true;
      const float db = number(g, "volume", 0.0f, &ok);
      const float cutoff = number(g, "lowPass", kLowPassOffHz, &ok);
      if (!ok) return fail(where, "\"volume\" and \"lowPass\" must be numbers");
      MixerGroupRef ref;
      if (groupName == "Master") {
        if (g.contains("parent")) return fail(where, "Master has no parent");
        // The constructor has already made Master, so its entry changes values instead of adding a
        // group. Keys left out count as 0 dB and filter off.
        ref = mixer->Master();
      } else {
        if (g.contains("parent") && !g["parent"].is_string()) return fail(where, "\"parent\" must be a string");
        const std::string parent = g.value("parent", std::string("Master"));
        // Tested before AddGroup so that the error names the array entry and the whole load fails,
        // where AddGroup would just hand back an empty ref.
        if (!mixer->FindGroup(parent)) return fail(where, "unknown parent '" + parent + "' (list parents first)");
        if (mixer->FindGroup(groupName)) return fail(where, "duplicate group '" + groupName + "'");
        ref = mixer->AddGroup(groupName, parent);
      }
      mixer->SetGroupVolumeDb(ref, db);
      mixer->SetGroupLowPass(ref, cutoff);
    }
  }
  // Read after the groups, since each entry must find its group by name.
  if (fields.contains("exposed")) {
    if (!fields["exposed"].is_array()) return fail("exposed", "expected an array");
    for (std::size_t i = 0; i < fields["exposed"].size(); ++i) {
      const auto& e = fields["exposed"][i];
      const std::string where = "exposed[" + std::to_string(i) + "]";
      if (!e.is_object() || !e.contains("name") || !e["name"].is_string() || !e.contains("group") ||
          !e["group"].is_string() || !e.contains("property") || !e["property"].is_string())
        return fail(where, "needs string fields \"name\", \"group\" and \"property\"");
      const std::string prop = e["property"].get<std::string>();
      if (prop != "volume" && prop != "lowPass") return fail(where, "\"property\" is \"volume\" or \"lowPass\"");
      const std::string group = e["group"].get<std::string>();
      if (!mixer->FindGroup(group)) return fail(where, "unknown group '" + group + "'");
      const std::string param = e["name"].get<std::string>();
      if (mixer->FindExposed(param)) return fail(where, "duplicate parameter '" + param + "'");
      mixer->Expose(param, group, prop == "volume" ? MixerProperty::Volume : MixerProperty::LowPassCutoff);
    }
  }
  return mixer;
}

}  // namespace plat
