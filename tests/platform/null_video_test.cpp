/*
 * Tests the video backend that keeps frames and textures in memory instead of drawing them. Passes
 * given to Draw between BeginFrame and EndFrame become readable through LastFrame once the frame
 * ends, and textures are held by id with their pixels. Bad input is answered with a return value
 * or a log line, which LogCapture lets the tests read.
 */
#include <gtest/gtest.h>

#include "platform/backend/headless/NullVideo.h"
#include "platform/core/Log.h"

namespace plat {
namespace {

// The quads are default-made; a pass is recognised later by its quad count and background alone.
DrawPass PassWith(int quads, Color background) {
  DrawPass p;
  p.background = background;
  p.quads.resize(static_cast<std::size_t>(quads));
  return p;
}

TEST(NullVideo, KeepsThePassesOfTheLastPresentedFrame) {
  NullVideo video;
  ASSERT_TRUE(video.Init(VideoConfig{}));
  EXPECT_EQ(video.DrawableWidth(), 540);
  EXPECT_EQ(video.DrawableHeight(), 960);

  video.BeginFrame();
  video.Draw(PassWith(2, {1, 0, 0}));
  video.Draw(PassWith(1, {0, 1, 0}));
  EXPECT_TRUE(video.LastFrame().empty());  // nothing is presented before EndFrame
  video.EndFrame();
  ASSERT_EQ(video.LastFrame().size(), 2u);
  EXPECT_EQ(video.LastFrame()[0].quads.size(), 2u);
  EXPECT_EQ(video.LastFrame()[1].background, (Color{0, 1, 0}));

  video.BeginFrame();
  video.Draw(PassWith(3, {0, 0, 1}));
  video.EndFrame();
  ASSERT_EQ(video.LastFrame().size(), 1u);  // replaced, not appended
  EXPECT_EQ(video.LastFrame()[0].quads.size(), 3u);

  // A frame without passes still replaces the previous one and counts as presented, which makes
  // three.
  video.BeginFrame();
  video.EndFrame();
  EXPECT_TRUE(video.LastFrame().empty());
  EXPECT_EQ(video.FramesPresented(), 3);

  video.SetDrawableSize(0, 0);  // minimised
  EXPECT_EQ(video.DrawableWidth(), 0);
}

TEST(NullVideo, HoldsTexturesAndRefusesMalformedOnes) {
  NullVideo video;
  LogCapture log;
  const TextureId a = video.CreateTexture({1, 1, {1, 2, 3, 4}}, false);
  const TextureId b = video.CreateTexture({2, 1, {0, 0, 0, 0, 9, 9, 9, 9}});
  ASSERT_NE(a, 0u);
  ASSERT_NE(b, a);
  EXPECT_FALSE(video.IsSmooth(a));
  EXPECT_TRUE(video.IsSmooth(b));

  // An update may change the size: 1x1 becomes 2x2, which needs 2 * 2 * 4 = 16 bytes, so index 15
  // is the last one.
  video.UpdateTexture(a, {2, 2, std::vector<std::uint8_t>(16, 7)});
  ASSERT_NE(video.Texture(a), nullptr);
  EXPECT_EQ(video.Texture(a)->width, 2);
  EXPECT_EQ(video.Texture(a)->rgba[15], 7);

  // Four bytes are too few for the 16 of a 2x2 image; id 0 reports the failure.
  EXPECT_EQ(video.CreateTexture({2, 2, {1, 2, 3, 4}}), 0u);
  EXPECT_TRUE(log.Contains("texture not created: image of 2x2 with 4 bytes"));
  video.UpdateTexture(b, {3, 3, {}});
  EXPECT_TRUE(log.Contains("texture " + std::to_string(b) + " not updated: image of 3x3 with 0 bytes"));
  EXPECT_EQ(video.Texture(b)->width, 2);  // the old pixels stay

  video.DestroyTexture(a);
  EXPECT_EQ(video.Texture(a), nullptr);
  EXPECT_EQ(video.TextureCount(), 1u);
  video.UpdateTexture(a, {1, 1, {1, 2, 3, 4}});
  EXPECT_TRUE(log.Contains("texture update ignored: unknown texture " + std::to_string(a)));
  // The refused 2x2 image used up no id, and the id of the destroyed texture is not handed out
  // again, so the next one is b + 1.
  EXPECT_EQ(video.CreateTexture({1, 1, {1, 2, 3, 4}}), b + 1);  // ids are never reused
}

TEST(NullVideo, ScreenshotIsRefusedWithAReason) {
  NullVideo video;
  // A frame has been presented first, so the refusal is not for want of one.
  video.BeginFrame();
  video.EndFrame();
  LogCapture log;
  EXPECT_FALSE(video.SaveScreenshot("out.png"));
  EXPECT_TRUE(log.Contains("screenshot 'out.png' not saved: the headless backend draws no pixels"));
}

}  // namespace
}  // namespace plat
