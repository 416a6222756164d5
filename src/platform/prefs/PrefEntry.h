#pragma once
// One stored preference: a key and exactly one typed value.
#include <string>
#include <utility>

namespace plat {

// The numbers are the `type` column of the store; never renumber them.
enum class PrefType { Int = 0, Float = 1, String = 2 };

struct PrefEntry {
  std::string key;
  PrefType type = PrefType::Int;
  int i = 0;      // Int
  float f = 0;    // Float
  std::string s;  // String (UTF-8)

  static PrefEntry Int(std::string key, int v) { return {std::move(key), PrefType::Int, v, 0, {}}; }
  static PrefEntry Float(std::string key, float v) { return {std::move(key), PrefType::Float, 0, v, {}}; }
  static PrefEntry String(std::string key, std::string v) {
    return {std::move(key), PrefType::String, 0, 0, std::move(v)};
  }
  bool operator==(const PrefEntry&) const = default;
};

}  // namespace plat
