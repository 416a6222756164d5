#pragma once
// What shared engine code needs from the operating system and from the decoding and font libraries, so
// that only the backends call SDL (and fontconfig). Process-wide, not per engine: the device locale, the data folder
// and decoded files outlive any one engine, and they are asked for before the first engine exists.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Fonts.h"
#include "platform/render/TextRasterizer.h"
#include "platform/render/Video.h"

namespace plat {

// Decoded sound: frames of `channels` float samples at the file's own rate.
struct PcmData {
  std::vector<float> interleaved;
  int channels = 0;  // 1 or 2
  int sampleRate = 0;
};

struct FontMatch {
  FontFace face;  // an empty file: the match has none to open
  std::vector<std::string> families;
};

class IPlatformServices {
 public:
  virtual ~IPlatformServices() = default;

  // The user's preferred locales, most preferred first, as the system names them ("de-CH", "en_US").
  virtual std::vector<std::string> PreferredLocales() = 0;
  // The system's own per-user folder for this app (created), without a trailing separator. Empty, with
  // `error` set, when there is none.
  virtual std::string AppDataFolder(std::string_view org, std::string_view app, std::string& error) = 0;

  // PNG or JPEG bytes to RGBA8, rows top to bottom. Other formats are refused: those two are what the
  // game ships and downloads, and other decoders need not see outside bytes. Nothing, with `error` set
  // to the reason, when the bytes are not one of them or are damaged.
  virtual std::optional<ImageData> DecodeImage(std::span<const std::uint8_t> bytes, std::string& error) = 0;
  // False, with `error` set, when the file cannot be written. The image is already checked for size.
  virtual bool WritePng(const std::string& path, const ImageData& image, std::string& error) = 0;

  // WAV bytes to float samples at the file's own rate, at most two channels (more are mixed down).
  // Nothing, with `error` set, when they are not a WAV file the decoder reads.
  virtual std::optional<PcmData> DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) = 0;

  // The installed font the system picks for a family: its face and every family name it carries (localized
  // ones too). Systems always answer with their best match, so the caller decides whether it will do.
  // Nothing when the system knows no fonts at all.
  virtual std::optional<FontMatch> MatchFont(std::string_view family, bool bold) = 0;
  // A text rasterizer over the system's font library (see render/TextRasterizer.h). Never null.
  virtual std::unique_ptr<ITextRasterizer> CreateTextRasterizer() = 0;
};

// The installed services, else the build's own (BuildPlatformServices).
IPlatformServices& PlatformServices();
// Installs `services` for the process (not owned; it must outlive its use). Null goes back to the build's
// own. Returns the one installed before.
IPlatformServices* InstallPlatformServices(IPlatformServices* services);
// The services of the backend this build runs on; defined by that backend (backend/desktop).
IPlatformServices& BuildPlatformServices();

}  // namespace plat
