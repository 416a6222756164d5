// artgen OUTDIR: draws every sprite of the catalogue, packs them into atlas pages (atlas_N.png in
// OUTDIR) and lists each sprite's page and rectangle in sprites.json. The output depends only on this
// code and the installed fonts, so the build can regenerate it at will.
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

#include "Atlas.h"
#include "Sprites.h"

namespace {

void WritePng(const std::filesystem::path& path, const artgen::Picture& picture) {
  std::vector<std::uint8_t> pixels = picture.rgba;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width, picture.height, 32,
                                                            picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  const int rc = IMG_SavePNG(surface, path.string().c_str());
  SDL_FreeSurface(surface);
  if (rc != 0) throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
}

void Run(const std::filesystem::path& outDir) {
  std::filesystem::create_directories(outDir);
  const std::vector<artgen::SpriteSpec>& catalogue = artgen::Catalogue();
  std::vector<artgen::Picture> pictures;
  pictures.reserve(catalogue.size());
  for (const artgen::SpriteSpec& entry : catalogue) {
    const artgen::Canvas canvas = entry.draw();
    pictures.push_back({canvas.width(), canvas.height(), canvas.ToRgba8()});
  }
  const artgen::Atlas atlas = artgen::PackAtlas(pictures);

  nlohmann::ordered_json pages = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < atlas.pages.size(); ++i) {
    const std::string file = "atlas_" + std::to_string(i) + ".png";
    WritePng(outDir / file, atlas.pages[i]);
    pages.push_back({{"file", file}, {"width", atlas.pages[i].width}, {"height", atlas.pages[i].height}});
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    const artgen::SpriteSpec& entry = catalogue[i];
    const artgen::AtlasPlacement& at = atlas.placements[i];
    list.push_back({{"name", entry.name},
                    {"atlas", at.page},
                    {"x", at.x},
                    {"y", at.y},
                    {"width", pictures[i].width},
                    {"height", pictures[i].height},
                    {"pixelsPerUnit", entry.pixelsPerUnit},
                    {"pivot", {entry.pivotX, entry.pivotY}}});
  }
  std::ofstream json(outDir / "sprites.json", std::ios::binary | std::ios::trunc);
  json << nlohmann::ordered_json{{"atlases", pages}, {"sprites", list}}.dump(2) << '\n';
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
