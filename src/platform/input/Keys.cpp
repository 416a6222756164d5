/*
 * Maps key names to Key values and back through one table indexed by the enum, so both directions
 * agree and a key added to the enum needs its name at the same position.
 */
#include <array>
#include <cstddef>

#include "platform/input/Input.h"

namespace plat {
namespace {

constexpr std::size_t kKeyCount = static_cast<std::size_t>(Key::Count);

// Names in Key order; index 0 (Unknown) has none.
constexpr std::array<std::string_view, kKeyCount> kNames = {
    "",  "LEFT", "RIGHT", "UP", "DOWN", "SPACE", "ESCAPE", "RETURN", "BACKSPACE", "TAB", "A",   "B",   "C",  "D", "E",
    "F", "G",    "H",     "I",  "J",    "K",     "L",      "M",      "N",         "O",   "P",   "Q",   "R",  "S", "T",
    "U", "V",    "W",     "X",  "Y",    "Z",     "0",      "1",      "2",         "3",   "4",   "5",   "6",  "7", "8",
    "9", "F1",   "F2",    "F3", "F4",   "F5",    "F6",     "F7",     "F8",        "F9",  "F10", "F11", "F12"};
// A name left out shifts the later ones down and leaves an empty view at the end, which these
// checks on the last key of each group catch: Tab is index 9 and Z is 9 + 26 = 35.
static_assert(kNames[static_cast<std::size_t>(Key::Tab)] == "TAB");
static_assert(kNames[static_cast<std::size_t>(Key::Z)] == "Z");
static_assert(kNames[static_cast<std::size_t>(Key::Num9)] == "9");
static_assert(kNames[static_cast<std::size_t>(Key::F12)] == "F12");

constexpr char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Hand-written scripts say "left" as often as "LEFT"; both mean the same key.
bool SameName(std::string_view canonical, std::string_view name) {
  if (canonical.size() != name.size()) return false;
  // Only the given name is folded, so the table itself must stay in upper case.
  for (std::size_t i = 0; i < name.size(); ++i)
    if (canonical[i] != Upper(name[i])) return false;
  return true;
}

}  // namespace

Key KeyFromName(std::string_view name) {
  if (name.empty()) return Key::Unknown;
  for (std::size_t i = 1; i < kKeyCount; ++i)
    if (SameName(kNames[i], name)) return static_cast<Key>(i);
  return Key::Unknown;
}

std::string_view KeyName(Key k) {
  const auto i = static_cast<std::size_t>(k);
  // Count or a larger value yields an empty view instead of reading past the table.
  return i < kKeyCount ? kNames[i] : std::string_view{};
}

}  // namespace plat
