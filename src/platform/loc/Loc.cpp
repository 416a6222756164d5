/*
 * Turns terms into text from per-language JSON tables, loaded on demand and cached. A lookup
 * settles the language through Current(), then gets its table from TableFor(), which goes to disk
 * only when the cache has no entry. The chosen code, cached tables, warning history and change
 * event belong to the current engine, while the tables folder and the locale override are shared
 * by the whole process. Switching language checks the new table first, so a refused switch keeps
 * the old code.
 */
#include "platform/loc/Loc.h"

#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Fonts.h"
#include "platform/scene/Assets.h"
#include "platform/scene/PerEngine.h"
#include "platform/services/IPlatformServices.h"

namespace plat {

namespace {

// The biggest table we accept; a real one is a few kilobytes.
constexpr std::size_t kMaxTableBytes = 4u << 20;

struct Table {
  std::string language, code, font;
  std::map<std::string, std::string, std::less<>> terms;
};

// What the current engine's game has chosen and loaded.
struct State {
  std::string code;  // empty: the start language is not chosen yet
  std::map<std::string, std::shared_ptr<const Table>, std::less<>> tables;  // loaded (none: missing)
  std::set<std::pair<std::string, std::string>> warned;                     // (code, term)
  Event<> onLanguageChanged;
};

// Process-wide settings.
struct Settings {
  std::string directory;
  std::optional<std::vector<std::string>> deviceLocales;
};

Settings& Config() {
  static Settings s;
  return s;
}

State& S() {
  static PerEngine<std::shared_ptr<State>> state;
  std::shared_ptr<State>& s = state.Get();
  if (!s) s = std::make_shared<State>();
  return *s;
}

// A file that cannot be opened gives nullopt without a log line, since probing for a device
// locale's table is normal. An oversized or malformed file logs an error.
std::optional<Table> ReadTable(const std::string& path, std::string_view code) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  const std::string text = buffer.str();
  // Exactly 4,194,304 bytes still passes.
  if (text.size() > kMaxTableBytes) {
    Log::Error("Localization table " + path + " is too large");
    return std::nullopt;
  }
  // With exceptions switched off, bad JSON yields a discarded value. The tests below run in this
  // order because operator[] on a const object requires the key to exist.
  const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("terms") || !doc["terms"].is_object()) {
    Log::Error("Localization table " + path + " is not a table (an object with \"terms\")");
    return std::nullopt;
  }
  Table t;
  t.code = std::string(code);
  // A missing field is silently left empty; one of the wrong type is also left empty, but with a
  // warning.
  auto readString = [&](const char* field, std::string& out) {
    if (!doc.contains(field)) return;
    if (doc[field].is_string())
      out = doc[field].get<std::string>();
    else
      Log::Warning("Localization table " + path + ": \"" + field + "\" is not a text");
  };
  readString("language", t.language);
  std::string declared;
  readString("code", declared);
  // The requested code wins because it names the file and is the cache key.
  if (!declared.empty() && declared != t.code)
    Log::Warning("Localization table " + path + " declares code \"" + declared + "\"; using \"" + t.code + "\"");
  readString("font", t.font);
  for (const auto& [term, value] : doc["terms"].items()) {
    if (value.is_string())
      t.terms.emplace(term, value.get<std::string>());
    else
      Log::Warning("Localization table " + path + ": term \"" + term + "\" is not a text");
  }
  return t;
}

std::string TablePath(std::string_view code) { return Loc::TablesDirectory() + "/" + std::string(code) + ".json"; }

// The table for a code, read once (a missing one is remembered as missing).
std::shared_ptr<const Table> TableFor(std::string_view code) {
  // Checked before a path is built, so a code such as "../x" never becomes part of a file name.
  if (!Loc::IsValidCode(code)) return nullptr;
  State& s = S();
  if (auto it = s.tables.find(code); it != s.tables.end()) return it->second;
  std::shared_ptr<const Table> table;
  if (std::optional<Table> t = ReadTable(TablePath(code), code)) table = std::make_shared<const Table>(std::move(*t));
  // A null table is stored too, so a file added later is noticed only after its entry is dropped,
  // for example by forceReload or ClearResourceCache().
  s.tables.emplace(std::string(code), table);
  return table;
}

std::vector<std::string> DeviceLocales() {
  // An empty list still counts as set: the platform is not asked and the start language falls
  // through to the default.
  if (Config().deviceLocales) return *Config().deviceLocales;
  return PlatformServices().PreferredLocales();
}

// "pt_BR.UTF-8" becomes "pt" and "DE" becomes "de". A locale that starts with a separator gives an
// empty string, which Current() skips.
std::string LanguagePart(std::string_view locale) {
  std::string out;
  for (char c : locale) {
    if (c == '-' || c == '_' || c == '.' || c == '@') break;
    out += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
  }
  return out;
}

// The chosen code; chooses the start language on first use.
const std::string& Current() {
  State& s = S();
  if (!s.code.empty()) return s.code;
  const std::string stored = PlayerPrefs::GetString(Loc::kLanguageKey);
  // A stored code without a table is passed over but stays in the preferences.
  if (!stored.empty() && TableFor(stored)) {
    s.code = stored;
    return s.code;
  }
  for (const std::string& locale : DeviceLocales()) {
    const std::string code = LanguagePart(locale);
    if (!code.empty() && TableFor(code)) {
      s.code = code;
      return s.code;
    }
  }
  // Taken without checking for a table, so the code is never empty afterwards and the search is
  // not repeated.
  s.code = Loc::kDefaultCode;
  return s.code;
}

}  // namespace

bool Loc::IsValidCode(std::string_view code) {
  if (code.empty() || code.size() > 16) return false;
  for (char c : code)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_'))
      return false;
  return true;
}

std::string Loc::Translate(std::string_view term) {
  if (term.empty()) return {};
  const std::string& code = Current();
  // The local shared_ptr keeps the table alive while the text is copied out.
  if (std::shared_ptr<const Table> t = TableFor(code))
    if (auto it = t->terms.find(term); it != t->terms.end()) return it->second;
  State& s = S();
  // The insert succeeds only the first time for a pair, which limits the warning to once. Clearing
  // the tables keeps this history; Reset() empties it.
  if (s.warned.emplace(code, std::string(term)).second)
    Log::Warning("Localization: no text for the term \"" + std::string(term) + "\" in language \"" + code + "\"");
  return std::string(term);
}

bool Loc::HasTerm(std::string_view term) {
  std::shared_ptr<const Table> t = TableFor(Current());
  return t && t->terms.find(term) != t->terms.end();
}

std::string Loc::CurrentLanguage() {
  const std::string& code = Current();
  std::shared_ptr<const Table> t = TableFor(code);
  return t && !t->language.empty() ? t->language : code;
}

std::string Loc::CurrentCode() { return Current(); }

bool Loc::SetLanguage(std::string_view code, bool remember, bool forceReload) {
  State& s = S();
  // The entry must go before TableFor() runs, or the cached table would be returned instead of a
  // fresh read.
  if (forceReload && IsValidCode(code)) s.tables.erase(std::string(code));
  if (!TableFor(code)) {
    Log::Warning("Localization: there is no language with the code \"" + std::string(code) + "\"");
    return false;
  }
  // May choose the start language first: if that gives "de", a first SetLanguage("de") without
  // forceReload raises no event.
  const std::string previous = Current();
  s.code = std::string(code);
  if (remember) PlayerPrefs::SetString(kLanguageKey, s.code);
  // Raised last, so handlers that call Translate() already get the new language.
  if (previous != s.code || forceReload) s.onLanguageChanged.Raise();
  return true;
}

Event<>& Loc::OnLanguageChanged() { return S().onLanguageChanged; }

// Loads and caches the table as a side effect.
bool Loc::HasLanguage(std::string_view code) { return TableFor(code) != nullptr; }

std::string Loc::FontFor(std::string_view code) {
  if (std::shared_ptr<const Table> t = TableFor(code); t && !t->font.empty()) return t->font;
  // The plat:: qualifier is needed, as the plain name would find this member function.
  return std::string(plat::FontFor(code));
}

void Loc::ClearResourceCache() { S().tables.clear(); }

void Loc::SetTablesDirectory(std::string directory) {
  Config().directory = std::move(directory);
  ClearResourceCache();
}

std::string Loc::TablesDirectory() {
  if (!Config().directory.empty()) return Config().directory;
  return Assets::Root() + "/localization";
}

void Loc::SetDeviceLocales(std::optional<std::vector<std::string>> locales) {
  // Has no effect on a language already chosen until Reset() is called.
  Config().deviceLocales = std::move(locales);
}

void Loc::Reset() {
  // Subscribers and the stored preference are kept and no event is raised, so a stored choice with
  // a table wins again.
  State& s = S();
  s.code.clear();
  s.tables.clear();
  s.warned.clear();
}

}  // namespace plat
