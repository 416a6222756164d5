/*
 * Turns a font family name and a bold flag into a face on disk. A request goes through the
 * process-wide cache first; on a miss the platform service proposes its match, which is kept only
 * if one of its family names is acceptable. Hits, fallbacks and misses are all remembered, so a
 * font installed while the program runs is not noticed for a pair already asked.
 */
#include "platform/render/Fonts.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/IPlatformServices.h"

namespace plat {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  // The size test must come first: std::equal reads as many characters from b as a has. The casts
  // keep negative char values out of tolower, where they are undefined.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Families that may stand in for an asked one: same metrics and coverage, so layouts do not shift much.
std::vector<std::string_view> AcceptedFamilies(std::string_view family) {
  std::vector<std::string_view> accepted{family};
  if (EqualsNoCase(family, kLatinFontFamily)) {
    accepted.push_back("Bitstream Vera Sans");
  } else if (EqualsNoCase(family, kCjkFontFamily)) {
    accepted.push_back("WenQuanYi Zen Hei");
  }
  return accepted;
}

std::optional<FontFace> Lookup(const std::string& family, bool bold) {
  const std::optional<FontMatch> match = PlatformServices().MatchFont(family, bold);
  if (!match || match->face.file.empty()) return std::nullopt;
  const auto accepted = AcceptedFamilies(family);
  // A face can carry several family names (localized ones too); any of them may be the asked one.
  for (const std::string& name : match->families) {
    if (std::any_of(accepted.begin(), accepted.end(), [&](std::string_view a) { return EqualsNoCase(a, name); }))
      return match->face;
  }
  return std::nullopt;
}

}  // namespace

std::optional<FontFace> FindFontFace(std::string_view family, bool bold) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, bool>, std::optional<FontFace>, std::less<>> cache;
  // Held through the lookup too, so threads asking for the same pair cause one lookup and one log
  // line.
  std::lock_guard lock(mutex);
  // The spelling is kept as given, so names differing only in case get separate entries.
  std::pair<std::string, bool> key{std::string(family), bold};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto face = Lookup(key.first, bold);
  if (!face && EqualsNoCase(key.first, kDisplayFontFamily)) {
    face = Lookup(std::string(kLatinFontFamily), bold);
    Log::Warning("font family " + key.first + " is not installed (Debian package fonts-comfortaa): its texts use " +
                 std::string(kLatinFontFamily));
  } else if (!face) {
    Log::Debug("font family not found: " + key.first);
  }
  // The key is moved from here, so nothing after this may read it.
  cache.emplace(std::move(key), face);
  return face;
}

std::optional<std::string> FindFontFile(std::string_view family, bool bold) {
  auto face = FindFontFace(family, bold);
  if (!face) return std::nullopt;
  return face->file;
}

std::string_view FontFor(std::string_view languageCode) {
  // "zh", "zh-TW" and "ZH_cn" match, "zho" does not; the size test guards the read of the third
  // character.
  const bool chinese = languageCode.size() >= 2 && EqualsNoCase(languageCode.substr(0, 2), "zh") &&
                       (languageCode.size() == 2 || languageCode[2] == '-' || languageCode[2] == '_');
  return chinese ? kCjkFontFamily : kLatinFontFamily;
}

}  // namespace plat
