/*
 * Resolves a sprite name to a shared sprite, reading the JSON list on the first lookup and each
 * picture when a sprite first needs it. One process-wide catalogue holds the parsed entries, the
 * atlas page textures, the finished sprites and the names already warned about. Get looks in the
 * finished sprites first, then finds the entry and cuts a rectangle from an atlas page or loads a
 * separate picture, falling back to a checker if the picture cannot be read. The outcome is
 * remembered even when it is empty, so a lookup does its work once until SetDirectory resets the
 * catalogue.
 */
#include "platform/render/Sprites.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

#include "platform/core/Log.h"

namespace plat {
namespace {

// One parsed line of the list. An atlas of -1 marks a sprite with its own file; otherwise atlas
// indexes the catalogue's page vectors and file stays empty.
struct Entry {
  std::string file;  // a picture of its own, or
  int atlas = -1;    // a rectangle of that atlas page
  int x = 0, y = 0;  // the rectangle's top-left pixel in the page, y down as in the picture file
  // For a sprite with its own file these are only the listed size, where 0 means not given; the
  // picture's real size is what gets drawn.
  int width = 0, height = 0;
  float pixelsPerUnit = Sprite::kDefaultPixelsPerUnit;
  Vec2 pivot{0.5f, 0.5f};
};

// Everything remembered between lookups. atlases, atlasTextures and atlasTried run in parallel,
// indexed by page number, and must keep equal lengths. The std::less<> comparators let find take a
// string_view without building a string.
struct Catalogue {
  std::string directory = DOORSNAKE_GENERATED_DIR "/sprites";
  bool listRead = false;
  std::map<std::string, Entry, std::less<>> entries;
  std::vector<std::string> atlases;                     // page files
  std::vector<std::shared_ptr<Texture>> atlasTextures;  // loaded on first use
  std::vector<bool> atlasTried;
  std::map<std::string, SpritePtr, std::less<>> loaded;  // also remembers failures (empty)
  std::set<std::string, std::less<>> warned;
  std::set<std::string, std::less<>> placeholders;
};

// Built on first call, so it does not depend on the initialisation order of other files' statics.
Catalogue& State() {
  static Catalogue c;
  return c;
}

// Compares the name with its own last path component: "a.png" passes, while "dir/a.png" yields
// "a.png", differs and is refused. Dot names need their own test because they equal their last
// component.
bool IsPlainFileName(const std::string& file) {
  return !file.empty() && std::filesystem::path(file).filename().string() == file && file != "." && file != "..";
}

// Fills the catalogue from sprites.json. A bad entry is skipped with a warning and the rest still
// load; an unreadable list leaves no entries, so lookups then report missing sprites.
void ReadList(Catalogue& c) {
  // Set before anything can fail, so a missing or broken list is tried and reported once, not on
  // each new name.
  c.listRead = true;
  const std::filesystem::path path = std::filesystem::path(c.directory) / "sprites.json";
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("No sprite list at " + path.string());
    return;
  }
  // With exceptions turned off, a syntax error gives a discarded value, which is tested below.
  nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
  // The list may be the document itself or the "sprites" member of an object; only the object form
  // can carry atlas pages.
  const nlohmann::json* list = &doc;
  if (doc.is_object() && doc.contains("sprites")) list = &doc["sprites"];
  if (doc.is_discarded() || !list->is_array()) {
    Log::Warning("The sprite list " + path.string() + " is not a JSON list of sprites");
    return;
  }
  if (doc.is_object())
    if (auto pages = doc.find("atlases"); pages != doc.end() && pages->is_array())
      for (const auto& page : *pages) {
        std::string file = page.is_object() ? page.value("file", std::string()) : std::string();
        if (!IsPlainFileName(file)) {
          Log::Warning("The sprite list " + path.string() + " has an atlas page without a plain file name");
          file.clear();  // its sprites are then missing
        }
        // A refused page is still pushed, as an empty name, because sprites refer to pages by
        // position: dropping page 0 would make atlas 1 point at the wrong picture.
        c.atlases.push_back(std::move(file));
      }
  c.atlasTextures.resize(c.atlases.size());
  c.atlasTried.resize(c.atlases.size());
  for (const auto& item : *list) {
    const bool inAtlas = item.is_object() && item.contains("atlas");
    if (!item.is_object() || !item.contains("name") || !item["name"].is_string() ||
        (!inAtlas && (!item.contains("file") || !item["file"].is_string()))) {
      Log::Warning("The sprite list " + path.string() + " has an entry without a name or file");
      continue;
    }
    Entry e;
    const std::string name = item["name"].get<std::string>();
    if (inAtlas) {
      const auto number = [&](const char* key) {
        auto v = item.find(key);
        // A missing or non-integer field becomes -1, which the range check below refuses for each
        // of the five fields.
        return v != item.end() && v->is_number_integer() ? v->get<int>() : -1;
      };
      e.atlas = number("atlas");
      e.x = number("x");
      e.y = number("y");
      e.width = number("width");
      e.height = number("height");
      // Only the page number and the signs can be checked here. Whether the rectangle fits is
      // known once the page is loaded, in Get.
      if (e.atlas < 0 || e.atlas >= static_cast<int>(c.atlases.size()) || e.x < 0 || e.y < 0 || e.width <= 0 ||
          e.height <= 0) {
        Log::Warning("Sprite " + name + ": no valid atlas page and rectangle");
        continue;
      }
    } else {
      e.file = item["file"].get<std::string>();
      // Entries name files inside the sprite folder only.
      if (!IsPlainFileName(e.file)) {
        Log::Warning("Sprite " + name + ": file \"" + e.file + "\" is not a plain file name");
        continue;
      }
      e.width = item.value("width", 0);
      e.height = item.value("height", 0);
    }
    // Scale and pivot are optional for both kinds of entry; a malformed pivot leaves the centred
    // default.
    e.pixelsPerUnit = item.value("pixelsPerUnit", Sprite::kDefaultPixelsPerUnit);
    if (auto p = item.find("pivot");
        p != item.end() && p->is_array() && p->size() == 2 && (*p)[0].is_number() && (*p)[1].is_number())
      e.pivot = {(*p)[0].get<float>(), (*p)[1].get<float>()};
    // A name listed twice keeps its last valid entry.
    c.entries[name] = std::move(e);
  }
}

void WarnOnce(Catalogue& c, std::string_view name, const std::string& text) {
  if (c.warned.insert(std::string(name)).second) Log::Warning(text);
}

// The placeholder sprite for `e`, whose picture could not be read.
SpritePtr PlaceholderFor(Catalogue& c, std::string_view name, const Entry& e) {
  // Recorded for Placeholders(), whose order by name comes from the set.
  c.placeholders.insert(std::string(name));
  // The list's size, unless it is one no sprite of the game has (the list may be as damaged as the file).
  const auto side = [](int listed) { return listed > 0 && listed <= 2048 ? listed : Sprites::kPlaceholderSide; };
  // A listed side of 0 or 5000 becomes 16, while 64 stays 64. Both sides are therefore positive,
  // which Placeholder needs to return a texture, so the result is used without a null check.
  std::shared_ptr<Texture> texture = Sprites::Placeholder(side(e.width), side(e.height));
  texture->SetName("placeholder for " + std::string(name));
  // Keeping the entry's pivot and scale puts the checker where the real picture would be drawn.
  return Sprite::Create(texture, {0, 0, texture->width(), texture->height()}, e.pivot, e.pixelsPerUnit,
                        std::string(name));
}

}  // namespace

// The loading steps run once per name; later calls return the same pointer, including an empty
// one.
SpritePtr Sprites::Get(std::string_view name) {
  Catalogue& c = State();
  if (auto it = c.loaded.find(name); it != c.loaded.end()) return it->second;
  if (!c.listRead) ReadList(c);
  SpritePtr sprite;
  if (auto it = c.entries.find(name); it == c.entries.end()) {
    WarnOnce(c, name, "Missing sprite \"" + std::string(name) + "\"");
  } else if (const Entry& e = it->second; e.atlas >= 0) {
    const auto page = static_cast<std::size_t>(e.atlas);
    if (!c.atlasTried[page] && !c.atlases[page].empty()) {
      // Marked before loading, so a page that fails is not read again for each of its sprites.
      // They find a null texture below and become placeholders.
      c.atlasTried[page] = true;
      const std::string path = (std::filesystem::path(c.directory) / c.atlases[page]).string();
      std::string error;
      c.atlasTextures[page] = Texture::Load(path, &error);
      if (c.atlasTextures[page])
        c.atlasTextures[page]->SetName(c.atlases[page]);
      else  // once for the page, whatever number of sprites it holds
        Log::Error("Atlas page " + error + "; its sprites are drawn as placeholders");
    }
    const std::shared_ptr<Texture>& texture = c.atlasTextures[page];
    if (c.atlases[page].empty()) {  // the list refused the page's name (warned when it was read)
      WarnOnce(c, name, "Sprite \"" + std::string(name) + "\": its atlas page has no usable file name");
    } else if (!texture) {
      sprite = PlaceholderFor(c, name, e);
    } else {
      // The list counts rows from the top, textures from the bottom.
      const long long bottom = static_cast<long long>(texture->height()) - e.y - e.height;
      // A rectangle reaching below the page gives a negative bottom; -1 makes Sprite::Create
      // refuse it, and the empty result is remembered.
      const PixelRect rect{e.x, bottom < 0 ? -1 : static_cast<int>(bottom), e.width, e.height};  // -1: refused
      sprite = Sprite::Create(texture, rect, e.pivot, e.pixelsPerUnit, std::string(name));
    }
  } else {
    const std::string path = (std::filesystem::path(c.directory) / e.file).string();
    std::string error;
    // Unlike atlas pages, these textures are not shared: two names listing the same file load it
    // twice.
    std::shared_ptr<Texture> texture = Texture::Load(path, &error);
    if (!texture) {
      Log::Error("Sprite \"" + std::string(name) + "\": " + error + "; drawn as a placeholder");
      sprite = PlaceholderFor(c, name, e);
    } else {
      texture->SetName(std::string(name));
      // A listed size of 0 is not compared. A mismatch only warns, and the whole picture is used.
      if ((e.width && e.width != texture->width()) || (e.height && e.height != texture->height()))
        Log::Warning("Sprite \"" + std::string(name) + "\": the list says " + std::to_string(e.width) + "x" +
                     std::to_string(e.height) + ", the picture is " + std::to_string(texture->width()) + "x" +
                     std::to_string(texture->height()));
      const PixelRect whole{0, 0, texture->width(), texture->height()};
      sprite = Sprite::Create(texture, whole, e.pivot, e.pixelsPerUnit, std::string(name));
    }
  }
  c.loaded.emplace(std::string(name), sprite);
  return sprite;
}

// Null when a side is not positive. Cells alternate by the parity of column plus row: pixel (0, 0)
// is magenta, (8, 0) gives 1 + 0 and is black, (8, 8) gives 1 + 1 and is magenta again.
std::shared_ptr<Texture> Sprites::Placeholder(int width, int height) {
  std::shared_ptr<Texture> t = Texture::Create(width, height);
  if (!t) return nullptr;
  const Color magenta{1, 0, 1, 1}, black{0, 0, 0, 1};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      t->SetPixel(x, y, ((x / kPlaceholderCell + y / kPlaceholderCell) % 2) ? black : magenta);
  // Hard cell edges at any scale.
  t->SetSmooth(false);
  return t;
}

std::vector<std::string> Sprites::Placeholders() {
  const Catalogue& c = State();
  return {c.placeholders.begin(), c.placeholders.end()};
}

// Kept outside the catalogue, so SetDirectory does not replace it and callers share one texture.
SpritePtr Sprites::White() {
  static const SpritePtr white = [] {
    std::shared_ptr<Texture> t = Texture::Create(1, 1);
    t->SetName("White");
    t->SetPixel(0, 0, Color{1, 1, 1, 1});
    return Sprite::Create(t, {0, 0, 1, 1}, {0.5f, 0.5f}, 1.0f, "White");
  }();
  return white;
}

void Sprites::SetDirectory(std::string directory) {
  Catalogue& c = State();
  // Resets the read flag as well, so the next Get reads the new folder's list. Sprites already
  // handed out stay alive through their own pointers.
  c = Catalogue{};
  c.directory = std::move(directory);
}

// Refers to the catalogue's own string, so a later SetDirectory changes what the caller sees.
const std::string& Sprites::Directory() { return State().directory; }

}  // namespace plat
