// Draws through the real GL backend and reads the pixels back. Needs a display: CI runs the suite
// under xvfb-run (Mesa's llvmpipe); without one every test here is skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL2/SDL.h>

#include "platform/backend/desktop/SdlVideo.h"
#include "platform/core/Log.h"
#include "platform/render/ImageIO.h"

namespace plat {
namespace {

// Channels run from 0 to 255 but are held as int, so that differences can go below zero in Near.
struct Rgb {
  int r, g, b;
};

// A point as fractions of the drawable, origin bottom-left like the screen.
struct Probe {
  // Fractions keep the expectations independent of the window's size in pixels.
  float fx, fy;
  Rgb expected;
  // Levels per channel. Values such as 0.5 * 255 = 127.5 may round either way.
  int tolerance = 2;
};

// Image rows start at the top while fy counts from the bottom, hence 1 - fy: at height 100, fy
// 0.75 reads row 25. The clamp keeps a fraction of 1 on the last pixel. The image must hold at
// least one pixel, so callers check its size first where drawing could have failed.
Rgb PixelAt(const ImageData& image, float fx, float fy) {
  const int x = std::clamp(static_cast<int>(fx * static_cast<float>(image.width)), 0, image.width - 1);
  const int row = std::clamp(static_cast<int>((1.0f - fy) * static_cast<float>(image.height)), 0, image.height - 1);
  // The row is widened before multiplying, so the index is not computed in int. Each pixel takes
  // four bytes, and the alpha byte is left out of the result.
  const std::size_t i = (static_cast<std::size_t>(row) * static_cast<std::size_t>(image.width) + x) * 4;
  return {image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]};
}

std::string Str(Rgb c) {
  return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

// Compares each channel by itself, so one channel that is off is enough to fail.
bool Near(Rgb a, Rgb b, int tolerance) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// The size becomes the scale of a quad centred on position: {W, 10} at the origin fills the view,
// and a negative width mirrors it. Texture 0 means plain colour.
DrawQuad Quad(Vec2 position, Vec2 size, Color color, TextureId texture = 0) {
  DrawQuad q;
  q.texture = texture;
  q.transform = Affine2::TRS(position, 0, size);
  q.color = color;
  return q;
}

// Camera, viewport and clearing keep the defaults of DrawPass; tests that need others change the
// returned pass.
DrawPass Pass(Color background, std::vector<DrawQuad> quads = {}) {
  DrawPass p;
  p.background = background;
  p.quads = std::move(quads);
  return p;
}

// The byte count is not compared with w and h, which lets the tests build malformed images on
// purpose.
ImageData Image(int w, int h, std::vector<std::uint8_t> rgba) { return {w, h, std::move(rgba)}; }

// One window for the whole process, never destroyed: SDL 2.26 and the GL driver leave a few
// allocations behind when they shut down, which LeakSanitizer would blame on these tests. The
// process exit releases everything.
SdlVideo* SharedVideo(std::string& skipReason) {
  // Static, because the initialiser below runs only once while later tests need the same reason
  // for skipping.
  static std::string reason;
  // A failure is remembered as null, so later tests skip without trying to open a window again.
  static SdlVideo* const video = []() -> SdlVideo* {
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
      reason = "no display (run under xvfb-run)";
      return nullptr;
    }
    auto* v = new SdlVideo;
    VideoConfig config;
    // Frames need not wait for the display's refresh.
    config.vsync = false;
    if (v->Init(config)) return v;
    reason = "no GL 3.3 context on this display";
    delete v;
    return nullptr;
  }();
  skipReason = reason;
  return video;
}

class DesktopVideo : public ::testing::Test {
 protected:
  // A skip in SetUp keeps the test body from running, so the tests use video_ without checking it
  // for null.
  void SetUp() override {
    std::string reason;
    video_ = SharedVideo(reason);
    if (!video_) GTEST_SKIP() << reason;
  }

  // Visible width in world units of a full-drawable pass with half height 5.
  float VisibleWidth() const {
    // The view is 2 * 5 = 10 units high and the aspect ratio gives the width: 800x600 pixels show
    // about 13.33 units.
    return 10.0f * static_cast<float>(video_->DrawableWidth()) / static_cast<float>(video_->DrawableHeight());
  }

  // Passes are drawn in the order given and the frame is read back after EndFrame. If reading
  // fails, the test is marked as failed and an empty image returned; an ASSERT cannot be used in a
  // function that returns a value.
  ImageData DrawFrame(const std::vector<DrawPass>& passes) {
    video_->BeginFrame();
    for (const DrawPass& p : passes) video_->Draw(p);
    video_->EndFrame();
    std::optional<ImageData> frame = video_->ReadLastFrame();
    EXPECT_TRUE(frame.has_value());
    return frame ? *frame : ImageData{};
  }

  // Borrowed from SharedVideo and shared by all tests of this fixture, so a test that changes the
  // window has to restore it.
  SdlVideo* video_ = nullptr;
};

constexpr Color kRed{1, 0, 0}, kGreen{0, 1, 0}, kBlue{0, 0, 1}, kWhite{1, 1, 1}, kBlack{0, 0, 0};

TEST_F(DesktopVideo, DrawsPassesAsTheRendererHandsThemOver) {
  const float W = VisibleWidth();
  // 2x2: red, green on the top row; blue, white below.
  const std::vector<std::uint8_t> quadrants = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 255};
  struct Case {
    const char* name;
    // Creates the textures a case needs, lists them in made and returns the passes. The loop below
    // destroys them after the frame has been read.
    std::function<std::vector<DrawPass>(std::vector<TextureId>& made)> build;
    std::vector<Probe> probes;
  } cases[] = {
      {"coloured quad at the centre over the background",
       [](auto&) {
         // Colours map to bytes as value * 255, so 0.5 is expected as 128 and 0.25 as 64.
         return std::vector{Pass(kBlue, {Quad({0, 0}, {2, 2}, {1, 0.5f, 0.25f})})};
       },
       {{0.5f, 0.5f, {255, 128, 64}}, {0.05f, 0.05f, {0, 0, 255}}, {0.95f, 0.95f, {0, 0, 255}}}},
      {"texture rows run top to bottom and the screenshot is upright",
       [&](auto& made) {
         // The last argument selects smooth sampling. With false each texel fills its quarter with
         // one flat colour, and the probes sit in the middle of the quarters.
         made.push_back(video_->CreateTexture(Image(2, 2, quadrants), false));
         return std::vector{Pass(kBlack, {Quad({0, 0}, {W, 10}, kWhite, made.back())})};
       },
       {{0.25f, 0.75f, {255, 0, 0}},
        {0.75f, 0.75f, {0, 255, 0}},
        {0.25f, 0.25f, {0, 0, 255}},
        {0.75f, 0.25f, {255, 255, 255}}}},
      {"uv rectangle picks part of the texture; colour multiplies",
       [&](auto& made) {
         made.push_back(video_->CreateTexture(Image(2, 2, quadrants), false));
         DrawQuad q = Quad({0, 0}, {W, 10}, {0.5f, 0.5f, 0.5f}, made.back());
         // v counts from the top row down, so 0 to 0.5 is the upper half. Green at 255 times the
         // tint 0.5 gives 128.
         q.u0 = 0.5f, q.u1 = 1, q.v0 = 0, q.v1 = 0.5f;  // the top-right texel
         return std::vector{Pass(kBlack, {q})};
       },
       {{0.1f, 0.1f, {0, 128, 0}}, {0.9f, 0.9f, {0, 128, 0}}}},
      {"straight alpha blending",
       [](auto&) {
         // White at alpha 0.5 over black leaves half of 255 in each channel.
         return std::vector{Pass(kBlack, {Quad({0, 0}, {4, 4}, {1, 1, 1, 0.5f})})};
       },
       {{0.5f, 0.5f, {128, 128, 128}}}},
      {"later quads cover earlier ones across texture changes",
       [&](auto& made) {
         made.push_back(video_->CreateTexture(Image(1, 1, {0, 255, 0, 255})));
         // The view is 10 units high, so 1/10 of it is one unit. One unit above the centre is
         // outside blue (half size 0.5) but inside green (1.5); two units up only red (2.5) is
         // left.
         return std::vector{Pass(kBlack, {Quad({0, 0}, {5, 5}, kRed), Quad({0, 0}, {3, 3}, kWhite, made.back()),
                                          Quad({0, 0}, {1, 1}, kBlue)})};
       },
       {{0.5f, 0.5f, {0, 0, 255}}, {0.5f, 0.5f + 1.0f / 10, {0, 255, 0}}, {0.5f, 0.5f + 2.0f / 10, {255, 0, 0}}}},
      {"camera position and rotation",
       [](auto&) {
         // The quad lies two units above the camera. After the turn it is expected two units to
         // the right, at 0.5 + 2 / W, while the spot where an unturned camera would show it, fy
         // 0.7, stays black.
         DrawPass p = Pass(kBlack, {Quad({10, 2}, {1, 1}, kRed)});
         p.center = {10, 0};
         p.rotationDeg = 90;  // the camera turns left, so what is above it appears on the right
         return std::vector{p};
       },
       {{0.5f + 2 / W, 0.5f, {255, 0, 0}}, {0.5f, 0.5f, {0, 0, 0}}, {0.5f, 0.7f, {0, 0, 0}}}},
      {"viewports clear their own rectangle and take their aspect",
       [](auto&) {
         // Viewport entries 0 and 2 are the left edge and the width as fractions of the drawable,
         // so the two passes split it down the middle.
         DrawPass left = Pass(kRed);
         left.viewport[2] = 0.5f;
         // Half the width shows W / 2 units, so the blue quad, one unit right of centre, appears
         // at 0.75 + 1 / W, which is what the last probe works out to. Using the aspect of the
         // whole drawable would squeeze it towards the centre.
         DrawPass right = Pass(kGreen, {Quad({0, 0}, {1, 1}, kWhite), Quad({1, 0}, {0.5f, 0.5f}, kBlue)});
         right.viewport[0] = 0.5f;
         right.viewport[2] = 0.5f;
         return std::vector{left, right};
       },
       {{0.25f, 0.5f, {255, 0, 0}},
        {0.75f, 0.9f, {0, 255, 0}},
        {0.75f, 0.5f, {255, 255, 255}},
        {0.75f + 0.25f * 2 / (W / 2), 0.5f, {0, 0, 255}}}},
      {"a pass that does not clear draws over the one before",
       [](auto&) {
         DrawPass over = Pass(kGreen, {Quad({0, 0}, {1, 1}, kWhite)});
         // Without clearing, the green background of this pass must not appear; the probe near the
         // corner still finds the red of the first pass.
         over.clear = false;
         return std::vector{Pass(kRed), over};
       },
       {{0.1f, 0.1f, {255, 0, 0}}, {0.5f, 0.5f, {255, 255, 255}}}},
      {"mirrored sprites are drawn, mirrored",
       [&](auto& made) {
         // Red is the left texel, yet the negative width puts it on the right. Flipping also
         // reverses the quad's winding, so the case would fail if back faces were culled.
         made.push_back(video_->CreateTexture(Image(2, 1, {255, 0, 0, 255, 0, 255, 0, 255}), false));
         return std::vector{Pass(kBlack, {Quad({0, 0}, {-W, 10}, kWhite, made.back())})};
       },
       {{0.25f, 0.5f, {0, 255, 0}}, {0.75f, 0.5f, {255, 0, 0}}}},
      {"smooth textures blend neighbouring texels, crisp ones do not",
       [&](auto& made) {
         // At the middle, halfway between the two texel centres, smooth sampling gives 128. At
         // 0.45 it would give about 102, but the crisp texture must still be pure black there.
         const std::vector<std::uint8_t> blackWhite = {0, 0, 0, 255, 255, 255, 255, 255};
         made.push_back(video_->CreateTexture(Image(2, 1, blackWhite), true));
         made.push_back(video_->CreateTexture(Image(2, 1, blackWhite), false));
         // Each quad is 5 units high and centred 2.5 units from the middle, so the smooth one
         // fills the upper half and the crisp one the lower.
         return std::vector{
             Pass(kBlack, {Quad({0, 2.5f}, {W, 5}, kWhite, made[0]), Quad({0, -2.5f}, {W, 5}, kWhite, made[1])})};
       },
       {{0.5f, 0.75f, {128, 128, 128}, 4}, {0.45f, 0.25f, {0, 0, 0}}, {0.55f, 0.25f, {255, 255, 255}}}},
      {"updated textures show their new pixels, also at a new size",
       [&](auto& made) {
         made.push_back(video_->CreateTexture(Image(1, 1, {255, 0, 0, 255}), false));
         made.push_back(video_->CreateTexture(Image(1, 1, {255, 0, 0, 255}), false));
         // Both updates keep the texture's id. The first keeps its size, the second grows it from
         // one texel to two, so its halves must show different colours.
         video_->UpdateTexture(made[0], Image(1, 1, {0, 0, 255, 255}));
         video_->UpdateTexture(made[1], Image(2, 1, {0, 255, 0, 255, 255, 255, 255, 255}));
         return std::vector{
             Pass(kBlack, {Quad({0, 2.5f}, {W, 5}, kWhite, made[0]), Quad({0, -2.5f}, {W, 5}, kWhite, made[1])})};
       },
       {{0.5f, 0.75f, {0, 0, 255}}, {0.25f, 0.25f, {0, 255, 0}}, {0.75f, 0.25f, {255, 255, 255}}}},
      {"more quads than one batch holds are all drawn, in order",
       [](auto&) {
         // The blue quad comes last and must end up on top. The second probe is 0.8 units above
         // the centre, outside blue (half size 0.5) and inside red (1).
         std::vector<DrawQuad> quads(5000, Quad({0, 0}, {2, 2}, kRed));
         quads.push_back(Quad({0, 0}, {1, 1}, kBlue));
         return std::vector{Pass(kBlack, std::move(quads))};
       },
       {{0.5f, 0.5f, {0, 0, 255}}, {0.5f, 0.5f + 0.08f, {255, 0, 0}}}},
      {"quads with an unknown texture are skipped",
       [](auto&) {
         // CreateTexture handed out no such id in this test, so the background must show where the
         // quad would be.
         return std::vector{Pass(kBlue, {Quad({0, 0}, {4, 4}, kWhite, 987654)})};
       },
       {{0.5f, 0.5f, {0, 0, 255}}}},
  };
  for (const Case& c : cases) {
    std::vector<TextureId> made;
    const std::vector<DrawPass> passes = c.build(made);
    for (TextureId id : made) EXPECT_NE(id, 0u) << c.name;
    const ImageData frame = DrawFrame(passes);
    // Stops the test on an empty or wrongly sized frame before PixelAt indexes into it.
    ASSERT_EQ(frame.width, video_->DrawableWidth()) << c.name;
    ASSERT_EQ(frame.height, video_->DrawableHeight()) << c.name;
    for (const Probe& p : c.probes) {
      const Rgb got = PixelAt(frame, p.fx, p.fy);
      EXPECT_TRUE(Near(got, p.expected, p.tolerance))
          << c.name << ": at (" << p.fx << ", " << p.fy << ") got " << Str(got) << ", expected " << Str(p.expected);
    }
    for (TextureId id : made) video_->DestroyTexture(id);
  }
}

// A frame redraws only where its quads differ from the last frame's; the picture must be the one
// a full redraw gives, bit for bit, through a sequence of edits.
TEST_F(DesktopVideo, PartialRedrawsEqualFullRedraws) {
  // The translucent texel and the tinted quads make blending errors visible: redrawing an area
  // without clearing it first would blend them twice.
  const TextureId checker =
      video_->CreateTexture(Image(2, 2, {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128}), true);
  std::vector<DrawQuad> quads = {Quad({-2, 0}, {3, 3}, {1, 1, 1, 0.5f}, checker), Quad({0, 0}, {2, 2}, kGreen),
                                 Quad({1, 1}, {2, 1}, {1, 0.5f, 0.25f, 0.75f}, checker), Quad({0, -3}, {1, 1}, kRed)};
  Color background = kBlue;
  // Captures by reference, so each call builds the pass from the quads and background as the edits
  // have left them.
  const auto frame = [&] { return std::vector{Pass(background, quads)}; };
  // Gives the first edit a previous frame to differ from.
  DrawFrame(frame());
  // The edits build on each other: the quad that goes is the one that moved, as the swap in
  // between leaves index 3 alone. Where local is false, only the size check is dropped; the
  // pictures must still match.
  const struct {
    const char* edit;
    std::function<void()> apply;
    bool local;  // redraws well under a tenth of the frame
  } edits[] = {
      {"a quad moves", [&] { quads[3].transform.tx += 0.25f; }, true},
      {"a quad changes colour", [&] { quads[1].color = kRed; }, false},
      {"two overlapping quads swap order", [&] { std::swap(quads[0], quads[1]); }, false},
      {"a quad goes", [&] { quads.erase(quads.begin() + 3); }, true},
      {"a quad comes, under the others",
       [&] {
         // Inserting at the front shifts the index of the other quads, yet the redraw must stay
         // small, so a shifted index alone must not count as a change.
         quads.insert(quads.begin(), Quad({2, -2}, {0.5f, 0.5f}, kWhite));
       },
       true},
      {"nothing", [] {}, true},
      {"the background", [&] { background = kBlack; }, false},
  };
  for (const auto& e : edits) {
    SCOPED_TRACE(e.edit);
    e.apply();
    const ImageData partial = DrawFrame(frame());
    // Read before the next DrawFrame, since the statistics describe the last frame only.
    const std::size_t redrawn = video_->LastFrameStats().redrawnPixels;
    const std::size_t all = static_cast<std::size_t>(video_->DrawableWidth()) * video_->DrawableHeight();
    if (e.local) {
      EXPECT_LT(redrawn * 10, all);
    }
    // Makes the next frame redraw everything, which gives the reference picture. That frame is
    // also what the next edit is compared with.
    video_->RedrawAll();
    const ImageData full = DrawFrame(frame());
    EXPECT_EQ(video_->LastFrameStats().redrawnPixels, all);
    EXPECT_TRUE(partial.rgba == full.rgba);
  }
}

// After the window changes size, the next frame is drawn whole at the new size, and the frame after
// it only where it changed, in a target that follows the window (some drivers look at the window's
// size only when it is swapped, and frames that change in places are not swapped).
TEST_F(DesktopVideo, AWindowThatChangesSizeIsDrawnAtItsNewSize) {
  // The window is reached through the current GL context, which belongs to the shared video.
  SDL_Window* window = SDL_GL_GetCurrentWindow();
  ASSERT_NE(window, nullptr);
  int w0 = 0, h0 = 0;
  SDL_GetWindowSize(window, &w0, &h0);
  // The size change may arrive late, so this pumps events and polls for up to 200 * 5 ms = 1 s. It
  // compares drawable pixels with window units and returns false where the two differ.
  const auto resize = [&](int w, int h) {
    SDL_SetWindowSize(window, w, h);
    for (int i = 0; i < 200 && (video_->DrawableWidth() != w || video_->DrawableHeight() != h); ++i) {
      SDL_PumpEvents();
      SDL_Delay(5);
    }
    return video_->DrawableWidth() == w && video_->DrawableHeight() == h;
  };
  // Leaves a frame of the old size behind, in another colour, so stale content would show up in
  // the next one.
  DrawFrame({Pass(kBlue)});
  if (!resize(w0 + 60, h0 + 100)) {
    // Tries to undo a partial change, because the other tests share this window.
    resize(w0, h0);
    GTEST_SKIP() << "the display did not change the window's size";
  }
  const ImageData whole = DrawFrame({Pass(kRed)});
  EXPECT_EQ(whole.width, w0 + 60);
  EXPECT_EQ(whole.height, h0 + 100);
  // Two opposite corners and the centre must be exactly red. At a width of 800 grown to 860, fx
  // 0.995 reads column 855, beyond the old width.
  for (const auto& [fx, fy] : {std::pair{0.005f, 0.005f}, {0.995f, 0.995f}, {0.5f, 0.5f}})
    EXPECT_TRUE(Near(PixelAt(whole, fx, fy), {255, 0, 0}, 0)) << fx << ", " << fy;
  // Only the small green quad differs from the frame before, so the redraw must stay under a
  // tenth. The red corner shows that the rest of the picture was kept.
  const ImageData partial = DrawFrame({Pass(kRed, {Quad({0, 0}, {1, 1}, kGreen)})});
  EXPECT_LT(video_->LastFrameStats().redrawnPixels * 10, static_cast<std::size_t>(whole.width) * whole.height);
  EXPECT_TRUE(Near(PixelAt(partial, 0.5f, 0.5f), {0, 255, 0}, 0));
  EXPECT_TRUE(Near(PixelAt(partial, 0.995f, 0.995f), {255, 0, 0}, 0));
  // Restores the size for the tests that follow, and the last frame must have the old width again.
  EXPECT_TRUE(resize(w0, h0));
  EXPECT_EQ(DrawFrame({Pass(kBlue)}).width, w0);
}

// A batch writes the bytes of its own vertices, never a whole buffer's worth.
TEST_F(DesktopVideo, BatchesWriteOnlyTheirVertices) {
  const TextureId a = video_->CreateTexture(Image(1, 1, {255, 0, 0, 255}), false);
  const TextureId b = video_->CreateTexture(Image(1, 1, {0, 255, 0, 255}), false);
  // The quads overlap fully, so their order has to be kept: a, b, a cannot merge the two quads of
  // a and needs three draw calls. A plain quad fits into a batch whatever texture is bound.
  const struct {
    const char* what;
    std::vector<TextureId> textures;  // one quad each, in order
    int drawCalls;
  } cases[] = {
      {"one texture", {a, a, a}, 1},
      {"untextured quads join the bound texture's batch", {a, 0, a, 0}, 1},
      {"alternating textures", {a, b, a}, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<DrawQuad> quads;
    for (TextureId t : c.textures) quads.push_back(Quad({0, 0}, {4, 4}, kWhite, t));
    // Counts must not depend on what the last frame held, as they could if only the changed places
    // were drawn.
    video_->RedrawAll();
    DrawFrame({Pass(kBlack, quads)});
    EXPECT_EQ(video_->LastFrameStats().drawCalls, c.drawCalls);
    // Four vertices of eight floats per quad: three quads make 3 * 4 * 8 * 4 = 384 bytes with
    // 4-byte floats, however they are split into batches.
    EXPECT_EQ(video_->LastFrameStats().vertexBytes, c.textures.size() * 4 * 8 * sizeof(float));
  }
  video_->DestroyTexture(a);
  video_->DestroyTexture(b);
}

TEST_F(DesktopVideo, ScreenshotSavesTheLastPresentedFrameAsPng) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "doorsnake_desktop_video_test";
  std::filesystem::create_directories(dir);
  const std::string path = (dir / "shot.png").string();

  // The background should be saved as 0.2, 0.4 and 0.6 times 255: 51, 102 and 153. It is probed
  // near the top left corner, which also shows if the picture were shifted or scaled.
  DrawFrame({Pass({0.2f, 0.4f, 0.6f}, {Quad({0, 0}, {1, 1}, {1, 0.5f, 0})})});
  ASSERT_TRUE(video_->SaveScreenshot(path));
  std::optional<ImageData> png = LoadImageFile(path);
  // Checked with ASSERT because the following lines dereference the image.
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->width, video_->DrawableWidth());
  EXPECT_EQ(png->height, video_->DrawableHeight());
  EXPECT_TRUE(Near(PixelAt(*png, 0.5f, 0.5f), {255, 128, 0}, 2)) << Str(PixelAt(*png, 0.5f, 0.5f));
  EXPECT_TRUE(Near(PixelAt(*png, 0.02f, 0.98f), {51, 102, 153}, 2)) << Str(PixelAt(*png, 0.02f, 0.98f));
  EXPECT_EQ(png->rgba[3], 255);  // the screen is opaque, so is its picture

  LogCapture log;
  // The "missing" directory is not created, so the file cannot be written.
  const std::string unwritable = (dir / "missing" / "shot.png").string();
  EXPECT_FALSE(video_->SaveScreenshot(unwritable));
  EXPECT_TRUE(log.ContainsSubstring(unwritable));  // the reason names the path
  std::filesystem::remove_all(dir);
}

TEST_F(DesktopVideo, MalformedImagesAreRefused) {
  LogCapture log;
  // A 2x2 image needs 2 * 2 * 4 = 16 bytes and gets 4. Refusal means id 0 and a logged reason.
  EXPECT_EQ(video_->CreateTexture(Image(2, 2, {1, 2, 3, 4})), 0u);
  EXPECT_TRUE(log.Contains("texture not created: image of 2x2 with 4 bytes"));
  // Zero bytes do match 0 * 0 * 4, so an empty image has to be refused for its size and not its
  // byte count.
  EXPECT_EQ(video_->CreateTexture(Image(0, 0, {})), 0u);
  const TextureId id = video_->CreateTexture(Image(1, 1, {1, 2, 3, 4}));
  ASSERT_NE(id, 0u);
  // A valid id does not excuse a bad image: the byte count is checked on updates as well.
  video_->UpdateTexture(id, Image(1, 1, {}));
  EXPECT_TRUE(log.Contains("texture " + std::to_string(id) + " not updated: image of 1x1 with 0 bytes"));
  video_->DestroyTexture(id);
  // The image is well formed here, so the destroyed id is the only reason for ignoring the update.
  video_->UpdateTexture(id, Image(1, 1, {1, 2, 3, 4}));
  EXPECT_TRUE(log.Contains("texture update ignored: unknown texture " + std::to_string(id)));
}

// A plain TEST without the fixture, so it runs even where there is no display.
TEST(DesktopVideoWithoutWindow, ScreenshotBeforeAnyFrameFailsWithAReason) {
  SdlVideo video;  // never initialised: nothing was presented
  LogCapture log;
  EXPECT_FALSE(video.SaveScreenshot("/tmp/never.png"));
  EXPECT_TRUE(log.Contains("screenshot '/tmp/never.png' not saved: no frame has been presented"));
  // The image itself is valid; without Init a texture still cannot be made, and the result is 0 as
  // for a malformed image.
  EXPECT_EQ(video.CreateTexture(Image(1, 1, {1, 2, 3, 4})), 0u);
  EXPECT_EQ(video.DrawableWidth(), 0);
  EXPECT_FALSE(std::filesystem::exists("/tmp/never.png"));
}

}  // namespace
}  // namespace plat
