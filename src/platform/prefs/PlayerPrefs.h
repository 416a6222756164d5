#pragma once
// The game's preference store: typed values under text keys. Every read sees the in-memory table;
// every change updates it and is handed to the installed backend at once (durable on return,
// or at the end of the enclosing PrefsBatch). Main thread only.
//
// A key holds exactly one typed value. Reading it as another type gives the default, and a Set of
// another type replaces the type. Keys are case-sensitive and may contain any text, "/" included.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/prefs/IPrefsBackend.h"
#include "platform/prefs/PrefEntry.h"
#include "platform/prefs/PrefsBatch.h"

namespace plat {

class PlayerPrefs {
 public:
  static int GetInt(std::string_view key, int def = 0);
  static void SetInt(std::string_view key, int v);
  static float GetFloat(std::string_view key, float def = 0);
  static void SetFloat(std::string_view key, float v);
  static std::string GetString(std::string_view key, std::string_view def = "");
  static void SetString(std::string_view key, std::string_view v);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();

  // Closes the current backend (committing it), then loads every entry of the new one; the table
  // becomes exactly what it holds. Null installs a fresh in-memory backend. With nothing installed
  // the store runs on an in-memory backend made on first use.
  static void Install(std::unique_ptr<IPrefsBackend> backend);
  // Commits and closes the backend (the quit sequence). Reads still answer from memory; changes
  // are dropped with a warning until the next Install.
  static void Close();
  static bool IsClosed();
  // Where changes go: the backend's Where(), "closed" after Close.
  static std::string Where();

  // Every entry, sorted by key (byte order).
  static std::vector<PrefEntry> All();

 private:
  friend class PrefsBatch;
  static void BeginBatch();
  static void EndBatch();
  static void Store(PrefEntry entry);
};

}  // namespace plat
