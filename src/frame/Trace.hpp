#pragma once
// Game events as JSON lines (--trace): {"frame", "t", "event", ...arguments}. Writing is a no-op
// unless a trace file is open, so game code traces freely.
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "frame/Grid.hpp"

namespace plat {
class Object;
}

class Trace {
 public:
  // Opens (truncates) the trace file; false when it cannot be written.
  static bool Open(const std::string& path);
  static void Close();
  static bool IsOpen();
  static void Write(const std::string& event, nlohmann::json args = nlohmann::json::object());
  // Cells as [x, y].
  static nlohmann::json Cell(int x, int y) { return nlohmann::json::array({x, y}); }
  static nlohmann::json Cell(::Cell c) { return Cell(c.x, c.y); }
  // The cell nearest a world position (Cell::Nearest), as [x, y].
  static nlohmann::json CellAt(plat::Vec2 p) { return Cell(::Cell::Nearest(p)); }
  static nlohmann::json CellAt(plat::Vec3 p) { return Cell(::Cell::Nearest(p)); }
  // What an object is: the template it was made from ("SettingsOverlay"), or its name when made in code.
  static std::string Kind(const plat::Object& o);
};
