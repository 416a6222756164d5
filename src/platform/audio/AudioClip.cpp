/*
 * Turns WAV bytes or ready-made samples into shared clips and finds them by name through one
 * process-wide library. A load goes from the name to a list entry, then to the file's bytes, then
 * to decoded samples that pass the same checks as clips built in code. The finished clip is kept,
 * so later loads return the same object. One mutex guards the folder, the list and the clips, and
 * the helpers that take the library leave locking to their caller. Changing the folder drops both
 * caches, but clips already handed out live on through shared ownership.
 */
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/services/IPlatformServices.h"

namespace plat {
namespace {

struct ListEntry {
  std::string file;
  // Used only to check the decoded length; without it the check is skipped.
  std::optional<double> seconds;
};

// The generated sound list and the clips decoded from it, shared by every engine in the process.
struct Library {
  std::mutex mutex;
  std::filesystem::path overrideDir;
  // Records that reading the list was tried, not that it worked.
  bool indexed = false;
  // The transparent comparator lets Load search with a string_view without building a string
  // first.
  std::map<std::string, ListEntry, std::less<>> entries;
  std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips;
};

Library& Lib() {
  static Library lib;
  return lib;
}

// Takes no lock: Load calls it with the mutex held, and locking a std::mutex twice on one thread
// is undefined.
std::filesystem::path DirOf(const Library& lib) {
  return lib.overrideDir.empty() ? std::filesystem::path(DOORSNAKE_GENERATED_DIR) / "sounds" : lib.overrideDir;
}

// An empty file gives an empty vector; only a failed open or read gives nullopt.
std::optional<std::vector<std::uint8_t>> ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return std::nullopt;
  return bytes;
}

// A list entry names a file inside the sound folder: no folders, no way out of it.
bool IsPlainFileName(const std::string& f) {
  return !f.empty() && f.find('/') == std::string::npos && f.find('\\') == std::string::npos && f != "." && f != "..";
}

void Index(Library& lib) {
  if (lib.indexed) return;
  // Set before the read, so a missing or malformed list is reported once and not read again on
  // every Load. SetSoundsDirectory clears it to allow another try.
  lib.indexed = true;
  const std::filesystem::path listPath = DirOf(lib) / "sounds.json";
  const auto bytes = ReadFile(listPath);
  if (!bytes) {
    Log::Debug("no sound list at " + listPath.string());
    return;
  }
  // The false argument turns exceptions off, so bad JSON comes back as a discarded value for the
  // next check.
  const auto json = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (json.is_discarded() || !json.is_object() || !json.contains("sounds") || !json["sounds"].is_array()) {
    Log::Error("sound list " + listPath.string() + ": expected an object with a \"sounds\" array");
    return;
  }
  std::size_t index = 0;
  for (const auto& item : json["sounds"]) {
    // The index also advances for entries that are skipped, so the message gives the true position
    // in the array.
    const std::string where = listPath.string() + ": sounds[" + std::to_string(index++) + "]";
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() || !item.contains("file") ||
        !item["file"].is_string()) {
      Log::Error(where + ": needs string fields \"name\" and \"file\"");
      continue;
    }
    ListEntry e;
    e.file = item["file"].get<std::string>();
    if (!IsPlainFileName(e.file)) {
      Log::Error(where + ": \"file\" must be a file name inside the sound folder");
      continue;
    }
    if (item.contains("seconds") && item["seconds"].is_number()) e.seconds = item["seconds"].get<double>();
    // When a name appears twice, the later entry replaces the earlier one.
    lib.entries[item["name"].get<std::string>()] = std::move(e);
  }
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<float> interleaved, int channels, int sampleRate)
    : name_(std::move(name)), samples_(std::move(interleaved)), channels_(channels), sampleRate_(sampleRate) {
  // Integer division drops an incomplete last frame: 5 stereo samples give 2 frames, and the
  // resize below cuts the data to 4 samples so that both agree.
  frames_ = channels_ > 0 ? static_cast<std::int64_t>(samples_.size()) / channels_ : 0;
  samples_.resize(static_cast<std::size_t>(frames_ * channels_));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> interleaved, int channels,
                                                        int sampleRate) {
  if (channels < 1 || channels > 2 || sampleRate <= 0) {
    Log::Error("audio clip '" + name + "': needs 1 or 2 channels and a positive sample rate");
    return nullptr;
  }
  for (float& s : interleaved)
    if (!std::isfinite(s)) s = 0;  // one NaN would poison the whole mix through the filters
  return std::make_shared<AudioClip>(std::move(name), std::move(interleaved), channels, sampleRate);
}

std::shared_ptr<const AudioClip> AudioClip::DecodeWav(std::string name, std::span<const std::uint8_t> bytes) {
  std::string error;
  std::optional<PcmData> pcm = PlatformServices().DecodeWav(bytes, error);
  if (!pcm) {
    Log::Warning("audio clip '" + name + "': " + error);
    return nullptr;
  }
  return FromSamples(std::move(name), std::move(pcm->interleaved), pcm->channels, pcm->sampleRate);
}

// The lock is held through reading and decoding, so a second thread asking for the same name waits
// and then finds the cached clip. Failures are not cached, so an unreadable file is tried again on
// the next call.
std::shared_ptr<const AudioClip> AudioClip::Load(std::string_view name) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second;
  Index(lib);
  auto entry = lib.entries.find(name);
  if (entry == lib.entries.end()) {
    Log::Debug("no sound named " + std::string(name));
    return nullptr;
  }
  const std::filesystem::path path = DirOf(lib) / entry->second.file;
  const auto bytes = ReadFile(path);
  if (!bytes) {
    Log::Warning("sound '" + std::string(name) + "': cannot read " + path.string());
    return nullptr;
  }
  auto clip = DecodeWav(std::string(name), *bytes);
  if (!clip) return nullptr;
  // The list is written together with the files; a different length means a stale or broken build.
  if (entry->second.seconds && std::abs(*entry->second.seconds - clip->length()) > 0.001)
    Log::Warning("sound '" + std::string(name) + "': the list says " + std::to_string(*entry->second.seconds) +
                 " s, the file holds " + std::to_string(clip->length()) + " s");
  // A length mismatch only warns; the clip is still cached and returned.
  lib.clips.emplace(std::string(name), clip);
  return clip;
}

void AudioClip::SetSoundsDirectory(std::filesystem::path dir) {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  lib.overrideDir = std::move(dir);
  // Makes the next Load read the list from the new folder, since entries and clips of the old one
  // no longer apply.
  lib.indexed = false;
  lib.entries.clear();
  lib.clips.clear();
}

std::filesystem::path AudioClip::SoundsDirectory() {
  Library& lib = Lib();
  std::lock_guard lock(lib.mutex);
  return DirOf(lib);
}

}  // namespace plat
