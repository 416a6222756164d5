#pragma once
// A record that turns itself into one text and back, for SerializedLocalSaver.
#include <string>

class ISerializeable {
 public:
  virtual ~ISerializeable() = default;
  virtual void FromSerialized(const std::string& str) = 0;
  virtual std::string ToSerialized() const = 0;
};
