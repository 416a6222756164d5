#pragma once
// A value kept in the preference store under one key, with change listeners. The stored form is
// the value's text ("True"/"False", decimal digits, the string itself), written as a string.
// A stored value that is not such a text (another type, or text that does not convert) is
// foreign: Get() reports it once and answers the default, and the stored value stays as it is
// until the next Set().
#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "frame/ObservableSubscriptions.hpp"
#include "frame/PrefText.hpp"
#include "platform/prefs/PlayerPrefs.h"

template <class T>
class ObservablePlayerPref : public ObservableSubscriptions<T, ObservablePlayerPref<T>> {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, std::string>,
                "stored as text: bool, int or std::string");

 public:
  ObservablePlayerPref(std::string key, T defaultValue)
      : _key(std::move(key)), _defaultValue(std::move(defaultValue)) {}
  ObservablePlayerPref(const ObservablePlayerPref&) = delete;
  ObservablePlayerPref& operator=(const ObservablePlayerPref&) = delete;

  const std::string& key() const { return _key; }
  const T& defaultValue() const { return _defaultValue; }

  T Get() const {
    const PrefText::Reading r = PrefText::Read(_key);
    if (r.state == PrefText::State::Absent) return _defaultValue;
    if (r.state == PrefText::State::Text)
      if (std::optional<T> v = FromText(r.text)) return *v;
    PrefText::WarnForeign(_key, r,
                          "Preference \"" + _key + "\" does not hold a " + TypeText() + "; the default is used");
    return _defaultValue;
  }
  // Stores, then notifies every listener, also when the value did not change.
  void Set(T value) {
    plat::PlayerPrefs::SetString(_key, ToText(value));
    this->Notify(std::move(value));
  }
  T Value() const { return Get(); }
  void SetValue(T value) { Set(std::move(value)); }

  // The text forms, invariant (no locale is involved).
  static std::string ToText(const T& value) {
    if constexpr (std::is_same_v<T, bool>)
      return value ? "True" : "False";
    else if constexpr (std::is_same_v<T, int>)
      return std::to_string(value);
    else
      return value;
  }
  // Bool: "true"/"false" in any case. Int: optional sign, decimal digits, within int range.
  static std::optional<T> FromText(std::string_view text) {
    if constexpr (std::is_same_v<T, bool>) {
      if (EqualsIgnoreCase(text, "true")) return true;
      if (EqualsIgnoreCase(text, "false")) return false;
      return std::nullopt;
    } else if constexpr (std::is_same_v<T, int>) {
      std::string_view digits = text;
      if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
      if (digits.empty() || digits.front() < '0' || digits.front() > '9') return std::nullopt;
      if (!text.empty() && text.front() == '+') text.remove_prefix(1);
      int v = 0;
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
      if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
      return v;
    } else {
      return std::string(text);
    }
  }

 private:
  static std::string TypeText() {
    if constexpr (std::is_same_v<T, bool>)
      return "bool";
    else if constexpr (std::is_same_v<T, int>)
      return "whole number";
    else
      return "text";
  }
  static bool EqualsIgnoreCase(std::string_view a, std::string_view lowerB) {
    if (a.size() != lowerB.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const char c = (a[i] >= 'A' && a[i] <= 'Z') ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
      if (c != lowerB[i]) return false;
    }
    return true;
  }

  const std::string _key;
  const T _defaultValue;
};
