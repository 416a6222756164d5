// The platform seam: shared engine code gets the device locale, the app folder and decoded files from the
// installed platform services, and the one picture decoder says which file it refused and why.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/backend/headless/HeadlessPlatformServices.h"
#include "platform/core/Log.h"
#include "platform/loc/Loc.h"
#include "platform/prefs/DataDir.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Fonts.h"
#include "platform/render/ImageIO.h"
#include "platform/render/Texture.h"
#include "platform/scene/Engine.h"
#include "platform/services/IPlatformServices.h"

namespace plat {
namespace {
namespace fs = std::filesystem;

// Scripted answers; fonts and text still come from the build's own services.
class FakeServices final : public IPlatformServices {
 public:
  std::vector<std::string> locales;
  std::string folder;
  std::optional<ImageData> image;
  std::optional<PcmData> pcm;
  std::optional<FontMatch> font;  // nothing: the build's own answer
  std::string error = "scripted refusal";

  std::vector<std::string> PreferredLocales() override { return locales; }
  std::string AppDataFolder(std::string_view, std::string_view, std::string& e) override {
    if (folder.empty()) e = error;
    return folder;
  }
  std::optional<ImageData> DecodeImage(std::span<const std::uint8_t>, std::string& e) override {
    if (!image) e = error;
    return image;
  }
  bool WritePng(const std::string&, const ImageData&, std::string& e) override {
    e = error;
    return false;
  }
  std::optional<PcmData> DecodeWav(std::span<const std::uint8_t>, std::string& e) override {
    if (!pcm) e = error;
    return pcm;
  }
  std::optional<FontMatch> MatchFont(std::string_view family, bool bold) override {
    return font ? font : BuildPlatformServices().MatchFont(family, bold);
  }
  std::unique_ptr<ITextRasterizer> CreateTextRasterizer() override {
    return BuildPlatformServices().CreateTextRasterizer();
  }
};

class Installed {
 public:
  explicit Installed(IPlatformServices& s) : previous_(InstallPlatformServices(&s)) {}
  ~Installed() { InstallPlatformServices(previous_); }

 private:
  IPlatformServices* previous_;
};

class ScopedEnv {
 public:
  explicit ScopedEnv(const char* name) : name_(name) {
    if (const char* v = std::getenv(name)) old_ = v;
    unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_) setenv(name_, old_->c_str(), 1);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class Scratch {
 public:
  Scratch() {
    static int counter = 0;
    path_ = fs::temp_directory_path() /
            ("doorsnake-services-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const fs::path file = path_ / name;
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return file.string();
  }
  std::vector<std::uint8_t> Read(const std::string& file) const {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

TEST(PlatformServicesTest, TheLocaleAndTheAppFolderComeFromTheInstalledServices) {
  FakeServices fake;
  Installed installed(fake);
  Scratch dir;

  Engine engine;
  PlayerPrefs::Install(std::make_unique<InMemoryPrefs>());
  dir.Write("en.json", {'{', '}'});
  const std::string de = R"({"language": "Deutsch", "code": "de", "terms": {}})";
  dir.Write("de.json", std::vector<std::uint8_t>(de.begin(), de.end()));
  Loc::SetTablesDirectory(dir.path().string());
  Loc::SetDeviceLocales(std::nullopt);
  fake.locales = {"pt-BR", "de-AT"};
  Loc::Reset();
  EXPECT_EQ(Loc::CurrentCode(), "de") << "the first device locale with a table";
  Loc::SetTablesDirectory("");
  Loc::Reset();

  // Without XDG_DATA_HOME and HOME the data folder is the platform's app folder, or none.
  ScopedEnv noXdg("XDG_DATA_HOME"), noHome("HOME");
  fake.folder = (dir.path() / "app").string();
  EXPECT_EQ(DefaultDataDir(), fake.folder);
  EXPECT_TRUE(fs::is_directory(fake.folder));
  fake.folder.clear();
  LogCapture log;
  EXPECT_EQ(DefaultDataDir(), "");
  EXPECT_TRUE(log.Contains("No folder for the game's data could be found (scripted refusal)"));
}

TEST(PlatformServicesTest, SoundsPicturesAndFontsComeFromTheInstalledServices) {
  FakeServices fake;
  Installed installed(fake);
  Scratch dir;
  const std::vector<std::uint8_t> anyBytes{1, 2, 3, 4};
  LogCapture log;

  EXPECT_FALSE(AudioClip::DecodeWav("blip", anyBytes));
  EXPECT_TRUE(log.Contains("audio clip 'blip': scripted refusal"));
  fake.pcm = PcmData{{0.5f, -0.5f, 0.25f, -0.25f}, 2, 22050};
  const auto clip = AudioClip::DecodeWav("blip", anyBytes);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->sampleRate(), 22050);
  EXPECT_EQ(clip->frames(), 2);
  EXPECT_EQ(clip->Sample(1, 1), -0.25f);

  // Textures read files through the same decoder as colour maps: rows arrive top first and are kept
  // bottom first.
  const std::string file = dir.Write("two_rows.png", anyBytes);
  fake.image = ImageData{1, 2, {255, 0, 0, 255, 0, 0, 255, 255}};
  const auto texture = Texture::Load(file);
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->GetPixel(0, 0).b, 1.0f);
  EXPECT_EQ(texture->GetPixel(0, 1).r, 1.0f);

  // A decoder answer whose pixels do not fill its size is refused before anyone reads past the end.
  fake.image = ImageData{2, 2, {1, 2, 3}};
  std::string error;
  EXPECT_FALSE(LoadImageFile(file, &error));
  EXPECT_EQ(error, file + ": the decoded picture is empty or inconsistent");
  EXPECT_FALSE(Texture::Load(file));

  EXPECT_FALSE(SavePng((dir.path() / "out.png").string(), ImageData{1, 1, {1, 2, 3, 4}}));
  EXPECT_TRUE(log.ContainsSubstring("out.png: scripted refusal"));

  // The platform answers with its best match; only a face carrying the asked family name is taken.
  // (Names unique to this test: lookups are cached for the process.)
  fake.font = FontMatch{{"/fonts/seam.ttc", 2, true}, {"Seam Test Sans", "seam test sans bold"}};
  const auto face = FindFontFace("SEAM TEST SANS BOLD", true);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->file, "/fonts/seam.ttc");
  EXPECT_EQ(face->index, 2);
  EXPECT_FALSE(FindFontFace("Seam Missing Sans")) << "a stand-in the family does not accept";
  fake.font = FontMatch{{"", 0, false}, {"Seam Fileless Sans"}};
  EXPECT_FALSE(FindFontFace("Seam Fileless Sans")) << "a match without a file to open";
}

// Without the rounded display face its texts are drawn in the Latin family, and the log says so once.
TEST(PlatformServicesTest, AMissingDisplayFontFallsBackToTheLatinFamily) {
  FakeServices fake;
  Installed installed(fake);
  fake.font = FontMatch{{"/fonts/latin.ttf", 0, true}, {std::string(kLatinFontFamily)}};
  LogCapture log;
  const auto face = FindFontFace(kDisplayFontFamily, true);
  ASSERT_TRUE(face);
  EXPECT_EQ(face->file, FindFontFace(kLatinFontFamily, true)->file);
  EXPECT_TRUE(log.ContainsSubstring("font family Comfortaa is not installed"));
  const std::size_t lines = log.lines().size();
  EXPECT_TRUE(FindFontFace(kDisplayFontFamily, true));
  EXPECT_EQ(log.lines().size(), lines) << "the answer is cached, the warning not repeated";
}

TEST(ImageDecoderTest, ARefusedPictureIsReportedWithItsFileAndTheReason) {
  Scratch dir;
  const std::string png = (dir.path() / "good.png").string();
  ASSERT_TRUE(SavePng(png, ImageData{2, 2, std::vector<std::uint8_t>(16, 200)}));
  const std::vector<std::uint8_t> pngBytes = dir.Read(png);
  ASSERT_GT(pngBytes.size(), 40u);
  // A valid 1x1 BMP: SDL2_image reads it, the game does not.
  const std::vector<std::uint8_t> bmp{0x42, 0x4d, 0x3a, 0, 0, 0, 0, 0, 0,    0,    0x36, 0, 0,    0,    0x28,
                                      0,    0,    0,    1, 0, 0, 0, 1, 0,    0,    0,    1, 0,    0x18, 0,
                                      0,    0,    0,    0, 4, 0, 0, 0, 0x13, 0x0b, 0,    0, 0x13, 0x0b, 0,
                                      0,    0,    0,    0, 0, 0, 0, 0, 0,    0,    0,    0, 0,    0xff, 0};
  // The signature and the IHDR chunk of the good file, then a tEXt chunk that says 100000 bytes.
  const std::uint8_t text[] = {0, 1, 0x86, 0xa0, 't', 'E', 'X', 't', 'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  std::vector<std::uint8_t> pastEnd(pngBytes.begin(), pngBytes.begin() + 33);
  pastEnd.reserve(pastEnd.size() + sizeof text);  // one allocation: GCC 12 misreads the grown copy's bounds
  pastEnd.insert(pastEnd.end(), std::begin(text), std::end(text));
  std::vector<std::uint8_t> huge = pngBytes;
  huge[16] = 0, huge[17] = 1, huge[18] = 0x86, huge[19] = 0xa0;  // the width
  std::vector<std::uint8_t> brokenData = pngBytes;
  brokenData[brokenData.size() - 16] ^= 0xff;  // the last byte of IDAT: whole chunks, bad CRC
  struct Case {
    const char* name;
    std::string file;
    const char* reason;
  } cases[] = {
      {"missing", (dir.path() / "missing.png").string(), ": cannot be opened ("},
      {"empty", dir.Write("empty.png", {}), ": the file is empty"},
      {"text", dir.Write("text.png", {'h', 'e', 'l', 'l', 'o'}), ": not a PNG or JPEG picture"},
      {"bmp", dir.Write("picture.bmp", bmp), ": not a PNG or JPEG picture"},
      {"truncated png", dir.Write("cut.png", {pngBytes.begin(), pngBytes.begin() + 40}),
       ": the PNG ends before its IEND chunk"},
      // The image library waits for ever for the rest of a chunk that runs past the end of the file.
      {"chunk past the end", dir.Write("long_chunk.png", pastEnd),
       ": the PNG chunk 'tEXt' runs past the end of the file"},
      {"no IEND", dir.Write("no_end.png", {pngBytes.begin(), pngBytes.end() - 12}),
       ": the PNG ends before its IEND chunk"},
      {"huge header", dir.Write("huge.png", huge), ": the PNG is 100000 x 2 pixels (at most 8192 a side)"},
      {"broken pixels", dir.Write("broken.png", brokenData), ": cannot be decoded ("},
      // A JPEG frame header (SOF0) of 16 x 32772 pixels: the library would allocate them all first.
      {"huge jpeg", dir.Write("huge.jpg", {0xff, 0xd8, 0xff, 0xc0, 0, 17, 8, 0x80, 0x04, 0, 16, 3, 1, 0x22, 0}),
       ": the JPEG is 16 x 32772 pixels (at most 8192 a side)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(LoadImageFile(c.file, &error));
    EXPECT_EQ(error.rfind(c.file + c.reason, 0), 0u) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    EXPECT_FALSE(Texture::Load(c.file));
  }
  std::string error;
  EXPECT_TRUE(LoadImageFile(png, &error));
  EXPECT_EQ(error, "");
}

TEST(HeadlessPlatformServicesTest, LocalesAndTheAppFolderAreOnlyWhatTheRunSets) {
  HeadlessPlatformServices headless;
  std::string error;
  EXPECT_TRUE(headless.PreferredLocales().empty());
  EXPECT_EQ(headless.AppDataFolder("Quillfen", "doorsnake", error), "");
  EXPECT_EQ(error, "a headless run has no app folder");

  Scratch dir;
  headless.SetPreferredLocales({"fr-CA"});
  headless.SetAppDataFolder(dir.path().string());
  EXPECT_EQ(headless.PreferredLocales(), std::vector<std::string>{"fr-CA"});
  const std::string folder = headless.AppDataFolder("Quillfen", "doorsnake", error);
  EXPECT_EQ(folder, (dir.path() / "Quillfen" / "doorsnake").string());
  EXPECT_TRUE(fs::is_directory(folder));

  // Files decode as on desktop.
  const ImageData image{1, 1, {10, 20, 30, 40}};
  const std::string png = (dir.path() / "p.png").string();
  ASSERT_TRUE(headless.WritePng(png, image, error)) << error;
  const auto bytes = dir.Read(png);
  const auto decoded = headless.DecodeImage(bytes, error);
  ASSERT_TRUE(decoded) << error;
  EXPECT_EQ(decoded->rgba, image.rgba);
  EXPECT_TRUE(headless.CreateTextRasterizer()->IsAvailable());
}

}  // namespace
}  // namespace plat
