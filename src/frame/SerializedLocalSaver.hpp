#pragma once
// A list of records kept under one preference key, "serialized_save_" + the record's class name.
// The stored string is the records in list order, each the Base64 of its text's UTF-8 bytes,
// joined by "|". A damaged piece is skipped with an error line and the others still load.
#include <concepts>
#include <string>
#include <string_view>
#include <vector>

#include "frame/ISerializeable.hpp"
#include "frame/PrefText.hpp"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Component.h"
#include "platform/web/Base64.h"

template <class T>
requires std::derived_from<T, ISerializeable> && std::default_initializable<T>
class SerializedLocalSaver {
 public:
  static constexpr const char* DATA_SPLITTER = "|";
  static constexpr const char* SAVED_PROFILE_ID = "serialized_save_";

  static std::string GetSaveID() { return SAVED_PROFILE_ID + plat::TypeNameOf<T>(); }

  static std::vector<T> Load() {
    const std::string id = GetSaveID();
    const PrefText::Reading stored = PrefText::Read(id);
    if (stored.state == PrefText::State::OtherType) {
      PrefText::WarnForeign(id, stored, "Preference \"" + id + "\" does not hold saved records; none are loaded");
      return {};
    }
    std::vector<T> list;
    if (stored.text.empty()) return list;
    // Empty pieces are kept: an empty record encodes to an empty piece.
    std::string_view rest = stored.text;
    while (true) {
      const std::size_t cut = rest.find(DATA_SPLITTER[0]);
      LoadPiece(rest.substr(0, cut), list);
      if (cut == std::string_view::npos) break;
      rest.remove_prefix(cut + 1);
    }
    return list;
  }

  // An empty list removes the key.
  static void Save(const std::vector<T>& data) {
    if (data.empty()) {
      DeleteAllSavedData();
      return;
    }
    std::string joined;
    for (std::size_t i = 0; i < data.size(); ++i) {
      if (i > 0) joined += DATA_SPLITTER;
      joined += plat::Base64::Encode(plat::Utf8::Sanitize(data[i].ToSerialized()));
    }
    plat::PlayerPrefs::SetString(GetSaveID(), joined);
  }

  static void DeleteAllSavedData() { plat::PlayerPrefs::DeleteKey(GetSaveID()); }

 private:
  static void LoadPiece(std::string_view piece, std::vector<T>& list) {
    const plat::Base64::Decoded bytes = plat::Base64::Decode(piece);
    if (!bytes) {
      plat::Log::Error("Converting " + plat::TypeNameOf<T>() +
                       " in to base64 string failed with message : " + bytes.error);
      return;
    }
    T item;
    item.FromSerialized(plat::Utf8::Sanitize(*bytes.bytes));
    list.push_back(std::move(item));
  }
};
