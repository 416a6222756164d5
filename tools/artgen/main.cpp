// artgen OUTDIR: draws every sprite of the catalogue into OUTDIR as PNG and lists them in sprites.json.
// The output depends only on this code and the installed fonts, so the build can regenerate it at will.
#define SDL_MAIN_HANDLED
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "Sprites.h"

namespace {

void WritePng(const std::filesystem::path& path, const artgen::Canvas& canvas) {
  std::vector<std::uint8_t> pixels = canvas.ToRgba8();
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), canvas.width(), canvas.height(), 32,
                                                            canvas.width() * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  const int rc = IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

void Run(const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const artgen::SpriteSpec& entry : artgen::Catalogue()) {
    const artgen::Canvas canvas = entry.draw();
    const std::string file = entry.name + ".png";
    WritePng(outDir / file, canvas);
    list.push_back({{"name", entry.name},
                    {"file", file},
                    {"width", canvas.width()},
                    {"height", canvas.height()},
                    {"pixelsPerUnit", entry.pixelsPerUnit},
                    {"pivot", {entry.pivotX, entry.pivotY}}});
  }
  std::ofstream json(outDir / "sprites.json", std::ios::binary | std::ios::trunc);
  json << nlohmann::ordered_json{{"sprites", list}}.dump(2) << '\n';
  if (!json.flush()) throw std::runtime_error("cannot write " + (outDir / "sprites.json").string());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: artgen OUTDIR\n");
    return 2;
  }
  if (TTF_Init() != 0) {
    std::fprintf(stderr, "artgen: SDL2_ttf: %s\n", TTF_GetError());
    return 1;
  }
  IMG_Init(IMG_INIT_PNG);
  int status = 0;
  try {
    Run(argv[1]);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    status = 1;
  }
  IMG_Quit();
  TTF_Quit();
  FcFini();  // the lookup's configuration, so leak checkers see a clean exit
  return status;
}
