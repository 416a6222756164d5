#pragma once
// Reading the text form of a stored value. The values of this layer are stored as strings; a key
// that holds another type, or a text the reader cannot convert, is foreign: the reader reports it
// once and treats it as absent, and never rewrites it (nor anything else) on its own.
#include <string>
#include <string_view>

class PrefText {
 public:
  enum class State { Absent, Text, OtherType };
  struct Reading {
    State state = State::Absent;
    std::string text;  // State::Text only
  };

  static Reading Read(std::string_view key);
  // Writes `message` as a warning the first time this key is found holding this foreign content
  // (per engine run), so a value read every frame does not flood the log.
  static void WarnForeign(std::string_view key, const Reading& reading, std::string_view message);
};
