// The build-time generators run as their own programs, found next to the built game, plus the image
// reading and writing that loads what they make.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/render/ImageIO.h"

namespace {

namespace fs = std::filesystem;
using plat::ImageData;

// DOORSNAKE_BINARY is <build>/src/app/doorsnake; the tools are built into <build>/tools.
fs::path ToolPath(const std::string& name) {
  // The three steps up strip the file name, then app, then src, leaving <build>. If the game
  // binary moves to another depth in the build tree, this count has to change with it.
  return fs::path(DOORSNAKE_BINARY).parent_path().parent_path().parent_path() / "tools" / name;
}

// Owns a fresh, empty folder for as long as the object lives. Files in it vanish at the end of the
// scope, so read what you need before then.
class TempDir {
 public:
  TempDir() {
    // Shared by all instances in the process, so two folders alive at once, as in
    // TwoRunsWriteIdenticalBytes, get different names. The process id keeps test programs running
    // in parallel apart.
    static int counter = 0;
    path_ =
        fs::temp_directory_path() / ("doorsnake-gen-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // An earlier process with the same id may have left a folder behind; stale files in it would
    // show up in ReadTree.
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    // The error_code overload reports failure without throwing; an exception leaving a destructor
    // would end the whole test program.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  // A copy would delete the same folder a second time, possibly while the other object still uses
  // it.
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// The exit status of `tool args...`; paths here are ours and hold no quotes.
int RunTool(const std::string& tool, const std::vector<std::string>& args) {
  std::string command = "'" + ToolPath(tool).string() + "'";
  for (const std::string& a : args) command += " '" + a + "'";
  // Error output is dropped and only the exit status comes back, so run the tool by hand to see
  // why it failed.
  command += " 2>/dev/null";
  const int status = std::system(command.c_str());
  // std::system returns a wait status, not an exit code, and WEXITSTATUS only means something
  // after a normal exit. The -1 cannot be confused with a real exit code, which lies between 0 and
  // 255.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::uint8_t> ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // Stream buffer iterators copy raw bytes without skipping whitespace. A file that cannot be
  // opened gives an empty vector rather than an error, so callers notice it through the size or
  // contents.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Maps file name to contents for one folder, without descending into subfolders. The keys leave
// out the folder's path and the map is sorted, so trees from different places can be compared with
// ==.
std::map<std::string, std::vector<std::uint8_t>> ReadTree(const fs::path& dir) {
  std::map<std::string, std::vector<std::uint8_t>> files;
  for (const auto& entry : fs::directory_iterator(dir))
    files[entry.path().filename().string()] = ReadBytes(entry.path());
  return files;
}

nlohmann::json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  // Throws on malformed or empty input, which GoogleTest reports as a failure of the running test.
  return nlohmann::json::parse(in);
}

std::vector<std::uint8_t> FromHex(std::string_view hex) {
  std::vector<std::uint8_t> bytes;
  // Two digits make one byte, so "ff0a" gives 255 and 10. Writing the test as i + 1 < size avoids
  // unsigned wrap-around on an empty string and drops an odd last digit.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes.push_back(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  return bytes;
}

TEST(GeneratorsTest, TwoRunsWriteIdenticalBytes) {
  struct Case {
    std::string tool, listing;
    std::size_t minFiles;  // the listing and what it lists
  } cases[] = {{"artgen", "sprites.json", 2}, {"sfxgen", "sounds.json", 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    ASSERT_TRUE(fs::is_regular_file(ToolPath(c.tool))) << ToolPath(c.tool);
    TempDir first, second;
    // The second run also has to make its output folder.
    const fs::path nested = second.path() / "made" / "here";
    ASSERT_EQ(RunTool(c.tool, {first.path().string()}), 0);
    ASSERT_EQ(RunTool(c.tool, {nested.string()}), 0);
    const auto a = ReadTree(first.path());
    const auto b = ReadTree(nested);
    EXPECT_TRUE(a.count(c.listing));
    EXPECT_GE(a.size(), c.minFiles);
    EXPECT_EQ(a, b);
  }
}

TEST(GeneratorsTest, RefuseToRunWithoutAnOutputFolder) {
  for (const std::string tool : {"artgen", "sfxgen"}) EXPECT_NE(RunTool(tool, {}), 0) << tool;
}

// A generator whose output cannot be written whole (here the file-size limit stops it, as a full
// disk would) exits non-zero naming the file, and leaves no half file: an output it could not finish
// keeps its old content, and no temporary file stays behind.
TEST(GeneratorsTest, AnOutputThatCannotBeWrittenWholeLeavesNoHalfFile) {
  const struct {
    std::string tool;
    std::vector<std::string> args;  // before the output folder
    std::string first;              // the first output, there from an earlier run
  } cases[] = {
      {"artgen", {}, "atlas_0.png"},
      {"sfxgen", {}, "splash.wav"},
      {"roombuilder", {"--assets", DOORSNAKE_ASSETS_DIR, "--out"}, ""},  // which removes old rooms first
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tool);
    TempDir out;
    if (!c.first.empty()) std::ofstream(out.path() / c.first) << "old";
    // Every output of the tools is larger than 4 KiB. A limit makes the write fail with EFBIG where the
    // signal it raises is ignored, as the shell's trap leaves it for the tool.
    std::string command = "trap '' XFSZ; ulimit -f 8; exec '" + ToolPath(c.tool).string() + "'";
    for (const std::string& a : c.args) command += " '" + a + "'";
    command += " '" + out.path().string() + "' 2>'" + out.path().string() + ".err'";
    const int status = std::system(command.c_str());
    const std::vector<std::uint8_t> err = ReadBytes(out.path().string() + ".err");
    fs::remove(out.path().string() + ".err");
    const std::string message(err.begin(), err.end());
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0) << status;
    EXPECT_NE(message.find("cannot write " + out.path().string()), std::string::npos) << message;
    EXPECT_NE(message.find("File too large"), std::string::npos) << message;
    if (!c.first.empty()) {
      const std::vector<std::uint8_t> old = ReadBytes(out.path() / c.first);
      EXPECT_EQ(std::string(old.begin(), old.end()), "old");
    }
    for (const auto& entry : fs::recursive_directory_iterator(out.path())) {
      if (!entry.is_regular_file()) continue;
      const std::string name = entry.path().filename().string();
      EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
      // What is there is whole: the old output, or a file written in full.
      if (name == c.first) continue;
      if (entry.path().extension() == ".json" || entry.path().extension() == ".room") {
        std::ifstream in(entry.path());
        EXPECT_FALSE(nlohmann::json::parse(in, nullptr, false).is_discarded()) << name;
      } else {
        ADD_FAILURE() << "an output that cannot have been written whole: " << name;
      }
    }
  }
}

class ArtgenTest : public testing::Test {
 protected:
  static void SetUpTestSuite() {
    out_ = std::make_unique<TempDir>();
    ASSERT_EQ(RunTool("artgen", {out_->path().string()}), 0);
    const nlohmann::json listing = ReadJson(out_->path() / "sprites.json");
    for (const auto& entry : listing.at("sprites")) {
      sprites_[entry.at("name").get<std::string>()] = entry;
    }
    for (const auto& page : listing.at("atlases")) {
      auto image = plat::LoadImageFile((out_->path() / page.at("file").get<std::string>()).string());
      ASSERT_TRUE(image) << page;
      EXPECT_EQ(image->width, page.at("width").get<int>());
      EXPECT_EQ(image->height, page.at("height").get<int>());
      pages_.push_back(std::move(*image));
    }
  }
  static void TearDownTestSuite() {
    out_.reset();
    sprites_.clear();
    pages_.clear();
  }

  // The rectangle x0, y0 (top-left) of w x h pixels of an atlas page.
  static ImageData Cut(const ImageData& page, int x0, int y0, int w, int h) {
    ImageData image{w, h, {}};
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) image.rgba.insert(image.rgba.end(), Pixel(page, x, y), Pixel(page, x, y) + 4);
    return image;
  }
  // A sprite's picture, cut out of its atlas page.
  static ImageData Load(const std::string& name) {
    const nlohmann::json& e = sprites_.at(name);
    const int page = e.at("atlas").get<int>();
    EXPECT_TRUE(page >= 0 && page < static_cast<int>(pages_.size())) << name;
    if (page < 0 || page >= static_cast<int>(pages_.size())) return {};
    const ImageData& atlas = pages_[static_cast<std::size_t>(page)];
    const int x = e.at("x").get<int>(), y = e.at("y").get<int>();
    const int w = e.at("width").get<int>(), h = e.at("height").get<int>();
    EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= atlas.width && y + h <= atlas.height) << name;
    if (x < 0 || y < 0 || x + w > atlas.width || y + h > atlas.height) return {};
    return Cut(atlas, x, y, w, h);
  }
  static const std::uint8_t* Pixel(const ImageData& image, int x, int y) {
    return &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
  }
  static int Alpha(const ImageData& image, int x, int y) { return Pixel(image, x, y)[3]; }

  static inline std::unique_ptr<TempDir> out_;
  static inline std::map<std::string, nlohmann::json> sprites_;
  static inline std::vector<ImageData> pages_;
};

// Sprites share atlas pages so a frame binds few textures; filtered sampling at a sprite's edge must
// still read only that sprite, as it did from a texture of its own clamped to the edge.
TEST_F(ArtgenTest, AtlasCellsDoNotOverlapAndRepeatTheirEdgesAround) {
  constexpr int kBorder = 1;  // what bilinear sampling reaches beyond the rectangle
  EXPECT_EQ(pages_.size(), 1u) << "today's sprites fit one page";
  struct Cell {
    std::string name;
    int page, x0, y0, x1, y1;  // the rectangle with its border, half-open
  };
  std::vector<Cell> cells;
  for (const auto& [name, e] : sprites_) {
    SCOPED_TRACE(name);
    const int page = e.at("atlas").get<int>(), x = e.at("x").get<int>(), y = e.at("y").get<int>();
    const int w = e.at("width").get<int>(), h = e.at("height").get<int>();
    const ImageData& atlas = pages_.at(static_cast<std::size_t>(page));
    ASSERT_TRUE(x >= kBorder && y >= kBorder && x + w + kBorder <= atlas.width && y + h + kBorder <= atlas.height);
    for (int py = y - kBorder; py < y + h + kBorder; ++py)
      for (int px = x - kBorder; px < x + w + kBorder; ++px) {
        const std::uint8_t* edge = Pixel(atlas, std::clamp(px, x, x + w - 1), std::clamp(py, y, y + h - 1));
        ASSERT_TRUE(std::equal(edge, edge + 4, Pixel(atlas, px, py))) << px << "," << py;
      }
    cells.push_back({name, page, x - kBorder, y - kBorder, x + w + kBorder, y + h + kBorder});
  }
  for (std::size_t i = 0; i < cells.size(); ++i)
    for (std::size_t j = i + 1; j < cells.size(); ++j) {
      const Cell &a = cells[i], &b = cells[j];
      const bool overlap = a.page == b.page && a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
      EXPECT_FALSE(overlap) << a.name << " and " << b.name;
    }
}

TEST_F(ArtgenTest, ListsEverySpriteWithAFileOfItsSize) {
  std::set<std::string> names;
  for (const auto& [name, entry] : sprites_) {
    SCOPED_TRACE(name);
    names.insert(name);
    const ImageData image = Load(name);
    EXPECT_EQ(image.width, entry.at("width").get<int>());
    EXPECT_EQ(image.height, entry.at("height").get<int>());
    EXPECT_EQ(image.rgba.size(), static_cast<std::size_t>(image.width) * image.height * 4);
    EXPECT_GT(entry.at("pixelsPerUnit").get<float>(), 0);
    const auto pivot = entry.at("pivot").get<std::vector<float>>();
    ASSERT_EQ(pivot.size(), 2u);
    for (float p : pivot) EXPECT_TRUE(p >= 0 && p <= 1) << p;
  }
  // The engine and the boot scenes rely on these; every issue adds more.
  for (const char* required : {"white", "circle", "rounded_square", "studio_logo", "spinner"})
    EXPECT_TRUE(names.count(required)) << required;
  // Exact sizes matter to the other tests too: their probe coordinates, such as the centre at (32,
  // 32), are written for these dimensions.
  const struct {
    const char* name;
    int size;
  } sizes[] = {{"white", 1}, {"circle", 64}, {"rounded_square", 64}, {"studio_logo", 512}, {"spinner", 64}};
  for (const auto& s : sizes) {
    EXPECT_EQ(sprites_.at(s.name).at("width"), s.size) << s.name;
    EXPECT_EQ(sprites_.at(s.name).at("height"), s.size) << s.name;
  }
}

TEST_F(ArtgenTest, ShapesAreWhiteWithSoftEdgesWhereTheyShouldBe) {
  const ImageData white = Load("white");
  ASSERT_EQ(white.rgba.size(), 4u);
  EXPECT_EQ(white.rgba, (std::vector<std::uint8_t>{255, 255, 255, 255}));

  // Both alpha limits are inclusive, so equal limits demand an exact value. Circle pixel (5, 5) is
  // about 37 pixels from the centre, outside a radius of at most 32, so it must be clear. For the
  // rounded square, (2, 32) solid with (3, 3) clear forces the corners to be cut away.
  struct Probe {
    const char* sprite;
    int x, y;
    int minAlpha, maxAlpha;
  } probes[] = {
      {"circle", 32, 32, 255, 255},   {"circle", 0, 0, 0, 0},
      {"circle", 63, 63, 0, 0},       {"circle", 32, 1, 240, 255},
      {"circle", 5, 5, 0, 0},         {"rounded_square", 32, 32, 255, 255},
      {"rounded_square", 0, 0, 0, 0}, {"rounded_square", 2, 32, 255, 255},
      {"rounded_square", 3, 3, 0, 0}, {"rounded_square", 32, 63, 0, 0},  // one pixel of margin
      {"spinner", 32, 32, 0, 0},      {"spinner", 32, 58, 255, 255},
      {"spinner", 6, 32, 255, 255},   {"spinner", 58, 32, 255, 255},
      {"spinner", 32, 6, 0, 0},  // the gap is at the top
  };
  for (const Probe& p : probes) {
    const ImageData image = Load(p.sprite);
    const int a = Alpha(image, p.x, p.y);
    EXPECT_TRUE(a >= p.minAlpha && a <= p.maxAlpha) << p.sprite << " at " << p.x << "," << p.y << ": " << a;
  }

  for (const char* name : {"circle", "rounded_square", "spinner"}) {
    SCOPED_TRACE(name);
    const ImageData image = Load(name);
    int soft = 0;
    for (int y = 0; y < image.height; ++y) {
      for (int x = 0; x < image.width; ++x) {
        const std::uint8_t* px = Pixel(image, x, y);
        // White everywhere, transparent parts too, so filtering at the edges never darkens them.
        ASSERT_TRUE(px[0] == 255 && px[1] == 255 && px[2] == 255) << x << "," << y;
        // Adds one for each partly transparent pixel; fully clear and fully solid ones add
        // nothing.
        soft += px[3] > 0 && px[3] < 255;
        // Left-right mirror symmetry.
        ASSERT_NEAR(px[3], Alpha(image, image.width - 1 - x, y), 1) << x << "," << y;
      }
    }
    EXPECT_GT(soft, 40);  // anti-aliased, not a hard cut-out
  }

  // The spinner's ring is broken by one gap of about a fifth of the turn.
  const ImageData spinner = Load("spinner");
  // Walks a circle of radius 26 around the centre in one-degree steps and counts the samples that
  // hit the ring. Degree 0 reads (58, 32) and degree 90 reads (32, 58), which is the bottom,
  // because y grows downwards.
  int covered = 0;
  for (int degree = 0; degree < 360; ++degree) {
    const double r = degree * 3.14159265358979 / 180;
    covered += Alpha(spinner, static_cast<int>(32 + 26 * std::cos(r)), static_cast<int>(32 + 26 * std::sin(r))) > 128;
  }
  // A gap of exactly a fifth would leave 288 of 360 samples covered. These limits accept a gap of
  // 41 to 99 degrees, leaving room for rounding to whole pixels and for soft ends.
  EXPECT_GT(covered, 260);
  EXPECT_LT(covered, 320);
}

TEST_F(ArtgenTest, StudioLogoIsAnOrangeFeatherWithTheNameInWhiteBeneath) {
  const ImageData logo = Load("studio_logo");
  ASSERT_EQ(logo.width, 512);
  int orangeAbove = 0, whiteAbove = 0, whiteBelow = 0, orangeBelow = 0;
  for (int y = 0; y < logo.height; ++y) {
    for (int x = 0; x < logo.width; ++x) {
      const std::uint8_t* px = Pixel(logo, x, y);
      // Skips clear and soft edge pixels, whose blended values say little about which part of the
      // picture they belong to.
      if (px[3] < 250) continue;
      // A band rather than one exact colour, so shading within the feather still counts. White has
      // green at 255, above the limit of 200, so no pixel counts as both.
      const bool orange = px[0] > 220 && px[1] > 100 && px[1] < 200 && px[2] < 110;
      const bool white = px[0] == 255 && px[1] == 255 && px[2] == 255;
      // Row 400 separates the feather from the lettering; moving either across it in the generator
      // breaks the zero counts below.
      const bool below = y >= 400;
      if (orange) ++(below ? orangeBelow : orangeAbove);
      if (white) ++(below ? whiteBelow : whiteAbove);
    }
  }
  EXPECT_GT(orangeAbove, 20000);
  EXPECT_EQ(orangeBelow, 0);
  EXPECT_EQ(whiteAbove, 0);
  EXPECT_GT(whiteBelow, 3000);  // the name's letters
  // The four corners, plus a point in the middle just above row 400, which must be clear so that
  // feather and name do not touch there.
  for (const auto& [x, y] : {std::pair{0, 0}, {511, 0}, {0, 511}, {511, 511}, {256, 395}}) {
    EXPECT_EQ(Alpha(logo, x, y), 0) << x << "," << y;
  }
}

// A canonical PCM WAV header, read field by field.
struct WavInfo {
  std::string riff, wave, fmt, data;
  std::uint32_t riffSize = 0, fmtSize = 0, sampleRate = 0, byteRate = 0, dataSize = 0;
  std::uint16_t format = 0, channels = 0, blockAlign = 0, bits = 0;
  std::vector<std::int16_t> samples;
};

// Reads fixed offsets, so it suits only a 44-byte header with a 16-byte format block and the data
// block straight after it. A shorter file returns the defaults, whose empty tags then fail the
// caller's checks.
WavInfo ParseWav(const std::vector<std::uint8_t>& b) {
  WavInfo w;
  if (b.size() < 44) return w;
  // Little-endian, low byte first: the bytes 0x80 0xBB give 0xBB80, which is 48000.
  auto u16 = [&](std::size_t at) { return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8); };
  auto u32 = [&](std::size_t at) {
    // The upper half is widened before the shift, since a 16-bit value would promote to signed int
    // and could overflow when shifted by 16.
    return static_cast<std::uint32_t>(u16(at) | static_cast<std::uint32_t>(u16(at + 2)) << 16);
  };
  auto tag = [&](std::size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); };
  w.riff = tag(0), w.riffSize = u32(4), w.wave = tag(8), w.fmt = tag(12), w.fmtSize = u32(16);
  w.format = u16(20), w.channels = u16(22), w.sampleRate = u32(24), w.byteRate = u32(28);
  w.blockAlign = u16(32), w.bits = u16(34), w.data = tag(36), w.dataSize = u32(40);
  // Reads to the end of the file rather than trusting dataSize, which the test compares with the
  // file size separately. The cast restores the sign: 0xFFFF becomes -1.
  for (std::size_t at = 44; at + 1 < b.size(); at += 2) w.samples.push_back(static_cast<std::int16_t>(u16(at)));
  return w;
}

TEST(SfxgenTest, WritesCanonicalPcmFilesOfTheListedLength) {
  TempDir out;
  ASSERT_EQ(RunTool("sfxgen", {out.path().string()}), 0);
  const struct {
    std::string name;
    double minSeconds, maxSeconds;
    bool loop;
  } expected[] = {
      {"splash", 0.9, 1.2, false},      {"click", 0.03, 0.08, false},      {"turn", 0.03, 0.15, false},
      {"death", 0.4, 1.0, false},       {"pickup", 0.15, 0.5, false},      {"gem", 0.2, 0.8, false},
      {"key", 0.2, 0.6, false},         {"door", 0.3, 0.8, false},         {"button", 0.05, 0.15, false},
      {"button_no", 0.15, 0.4, false},  {"room_cleared", 0.5, 1.2, false}, {"score", 0.05, 0.2, false},
      {"run", 1.0, 4.0, true},          {"music_base", 16, 16, true},      {"music_melody", 16, 16, true},
      {"music_curse", 16, 16, true},    {"wall_break", 0.3, 0.8, false},   {"curse_apply", 0.8, 1.4, false},
      {"curse_clear", 0.6, 1.2, false}, {"thunder", 1.2, 2.0, false},
  };
  const auto listing = ReadJson(out.path() / "sounds.json").at("sounds");
  ASSERT_EQ(listing.size(), std::size(expected));
  for (const auto& e : expected) {
    SCOPED_TRACE(e.name);
    const auto entry =
        std::find_if(listing.begin(), listing.end(), [&](const auto& j) { return j.at("name") == e.name; });
    ASSERT_NE(entry, listing.end());
    EXPECT_EQ(entry->at("loop").get<bool>(), e.loop);
    const auto bytes = ReadBytes(out.path() / entry->at("file").get<std::string>());
    const WavInfo w = ParseWav(bytes);
    EXPECT_EQ(w.riff, "RIFF");
    EXPECT_EQ(w.riffSize, bytes.size() - 8);
    EXPECT_EQ(w.wave, "WAVE");
    EXPECT_EQ(w.fmt, "fmt ");
    EXPECT_EQ(w.fmtSize, 16u);
    EXPECT_EQ(w.format, 1);  // integer PCM
    EXPECT_EQ(w.channels, 1);
    EXPECT_EQ(w.sampleRate, 48000u);
    EXPECT_EQ(w.byteRate, 96000u);
    EXPECT_EQ(w.blockAlign, 2);
    EXPECT_EQ(w.bits, 16);
    EXPECT_EQ(w.data, "data");
    EXPECT_EQ(w.dataSize, bytes.size() - 44);

    const double seconds = entry->at("seconds").get<double>();
    EXPECT_NEAR(seconds, w.samples.size() / 48000.0, 1e-9);
    EXPECT_GE(seconds, e.minSeconds);
    EXPECT_LE(seconds, e.maxSeconds);

    // Audible and not clipped.
    ASSERT_GT(w.samples.size(), 2u);
    int peak = 0;
    for (std::int16_t s : w.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 8000);
    EXPECT_LT(peak, 32000);
    if (!e.loop) {
      // Starting and ending at rest, so it never pops.
      EXPECT_LT(std::abs(w.samples.front()), 500);
      EXPECT_EQ(w.samples.back(), 0);
      continue;
    }
    // A loop has no seam: the step from its last sample back to its first is no bigger than the steps
    // inside it (99 in 100 of those are at least as big).
    std::vector<int> steps;
    for (std::size_t i = 1; i < w.samples.size(); ++i) steps.push_back(std::abs(w.samples[i] - w.samples[i - 1]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
    const int p99 = steps[steps.size() * 99 / 100];
    EXPECT_LE(std::abs(w.samples.front() - w.samples.back()), p99);
  }
}

TEST(ImageIoTest, PngRoundTripsEveryPixelThroughFileAndMemory) {
  ImageData image;
  image.width = 3;
  image.height = 2;
  // The blue pixel has zero alpha and the green one half alpha, so a writer or reader that
  // premultiplied or discarded hidden colour would fail. Three by two also exposes swapped width
  // and height.
  image.rgba = {255, 0,  0,  255, 0,   255, 0,   128, 0, 0, 255, 0,  // top row
                10,  20, 30, 40,  255, 255, 255, 255, 0, 0, 0,   255};
  TempDir dir;
  const std::string file = (dir.path() / "round.png").string();
  ASSERT_TRUE(plat::SavePng(file, image));
  const auto fromFile = plat::LoadImageFile(file);
  ASSERT_TRUE(fromFile);
  EXPECT_EQ(fromFile->width, 3);
  EXPECT_EQ(fromFile->height, 2);
  EXPECT_EQ(fromFile->rgba, image.rgba);
  const auto bytes = ReadBytes(file);
  const auto fromMemory = plat::LoadImageMemory(bytes);
  ASSERT_TRUE(fromMemory);
  EXPECT_EQ(fromMemory->rgba, image.rgba);
}

// A picture the disk cannot take whole is not saved: the old file stays and no half picture or
// temporary file is left (the image library itself reports success for a short write). The child
// process saves under a file-size limit, which makes writes fail as a full disk does.
TEST(ImageIoTest, APictureThatCannotBeWrittenWholeLeavesTheOldFile) {
  TempDir dir;
  const fs::path file = dir.path() / "shot.png";
  std::ofstream(file) << "old";
  ImageData noise{256, 256, std::vector<std::uint8_t>(256 * 256 * 4)};
  std::uint32_t x = 12345;
  for (std::uint8_t& b : noise.rgba) b = static_cast<std::uint8_t>((x = x * 1103515245u + 12345u) >> 24);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{4096, 4096};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    std::_Exit(plat::SavePng(file.string(), noise) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "refused, status " << status;
  const auto old = ReadBytes(file);
  EXPECT_EQ(std::string(old.begin(), old.end()), "old");
  EXPECT_EQ(ReadTree(dir.path()).size(), 1u) << "no temporary file";
  ASSERT_TRUE(plat::SavePng(file.string(), noise)) << "without the limit it saves";
  EXPECT_EQ(plat::LoadImageFile(file.string())->rgba, noise.rgba);
}

TEST(ImageIoTest, JpegDecodesToOpaqueRgba) {
  // A 4x4 pure red JPEG.
  const auto jpeg = FromHex(
      "ffd8ffe000104a46494600010100000100010000ffdb00430002010101010102010101020202020204030202020205040403040605060606"
      "05060606070908060709070606080b08090a0a0a0a0a06080b0c0b0a0c090a0a0affdb004301020202020202050303050a0706070a0a0a0a"
      "0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0a0affc00011080004000403"
      "011100021101031101ffc40014000100000000000000000000000000000008ffc40014100100000000000000000000000000000000ffc400"
      "1501010100000000000000000000000000000809ffc40014110100000000000000000000000000000000ffda000c03010002110311003f00"
      "178a6bf8ffd9");
  const auto image = plat::LoadImageMemory(jpeg);
  ASSERT_TRUE(image);
  ASSERT_EQ(image->width, 4);
  ASSERT_EQ(image->height, 4);
  // JPEG is lossy, so the colours get some slack. It carries no alpha, so the loader has to supply
  // 255 exactly.
  for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
    EXPECT_GT(image->rgba[i], 240);
    EXPECT_LT(image->rgba[i + 1], 15);
    EXPECT_LT(image->rgba[i + 2], 15);
    EXPECT_EQ(image->rgba[i + 3], 255);
  }
}

TEST(ImageIoTest, RejectsWhatIsNotAUsablePicture) {
  // A valid 1x1 BMP: decodable by SDL, but not a format the game reads.
  const auto bmp = FromHex(
      "424d3a0000000000000036000000280000000100000001000000010018000000000004000000130b0000130b00000000000000000000"
      "0000ff00");
  // The return value is read before dir is destroyed, so the bytes outlive the temporary file.
  const auto png = [] {
    ImageData image{2, 2, std::vector<std::uint8_t>(16, 200)};
    TempDir dir;
    plat::SavePng((dir.path() / "p.png").string(), image);
    return ReadBytes(dir.path() / "p.png");
  }();
  // Guards the slice below, which needs at least 40 bytes to exist and must really cut something
  // off.
  ASSERT_GT(png.size(), 40u);
  // Forty bytes keep the PNG signature and the whole header block, 33 bytes together. The data
  // still looks like a PNG with a known size, and the loader must reject it for the missing
  // pixels.
  const std::vector<std::uint8_t> truncated(png.begin(), png.begin() + 40);
  const std::vector<std::uint8_t> garbage{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'};
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
  } cases[] = {{"bmp", bmp}, {"truncated png", truncated}, {"garbage", garbage}, {"empty", {}}};
  for (const Case& c : cases) EXPECT_FALSE(plat::LoadImageMemory(c.bytes)) << c.what;
  EXPECT_FALSE(plat::LoadImageFile("/nonexistent/doorsnake/picture.png"));

  TempDir dir;
  // A 2x2 image needs 16 bytes, so 15 is one short, and SavePng must refuse it rather than read
  // past the end.
  const ImageData mismatched{2, 2, std::vector<std::uint8_t>(15, 0)};
  const ImageData empty{};
  EXPECT_FALSE(plat::SavePng((dir.path() / "bad.png").string(), mismatched));
  EXPECT_FALSE(plat::SavePng((dir.path() / "empty.png").string(), empty));
  // The image itself is valid here; the save must fail because the parent folders do not exist.
  EXPECT_FALSE(plat::SavePng((dir.path() / "no" / "such" / "dir.png").string(), ImageData{1, 1, {1, 2, 3, 4}}));
}

}  // namespace
