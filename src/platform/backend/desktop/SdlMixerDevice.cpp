/*
 * Fills the device's raw sample buffers from MixEngine and trades state with the main thread.
 * Submit swaps a new frame into pending_; the hook swaps that into front_ when it gets the lock,
 * mixes it, converts it to the device format and publishes reports for Collect. Because both
 * hand-overs are swaps, frames already mixed travel back to the caller of Submit. Shutdown
 * detaches the hook before clearing the state it reads.
 */
#include "platform/backend/desktop/SdlMixerDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

#include "platform/core/Log.h"

namespace plat {

std::unique_ptr<SdlMixerDevice> SdlMixerDevice::Create() {
  int frequency = 0, channels = 0;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0) {
    Log::Debug("audio: SDL2_mixer has no open device");
    return nullptr;
  }
  const int bits = SDL_AUDIO_BITSIZE(format);
  // WriteSamples builds each sample in a 32-bit word, and Mix divides by the frame size, so other
  // widths and a zero channel count are refused here.
  if (frequency <= 0 || channels < 1 || (bits != 8 && bits != 16 && bits != 32)) {
    Log::Warning("audio: unsupported device format (" + std::to_string(frequency) + " Hz, " + std::to_string(bits) +
                 " bit, " + std::to_string(channels) + " channels)");
    return nullptr;
  }
  std::unique_ptr<SdlMixerDevice> device(new SdlMixerDevice(frequency, format, channels));
  // SDL keeps this raw pointer and may call the hook at once, so the object is fully built first
  // and must outlive the hook.
  Mix_HookMusic(&SdlMixerDevice::Hook, device.get());
  device->hooked_ = true;
  return device;
}

SdlMixerDevice::SdlMixerDevice(int frequency, std::uint16_t format, int channels)
    : engine_(frequency),
      scratch_(static_cast<std::size_t>(MixEngine::kBlockFrames) * 2, 0.0f),
      format_(format),
      channels_(channels),
      bytesPerSample_(SDL_AUDIO_BITSIZE(format) / 8) {}

SdlMixerDevice::~SdlMixerDevice() { Shutdown(); }

void SdlMixerDevice::Hook(void* self, std::uint8_t* stream, int len) {
  static_cast<SdlMixerDevice*>(self)->Mix(stream, len);
}

void SdlMixerDevice::Mix(std::uint8_t* stream, int len) {
  // Never wait for the main thread: when it holds the exchange, mix the state we already have.
  if (exchange_.try_lock()) {
    // Without this flag, a buffer with no new Submit would swap the older state back in.
    if (pendingFresh_) {
      std::swap(front_, pending_);  // the old state goes back to the main thread, which frees it
      pendingFresh_ = false;
    }
    // Released before mixing, so Submit and Collect do not wait for a whole buffer to be rendered.
    exchange_.unlock();
  }
  const int frameBytes = bytesPerSample_ * channels_;
  const int frames = len / frameBytes;
  for (int done = 0; done < frames;) {
    const int n = std::min(MixEngine::kBlockFrames, frames - done);
    engine_.Render(front_, scratch_.data(), n);
    WriteSamples(scratch_.data(), n, stream + static_cast<std::size_t>(done) * frameBytes);
    done += n;
  }
  if (const int rest = len - frames * frameBytes; rest > 0) std::memset(stream + frames * frameBytes, 0, rest);

  // If the main thread holds the lock, the earlier reports stay in place until a later buffer
  // replaces them.
  if (exchange_.try_lock()) {
    publishedCount_ = 0;
    for (const VoiceState& v : front_.voices)
      if (publishedCount_ < kMaxVoices) published_[static_cast<std::size_t>(publishedCount_++)] = engine_.ReportFor(v);
    ++mixedBuffers_;
    exchange_.unlock();
  }
}

void SdlMixerDevice::WriteSamples(const float* stereo, int frames, std::uint8_t* dst) const {
  const bool isFloat = SDL_AUDIO_ISFLOAT(format_);
  const bool isSigned = SDL_AUDIO_ISSIGNED(format_);
  const bool bigEndian = SDL_AUDIO_ISBIGENDIAN(format_);
  const int bits = bytesPerSample_ * 8;
  // The largest signed value, 32767 at 16 bits. Unsigned formats are then shifted by half the
  // range, so at 8 bits silence is 128 and 0.5 becomes 64 + 128 = 192.
  const double full = static_cast<double>((std::int64_t{1} << (bits - 1)) - 1);
  for (int i = 0; i < frames; ++i) {
    const float left = stereo[2 * i], right = stereo[2 * i + 1];
    for (int c = 0; c < channels_; ++c) {
      // Mono devices get the average; extra speakers of a surround layout stay silent.
      const float s = channels_ == 1 ? 0.5f * (left + right) : c == 0 ? left : c == 1 ? right : 0.0f;
      std::uint32_t word;
      if (isFloat) {
        std::memcpy(&word, &s, sizeof word);
      } else {
        auto v = static_cast<std::int64_t>(std::lround(std::clamp(static_cast<double>(s), -1.0, 1.0) * full));
        if (!isSigned) v += std::int64_t{1} << (bits - 1);
        word = static_cast<std::uint32_t>(v);
      }
      for (int b = 0; b < bytesPerSample_; ++b) {
        // Picks the byte by device order: a 16-bit sample shifts by 0 then 8 on little-endian, by
        // 8 then 0 on big-endian.
        const int shift = 8 * (bigEndian ? bytesPerSample_ - 1 - b : b);
        *dst++ = static_cast<std::uint8_t>(word >> shift);
      }
    }
  }
}

void SdlMixerDevice::Submit(AudioFrame& frame) {
  std::lock_guard lock(exchange_);
  if (!hooked_) return;
  // A pending frame the hook has not taken yet is replaced and handed back, so the mixer gets the
  // newest state.
  std::swap(pending_, frame);
  pendingFresh_ = true;
}

void SdlMixerDevice::Collect(std::vector<VoiceReport>& out) {
  std::lock_guard lock(exchange_);
  for (int i = 0; i < publishedCount_; ++i) {
    const VoiceReport& r = published_[static_cast<std::size_t>(i)];
    // Id 0 marks a voice the engine has not mixed yet. Reports are appended; out is not cleared
    // here.
    if (r.voiceId != 0) out.push_back(r);
  }
}

std::uint64_t SdlMixerDevice::MixedBuffers() const {
  std::lock_guard lock(exchange_);
  return mixedBuffers_;
}

void SdlMixerDevice::Shutdown() {
  if (hooked_) {
    // Returns with the audio lock released, so the hook is not running and never runs again.
    Mix_HookMusic(nullptr, nullptr);
  }
  std::lock_guard lock(exchange_);
  hooked_ = false;
  // front_ belongs to the mixing thread and may be touched here because the hook has stopped.
  front_.Clear();
  pending_.Clear();
  pendingFresh_ = false;
  publishedCount_ = 0;
}

}  // namespace plat
