#include "platform/backend/desktop/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <string>

#include "platform/core/Log.h"

namespace plat {
namespace {

// About 10 ms at 48 kHz: the precision promised for positions read from the device.
constexpr int kBufferFrames = 512;

}  // namespace

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open() {
  if (open_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("audio device not opened: ") + SDL_GetError());
    return false;
  }
  audioStarted_ = true;
  // Float samples: the mix is ours and is computed in float.
  if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, kChannels, kBufferFrames) != 0) {
    Log::Warning(std::string("audio device not opened: ") + Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
    return false;
  }
  Uint16 format = 0;
  Mix_QuerySpec(&frequency_, &format, &channels_);
  open_ = true;
  Log::Info("audio device: " + std::to_string(frequency_) + " Hz, " + std::to_string(channels_) + " channels");
  return true;
}

void SdlAudioDevice::Close() {
  if (open_) Mix_CloseAudio();
  open_ = false;
  frequency_ = channels_ = 0;
  if (audioStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  audioStarted_ = false;
}

}  // namespace plat
