/*
 * Finds an installed font file for a family and weight through fontconfig. FindFontFace takes the
 * lock, then answers from its cache or calls Lookup, which asks for the best match and checks that
 * the matched family is acceptable. FindFontFile reduces that answer to a path, and FontFor picks
 * the family to ask for from a language code.
 */
#include "platform/render/Fonts.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/core/Log.h"

namespace plat {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           // tolower is undefined for negative values other than EOF, which a signed char holds
           // for non-ASCII bytes, hence the casts.
           return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
         });
}

// Families that may stand in for an asked one: same metrics and coverage, so layouts do not shift much.
std::vector<std::string_view> AcceptedFamilies(std::string_view family) {
  // The views refer to the caller's string, so the list must not outlive it.
  std::vector<std::string_view> accepted{family};
  if (EqualsNoCase(family, kLatinFontFamily)) {
    accepted.push_back("Bitstream Vera Sans");
  } else if (EqualsNoCase(family, kCjkFontFamily)) {
    accepted.push_back("WenQuanYi Zen Hei");
  }
  return accepted;
}

std::optional<FontFace> Lookup(const std::string& family, bool bold) {
  FcPattern* pattern = FcPatternCreate();
  if (!pattern) return std::nullopt;
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // fontconfig expects both substitutions, the configured rules and then the defaults, to be
  // applied before a pattern is matched.
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  FcPatternDestroy(pattern);
  if (!match) return std::nullopt;

  std::optional<FontFace> face;
  const auto accepted = AcceptedFamilies(family);
  bool familyOk = false;
  FcChar8* matchedFamily = nullptr;
  // A face can carry several family names (localized ones too); any of them may be the asked one.
  for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &matchedFamily) == FcResultMatch; ++i) {
    const std::string_view name(reinterpret_cast<const char*>(matchedFamily));
    if (std::any_of(accepted.begin(), accepted.end(), [&](std::string_view a) { return EqualsNoCase(a, name); })) {
      familyOk = true;
      break;
    }
  }
  FcChar8* file = nullptr;
  if (familyOk && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
    face.emplace();
    // Copied into the string now, because the text belongs to match and goes away with
    // FcPatternDestroy below.
    face->file = reinterpret_cast<const char*>(file);
    int index = 0;
    if (FcPatternGetInteger(match, FC_INDEX, 0, &index) == FcResultMatch) face->index = index;
    int weight = FC_WEIGHT_REGULAR;
    if (FcPatternGetInteger(match, FC_WEIGHT, 0, &weight) == FcResultMatch) face->bold = weight >= FC_WEIGHT_BOLD;
    // For a family without a bold face fontconfig reports the asked weight and asks for emboldening.
    FcBool embolden = FcFalse;
    if (FcPatternGetBool(match, FC_EMBOLDEN, 0, &embolden) == FcResultMatch && embolden) face->bold = false;
  }
  FcPatternDestroy(match);
  return face;
}

}  // namespace

std::optional<FontFace> FindFontFace(std::string_view family, bool bold) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, bool>, std::optional<FontFace>, std::less<>> cache;
  // Held during the lookup as well, so two threads asking for the same family do not both search.
  std::lock_guard lock(mutex);
  std::pair<std::string, bool> key{std::string(family), bold};
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto face = Lookup(key.first, bold);
  if (!face) Log::Debug("font family not found: " + key.first);
  // A miss stays cached until the program ends, so a font installed meanwhile is not found under a
  // key already asked for.
  cache.emplace(std::move(key), face);
  return face;
}

std::optional<std::string> FindFontFile(std::string_view family, bool bold) {
  auto face = FindFontFace(family, bold);
  if (!face) return std::nullopt;
  return face->file;
}

std::string_view FontFor(std::string_view languageCode) {
  // "zh", "zh-TW" and "ZH_cn" pass, while "zha" does not; the test for size 2 comes first so that
  // index 2 is not read from a two-letter code.
  const bool chinese = languageCode.size() >= 2 && EqualsNoCase(languageCode.substr(0, 2), "zh") &&
                       (languageCode.size() == 2 || languageCode[2] == '-' || languageCode[2] == '_');
  return chinese ? kCjkFontFamily : kLatinFontFamily;
}

}  // namespace plat
