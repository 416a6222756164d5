#pragma once
// The desktop (and Android) platform services: SDL for the locale and the app folder, SDL2_image for
// pictures, SDL's WAV loader and converter for sounds, fontconfig and SDL2_ttf for text. None of these needs SDL_Init,
// so they work before the window opens and in headless runs.
#include "platform/services/IPlatformServices.h"

namespace plat {

class SdlPlatformServices final : public IPlatformServices {
 public:
  std::vector<std::string> PreferredLocales() override;
  std::string AppDataFolder(std::string_view org, std::string_view app, std::string& error) override;
  std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes, std::string& error) override;
  bool WritePng(const std::string& path, const ImageData& image, std::string& error) override;
  std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) override;
  std::optional<FontMatch> MatchFont(std::string_view family, bool bold) override;
  std::unique_ptr<ITextRasterizer> CreateTextRasterizer() override;
};

}  // namespace plat
