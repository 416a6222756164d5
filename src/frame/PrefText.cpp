#include "frame/PrefText.hpp"

#include <map>

#include "platform/core/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/PerEngine.h"

namespace {

struct Reported {
  // key -> the foreign content last reported for it ("\x01" marks a value of another type).
  std::map<std::string, std::string, std::less<>> contents;
};

}  // namespace

PrefText::Reading PrefText::Read(std::string_view key) {
  if (!plat::PlayerPrefs::HasKey(key)) return {};
  // A string entry answers its text whatever default is given; another type answers the default,
  // so two different defaults tell the cases apart without guessing a sentinel.
  std::string text = plat::PlayerPrefs::GetString(key, "a");
  if (text == "a" && plat::PlayerPrefs::GetString(key, "b") == "b") return {State::OtherType, {}};
  return {State::Text, std::move(text)};
}

void PrefText::WarnForeign(std::string_view key, const Reading& reading, std::string_view message) {
  static plat::PerEngine<Reported> reported;
  const std::string content = reading.state == State::OtherType ? std::string("\x01") : reading.text;
  auto& contents = reported.Get().contents;
  auto it = contents.find(key);
  if (it != contents.end() && it->second == content) return;
  contents.insert_or_assign(std::string(key), content);
  plat::Log::Warning(message);
}
