/*
 * Turns one AudioFrame into interleaved stereo samples, keeping playback state per slot between
 * calls. Render first matches that state to the frame's voices, then works in blocks: a voice goes
 * through voiceBuffer_ into its group's buffer or straight to the output, groups fold into their
 * parents, and the output gain comes last. Positions, filter memory and last applied gains survive
 * from block to block, which lets the blocks join without jumps. ReportFor reads the same state,
 * so it describes a voice as the latest Render left it.
 */
#include "platform/audio/MixEngine.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"

namespace plat {
namespace {

// Adds src * gain to dst, the gain moving linearly from `from` to `to` across the block so volume
// changes do not click.
void AddRamped(float* dst, const float* src, int frames, float from, float to) {
  if (from == to) {
    if (to == 0) return;
    for (int i = 0; i < 2 * frames; ++i) dst[i] += src[i] * to;
    return;
  }
  const float stepPerFrame = (to - from) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    // Counting from i + 1 makes the last frame land on the new gain: 0 to 1 over 4 frames gives
    // 0.25, 0.5, 0.75 and 1.
    const float g = from + stepPerFrame * static_cast<float>(i + 1);
    dst[2 * i] += src[2 * i] * g;
    dst[2 * i + 1] += src[2 * i + 1] * g;
  }
}

}  // namespace

MixEngine::MixEngine(int sampleRate)
    : sampleRate_(sampleRate > 0 ? sampleRate : 48000),
      groupBuffers_(static_cast<std::size_t>(kMaxMixerGroups) * kBlockFrames * 2, 0.0f),
      voiceBuffer_(static_cast<std::size_t>(kBlockFrames) * 2, 0.0f) {}

void MixEngine::SyncVoices(const AudioFrame& state) {
  for (const VoiceState& v : state.voices) {
    if (v.slot < 0 || v.slot >= kMaxVoices) continue;
    Voice& r = voices_[static_cast<std::size_t>(v.slot)];
    const double rate = v.clip ? v.clip->sampleRate() : 0;
    if (r.id != v.voiceId) {
      // Another id means the slot was reused, so the old voice's filter memory and ended flag must
      // go.
      r = Voice{};
      r.id = v.voiceId;
      r.serial = v.seekSerial;
      r.position = std::max(0.0, v.seekSeconds * rate);
      r.gain = std::clamp(v.volume, 0.0f, 1.0f);  // a new voice starts at its volume, no fade-in
    } else if (r.serial != v.seekSerial) {
      // A seek moves the position and lets an ended voice play again, but keeps the gain and
      // filter state.
      r.serial = v.seekSerial;
      r.position = std::max(0.0, v.seekSeconds * rate);
      r.ended = false;
    }
  }
}

int MixEngine::Resample(const VoiceState& v, Voice& r, float* dst, int frames) {
  const AudioClip& clip = *v.clip;
  const std::int64_t n = clip.frames();
  const float* d = clip.data();
  const int ch = clip.channels();
  const int right = ch > 1 ? 1 : 0;
  // Clip frames per output frame: a 44100 Hz clip at pitch 2 on a 48000 Hz device steps by 1.8375.
  // The floor on pitch keeps the position moving forward when pitch is zero or negative.
  const double step = static_cast<double>(std::max(v.pitch, 0.01f)) * clip.sampleRate() / sampleRate_;
  int i = 0;
  for (; i < frames; ++i) {
    double pos = r.position;
    if (pos >= static_cast<double>(n)) {
      if (!v.loop) {
        r.ended = true;
        break;
      }
      pos = std::fmod(pos, static_cast<double>(n));
    }
    const auto i0 = static_cast<std::int64_t>(pos);
    const auto frac = static_cast<float>(pos - static_cast<double>(i0));
    std::int64_t i1 = i0 + 1;
    const bool hasNext = i1 < n || v.loop;  // a one-shot fades into silence past its last frame
    if (i1 >= n) i1 = 0;
    const float l0 = d[i0 * ch], r0 = d[i0 * ch + right];
    const float l1 = hasNext ? d[i1 * ch] : 0.0f, r1 = hasNext ? d[i1 * ch + right] : 0.0f;
    dst[2 * i] = l0 + (l1 - l0) * frac;
    dst[2 * i + 1] = r0 + (r1 - r0) * frac;
    r.position = pos + step;
  }
  // Checked again after the loop, so a voice that used up its clip in this block is marked ended
  // now, not a block later.
  if (r.position >= static_cast<double>(n)) {
    if (v.loop)
      r.position = std::fmod(r.position, static_cast<double>(n));
    else
      r.ended = true;
  }
  // The caller filters and mixes the whole block, and the buffer still holds earlier samples.
  std::fill(dst + 2 * i, dst + 2 * frames, 0.0f);
  return i;
}

// Needs 1 to kBlockFrames frames: the buffers hold no more, and the gain ramps divide by the
// count.
void MixEngine::RenderBlock(const AudioFrame& state, float* out, int frames) {
  std::fill(out, out + 2 * frames, 0.0f);
  const int groupCount = std::min(static_cast<int>(state.groups.size()), kMaxMixerGroups);
  auto bus = [&](int g) { return groupBuffers_.data() + static_cast<std::size_t>(g) * kBlockFrames * 2; };
  for (int g = 0; g < groupCount; ++g) std::fill(bus(g), bus(g) + 2 * frames, 0.0f);

  for (const VoiceState& v : state.voices) {
    if (v.paused || v.slot < 0 || v.slot >= kMaxVoices || !v.clip || v.clip->frames() == 0) continue;
    Voice& r = voices_[static_cast<std::size_t>(v.slot)];
    if (r.id != v.voiceId || r.ended) continue;
    Resample(v, r, voiceBuffer_.data(), frames);
    r.filter.SetLowPass(v.lowPassCutoff, sampleRate_);
    r.filter.Process(voiceBuffer_.data(), frames);
    const float target = std::clamp(v.volume, 0.0f, 1.0f);
    float* dst = (v.group >= 0 && v.group < groupCount) ? bus(v.group) : out;
    AddRamped(dst, voiceBuffer_.data(), frames, r.gain, target);
    r.gain = target;
  }

  // Children come after their parents, so walking backwards finishes every child before its parent.
  for (int g = groupCount - 1; g >= 0; --g) {
    const GroupState& gs = state.groups[static_cast<std::size_t>(g)];
    Group& grp = groups_[static_cast<std::size_t>(g)];
    const float target = std::max(0.0f, gs.gain);
    if (!grp.used) {
      grp.gain = target;
      grp.used = true;
    }
    grp.filter.SetLowPass(gs.lowPassCutoff, sampleRate_);
    grp.filter.Process(bus(g), frames);
    // A parent index that is not below g would not be mixed after this group, and its sound would
    // be lost, so such a group goes to the output.
    float* dst = (gs.parent >= 0 && gs.parent < g) ? bus(gs.parent) : out;
    AddRamped(dst, bus(g), frames, grp.gain, target);
    grp.gain = target;
  }

  const float outTarget = std::max(0.0f, state.outputGain);
  const float outFrom = outputGainSet_ ? outputGain_ : outTarget;
  const float stepPerFrame = (outTarget - outFrom) / static_cast<float>(frames);
  for (int i = 0; i < frames; ++i) {
    const float g = outFrom + stepPerFrame * static_cast<float>(i + 1);
    // Clipping follows the gain, so a sum of 1.6 at gain 0.5 comes out as 0.8, unclipped.
    out[2 * i] = std::clamp(out[2 * i] * g, -1.0f, 1.0f);
    out[2 * i + 1] = std::clamp(out[2 * i + 1] * g, -1.0f, 1.0f);
  }
  outputGain_ = outTarget;
  outputGainSet_ = true;
}

void MixEngine::Render(const AudioFrame& state, float* out, int frames) {
  SyncVoices(state);
  for (int done = 0; done < frames;) {
    const int n = std::min(kBlockFrames, frames - done);
    RenderBlock(state, out + 2 * done, n);
    done += n;
  }
}

VoiceReport MixEngine::ReportFor(const VoiceState& v) const {
  VoiceReport rep;
  rep.slot = v.slot;
  if (v.slot < 0 || v.slot >= kMaxVoices) return rep;
  const Voice& r = voices_[static_cast<std::size_t>(v.slot)];
  if (r.id != v.voiceId) return rep;  // not mixed yet: voiceId 0 tells the caller to ignore it
  rep.voiceId = r.id;
  rep.seekSerial = r.serial;
  rep.ended = r.ended;
  if (v.clip && v.clip->sampleRate() > 0)
    rep.seconds = std::min(r.position, static_cast<double>(v.clip->frames())) / v.clip->sampleRate();
  return rep;
}

}  // namespace plat
