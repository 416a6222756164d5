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
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "Atlas.h"
#include "Sprites.h"
#include "platform/core/Files.h"

namespace {

// The encoder's output, kept in memory: the image library does not report a failed file write, so the
// bytes are written by the one writer that does (whole, through a temporary name, or not at all).
std::vector<char> EncodePng(const artgen::Picture& picture) {
  std::vector<std::uint8_t> pixels = picture.rgba;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), picture.width, picture.height, 32,
                                                            picture.width * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) throw std::runtime_error(std::string("cannot make a surface: ") + SDL_GetError());
  std::vector<char> bytes;
  SDL_RWops* out = SDL_AllocRW();
  if (!out) {
    SDL_FreeSurface(surface);
    throw std::runtime_error(std::string("cannot make a memory stream: ") + SDL_GetError());
  }
  out->hidden.unknown.data1 = &bytes;
  out->size = [](SDL_RWops*) -> Sint64 { return -1; };
  out->seek = [](SDL_RWops* rw, Sint64, int) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<char>*>(rw->hidden.unknown.data1)->size());
  };
  out->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  out->write = [](SDL_RWops* rw, const void* data, size_t size, size_t count) -> size_t {
    auto* to = static_cast<std::vector<char>*>(rw->hidden.unknown.data1);
    const char* from = static_cast<const char*>(data);
    to->insert(to->end(), from, from + size * count);
    return count;
  };
  out->close = [](SDL_RWops* rw) -> int {
    SDL_FreeRW(rw);
    return 0;
  };
  const int rc = IMG_SavePNG_RW(surface, out, 1);
  SDL_FreeSurface(surface);
  if (rc != 0) throw std::runtime_error(std::string("cannot encode a picture: ") + IMG_GetError());
  return bytes;
}

void WritePng(const std::filesystem::path& path, const artgen::Picture& picture) {
  const std::vector<char> bytes = EncodePng(picture);
  std::string error;
  if (!plat::WriteFileAtomically(path.string(), std::string_view(bytes.data(), bytes.size()), &error))
    throw std::runtime_error("cannot write " + error);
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
  std::string error;
  if (!plat::WriteFileAtomically((outDir / "sprites.json").string(),
                                 nlohmann::ordered_json{{"atlases", pages}, {"sprites", list}}.dump(2) + "\n", &error))
    throw std::runtime_error("cannot write " + error);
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
