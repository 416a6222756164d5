#pragma once
// The localization package: term -> text in the current language.
//
// One table per language, <tables>/<code>.json = {"language": "English", "code": "en", "font":
// "DejaVu Sans", "terms": {"Toast/NoInternet": "No internet connection", ...}}, the tables folder
// being assets/localization unless set. A table is read when its language is first needed and kept
// until ClearResourceCache().
//
// Translate("") is "". A term the current table lacks (or any term while that table is missing)
// comes back as the term itself, with one warning per term and language, so a missing text shows
// up on screen and in the log instead of as a blank.
//
// The start language is the stored choice ("Localization/Language") when it has a table, else the
// first device locale whose language part has one, else "en". State lives with the current engine.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Event.h"

namespace plat {

class Loc {
 public:
  static constexpr const char* kLanguageKey = "Localization/Language";
  static constexpr const char* kDefaultCode = "en";

  static std::string Translate(std::string_view term);
  // Whether the current table has the term (no warning).
  static bool HasTerm(std::string_view term);

  // "English"; the code itself when the table gives no name.
  static std::string CurrentLanguage();
  // Two letters: "en", "de", ...
  static std::string CurrentCode();
  // Switches to the language with this code. remember: store the code under kLanguageKey.
  // OnLanguageChanged is raised when the language really changes, and always with forceReload
  // (which also reads the table again). False, with a warning, when the code has no table.
  static bool SetLanguage(std::string_view code, bool remember = true, bool forceReload = false);
  static Event<>& OnLanguageChanged();

  // A table for this code exists (or is loaded).
  static bool HasLanguage(std::string_view code);
  // The font family that shows the language's texts: the table's "font", else the platform's choice.
  static std::string FontFor(std::string_view code);

  // Drops the loaded tables; the current language stays and its table is read again on next use.
  static void ClearResourceCache();

  // Where the tables are read from; empty restores the default. Clears the loaded tables.
  static void SetTablesDirectory(std::string directory);
  static std::string TablesDirectory();
  // The device's preferred locales, most preferred first ("de-DE", "fr_CA", "es"); none asks the
  // platform services (the operating system). Only read when the start language is chosen.
  static void SetDeviceLocales(std::optional<std::vector<std::string>> locales);
  // Forgets the chosen language (and the tables), so the next lookup chooses the start language again.
  static void Reset();

  // Codes are file names: letters, digits, '-' and '_' only, at most 16 characters.
  static bool IsValidCode(std::string_view code);
};

}  // namespace plat
