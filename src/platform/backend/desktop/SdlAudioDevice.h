#pragma once
// Opens the sound device through SDL2_mixer (48 kHz stereo) and closes it. Without a device the
// game goes on silent: failure is logged once and nothing else changes.
namespace plat {

class SdlAudioDevice {
 public:
  static constexpr int kFrequency = 48000;
  static constexpr int kChannels = 2;

  SdlAudioDevice() = default;
  ~SdlAudioDevice();
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  bool Open();
  void Close();
  bool IsOpen() const { return open_; }
  // What the device actually runs at (SDL may adjust the request); 0 while closed.
  int Frequency() const { return frequency_; }
  int Channels() const { return channels_; }

 private:
  bool audioStarted_ = false;
  bool open_ = false;
  int frequency_ = 0, channels_ = 0;
};

}  // namespace plat
