/*
 * Keeps a playback clock per voice slot. Submit takes the new state and steps each valid slot's
 * clock; Collect reports those clocks for the voices of that same state. After Shutdown the state
 * is empty, so Collect adds nothing.
 */
#include "platform/audio/VirtualAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/audio/AudioClip.h"

namespace plat {

void VirtualAudioDevice::Submit(AudioFrame& frame) {
  if (shutDown_) return;
  std::swap(current_, frame);
  for (const VoiceState& v : current_.voices) {
    if (v.slot < 0 || v.slot >= kMaxVoices) continue;
    Voice& r = voices_[static_cast<std::size_t>(v.slot)];
    if (r.id != v.voiceId || r.serial != v.seekSerial) {
      // A new voice or a seek starts from seekSeconds, and unless paused this frame's step is
      // still added below.
      r = Voice{v.voiceId, v.seekSerial, std::max(0.0, v.seekSeconds), false};
    }
    if (v.paused || r.ended) continue;
    const double length = v.clip ? v.clip->length() : 0.0;
    r.seconds += current_.dt * std::max(v.pitch, 0.01f);
    if (r.seconds < length) continue;
    if (v.loop && length > 0) {
      // Keeps the overshoot: a 2 s loop at 1.9 s stepped by 0.3 s lands at 0.2 s.
      r.seconds = std::fmod(r.seconds, length);
    } else if (v.loop) {
      r.seconds = 0;
    } else {
      r.seconds = length;
      r.ended = true;
    }
  }
}

void VirtualAudioDevice::Collect(std::vector<VoiceReport>& out) {
  for (const VoiceState& v : current_.voices) {
    if (v.slot < 0 || v.slot >= kMaxVoices) continue;
    const Voice& r = voices_[static_cast<std::size_t>(v.slot)];
    if (r.id != v.voiceId) continue;
    out.push_back({v.slot, r.id, r.serial, r.seconds, r.ended});
  }
}

void VirtualAudioDevice::Shutdown() {
  shutDown_ = true;
  current_.Clear();
}

}  // namespace plat
