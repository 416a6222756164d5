/*
 * Supplies the game's platform services from SDL, SDL_image and fontconfig. Pictures and sounds
 * come in as bytes in memory, are wrapped in an SDL stream and leave as plain tightly packed RGBA
 * or interleaved float data, so no SDL object reaches the caller. Failures come back as an empty
 * result or false, with the reason in the error string where the method has one. Each exit path
 * has to free the library objects made up to that point.
 */
#include "platform/backend/desktop/SdlPlatformServices.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fontconfig/fontconfig.h>

#include <climits>
#include <cstring>
#include <mutex>

#include "platform/backend/desktop/SdlTextRasterizer.h"

namespace plat {
namespace {

void InitImageCodecs() {
  // Decoding and saving both call this, and call_once keeps two threads from starting the codecs
  // together.
  static std::once_flag once;
  std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

// SDL's memory streams take an int size.
SDL_RWops* ReadFrom(std::span<const std::uint8_t> bytes) {
  // The stream reads the caller's bytes in place rather than copying them, so they must stay alive
  // until it is closed. Null means empty or over INT_MAX, which the callers tell apart for their
  // messages.
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
  return SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
}

}  // namespace

// Built on the first call and shared by later ones; the caller gets a reference and must not
// delete it.
IPlatformServices& BuildPlatformServices() {
  static SdlPlatformServices services;
  return services;
}

std::vector<std::string> SdlPlatformServices::PreferredLocales() {
  std::vector<std::string> out;
  if (SDL_Locale* list = SDL_GetPreferredLocales()) {
    // The list ends with an entry whose language is null. Only the language is kept, so a
    // Brazilian Portuguese entry gives "pt" without its country.
    for (const SDL_Locale* l = list; l->language; ++l) out.emplace_back(l->language);
    SDL_free(list);
  }
  return out;
}

std::string SdlPlatformServices::AppDataFolder(std::string_view org, std::string_view app, std::string& error) {
  // SDL_GetPrefPath makes the folder itself and may be called before SDL_Init.
  std::unique_ptr<char, decltype(&SDL_free)> pref(SDL_GetPrefPath(std::string(org).c_str(), std::string(app).c_str()),
                                                  &SDL_free);
  if (!pref) {
    error = SDL_GetError();
    return {};
  }
  // SDL's path ends in a separator, which is trimmed: "/data/app/" becomes "/data/app". A lone "/"
  // is kept, since stripping it would leave an empty path.
  std::string dir = pref.get();
  while (dir.size() > 1 && (dir.back() == '/' || dir.back() == '\\')) dir.pop_back();
  return dir;
}

std::optional<ImageData> SdlPlatformServices::DecodeImage(std::span<const std::uint8_t> bytes, std::string& error) {
  SDL_RWops* rw = ReadFrom(bytes);
  if (!rw) {
    error = bytes.empty() ? "no bytes" : "too large";
    return std::nullopt;
  }
  InitImageCodecs();
  // These probes put the stream back where it was, so the second test and the loader both start at
  // the first byte.
  const char* type = IMG_isPNG(rw) ? "PNG" : IMG_isJPG(rw) ? "JPG" : nullptr;
  if (!type) {
    SDL_RWclose(rw);
    error = "not a PNG or JPEG picture";
    return std::nullopt;
  }
  // The 1 hands the stream to the loader, which closes it on failure too; closing it again here
  // would be a double free.
  SDL_Surface* loaded = IMG_LoadTyped_RW(rw, 1, type);
  if (!loaded) {
    error = std::string("cannot be decoded (") + IMG_GetError() + ")";
    return std::nullopt;
  }
  // Converting handles palettes, colour keys, grey and RGB sources alike.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) {
    error = std::string("cannot be converted to RGBA (") + SDL_GetError() + ")";
    return std::nullopt;
  }
  // A converted surface is a plain memory one, but locking is what makes its pixels safe to read.
  if (SDL_MUSTLOCK(rgba) && SDL_LockSurface(rgba) != 0) {
    error = std::string("cannot read its pixels (") + SDL_GetError() + ")";
    SDL_FreeSurface(rgba);
    return std::nullopt;
  }
  ImageData image;
  image.width = rgba->w;
  image.height = rgba->h;
  const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
  image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
  const auto* src = static_cast<const std::uint8_t*>(rgba->pixels);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows in the surface are pitch bytes apart and may be padded, while the result has no gaps. A
    // picture 3 pixels wide takes 12 bytes per row whatever the pitch.
    std::memcpy(image.rgba.data() + row * y, src + static_cast<std::size_t>(y) * rgba->pitch, row);
  }
  if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

// The surface borrows the picture's pixels with a stride of width x 4, so image.rgba must hold
// width x height x 4 bytes. Freeing the surface leaves them untouched.
bool SdlPlatformServices::WritePng(const std::string& path, const ImageData& image, std::string& error) {
  // SDL only reads through this pointer while saving.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = SDL_GetError();
    return false;
  }
  InitImageCodecs();
  const bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  SDL_FreeSurface(surface);
  if (!ok) error = IMG_GetError();
  return ok;
}

std::optional<PcmData> SdlPlatformServices::DecodeWav(std::span<const std::uint8_t> bytes, std::string& error) {
  SDL_RWops* rw = ReadFrom(bytes);
  if (!rw) {
    error = bytes.empty() ? "not a readable WAV file (no bytes)" : "not a readable WAV file (too large)";
    return std::nullopt;
  }
  SDL_AudioSpec wavFormat{};
  Uint8* raw = nullptr;
  Uint32 rawLen = 0;
  // The stream is closed by the loader here as well. The samples it returns are SDL's and go back
  // through SDL_FreeWAV.
  if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &raw, &rawLen)) {
    error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
    return std::nullopt;
  }
  // Keep the file's rate (the mixer resamples anyway); convert to float, at most stereo.
  const int outChannels = wavFormat.channels >= 2 ? 2 : 1;
  SDL_AudioCVT cvt;
  // Negative means the conversion is not possible, 0 that the samples already have the wanted
  // form, and 1 that SDL_ConvertAudio must run.
  const int need = SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS,
                                     static_cast<Uint8>(outChannels), wavFormat.freq);
  if (need < 0) {
    error = std::string("unsupported sample format (") + SDL_GetError() + ")";
    SDL_FreeWAV(raw);
    return std::nullopt;
  }
  // SDL converts in place, so the buffer needs room for the largest intermediate size: 1000 bytes
  // of 16-bit samples become 2000 bytes of float.
  std::vector<Uint8> buffer(static_cast<std::size_t>(rawLen) * static_cast<std::size_t>(need ? cvt.len_mult : 1));
  if (rawLen) std::memcpy(buffer.data(), raw, rawLen);
  SDL_FreeWAV(raw);
  std::size_t outBytes = rawLen;
  if (need) {
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(rawLen);
    if (SDL_ConvertAudio(&cvt) != 0) {
      error = std::string("conversion failed (") + SDL_GetError() + ")";
      return std::nullopt;
    }
    // The converted length can be smaller than the buffer, so the sample count comes from this and
    // not from the buffer's size.
    outBytes = static_cast<std::size_t>(cvt.len_cvt);
  }
  PcmData pcm;
  pcm.channels = outChannels;
  pcm.sampleRate = wavFormat.freq;
  pcm.interleaved.resize(outBytes / sizeof(float));
  if (!pcm.interleaved.empty())
    std::memcpy(pcm.interleaved.data(), buffer.data(), pcm.interleaved.size() * sizeof(float));
  return pcm;
}

std::optional<FontMatch> SdlPlatformServices::MatchFont(std::string_view family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  const std::string name(family);
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // Fontconfig expects both substitutions before matching: first the configured rules and aliases,
  // then defaults for what is still unset.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;

  FontMatch out;
  FcChar8* matchedFamily = nullptr;
  // Fontconfig answers with the nearest font, possibly from another family. All names of the match
  // are returned, so a caller can see whether it got the family it asked for.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i)
    out.families.emplace_back(reinterpret_cast<const char*>(matchedFamily));
  FcChar8* file = nullptr;
  // The string belongs to the match, so it is copied before the pattern is destroyed. Without a
  // file the face keeps its defaults.
  if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    out.face.file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) out.face.index = index;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) out.face.bold = weight >= FC_WEIGHT_BOLD;
    // For a family without a bold face fontconfig reports the asked weight and asks for emboldening.
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden) out.face.bold = false;
  }
  FcPatternDestroy(match);
  return out;
}

std::unique_ptr<ITextRasterizer> SdlPlatformServices::CreateTextRasterizer() {
  return std::make_unique<SdlTextRasterizer>();
}

}  // namespace plat
