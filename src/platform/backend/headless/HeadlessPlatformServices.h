#pragma once
// Platform services for runs that must not depend on the machine: the locales and the app folder are
// whatever the run sets (none by default), while pictures, sounds, fonts and text are decoded, found and
// drawn by the desktop libraries, so a headless run lays out and loads exactly what a windowed one does.
#include <string>
#include <vector>

#include "platform/backend/desktop/SdlPlatformServices.h"

namespace plat {

class HeadlessPlatformServices final : public IPlatformServices {
 public:
  void SetPreferredLocales(std::vector<std::string> locales) { locales_ = std::move(locales); }
  // Empty: there is no app folder (the data folder must then come from the environment or the caller).
  void SetAppDataFolder(std::string folder) { folder_ = std::move(folder); }

  std::vector<std::string> PreferredLocales() override { return locales_; }
  std::string AppDataFolder(std::string_view org, std::string_view app, std::string& error) override;
  std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes, std::string& error) override {
    return decoders_.DecodeImage(bytes, error);
  }
  bool WritePng(const std::string& path, const ImageData& image, std::string& error) override {
    return decoders_.WritePng(path, image, error);
  }
  std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) override {
    return decoders_.DecodeWav(bytes, error);
  }
  std::optional<FontMatch> MatchFont(std::string_view family, bool bold) override {
    return decoders_.MatchFont(family, bold);
  }
  std::unique_ptr<ITextRasterizer> CreateTextRasterizer() override { return decoders_.CreateTextRasterizer(); }

 private:
  SdlPlatformServices decoders_;
  std::vector<std::string> locales_;
  std::string folder_;
};

}  // namespace plat
