#pragma once
// Game events as JSON lines (--trace): {"frame", "t", "event", ...arguments}. Writing is a no-op
// unless a trace file is open, so game code traces freely.
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class Trace {
 public:
  // Opens (truncates) the trace file; false when it cannot be written.
  static bool Open(const std::string& path);
  static void Close();
  static bool IsOpen();
  static void Write(const std::string& event, nlohmann::json args = nlohmann::json::object());
  // Cells as [x, y].
  static nlohmann::json Cell(int x, int y) { return nlohmann::json::array({x, y}); }
};
