// Font lookup and text rasterising, run headless against the installed DejaVu Sans and WenQuanYi Micro Hei.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "platform/core/Utf8.h"
#include "platform/render/Fonts.h"
#include "platform/render/TextRasterizer.h"

namespace {

using plat::ImageData;
using plat::kCjkFontFamily;
using plat::kLatinFontFamily;
using plat::TextAlign;
using plat::TextExtent;
using plat::TextRasterizer;
using plat::TextStyle;

// Pixels are four bytes each, stored row after row with no padding, and alpha is the fourth byte.
// In an image 10 wide, pixel (2, 1) reads byte (10 + 2) * 4 + 3 = 51. Nothing checks the range, so
// x and y must lie inside the image.
std::uint8_t AlphaAt(const ImageData& image, int x, int y) {
  return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4 + 3];
}

// The smallest rectangle holding every visible pixel; right and bottom exclusive.
struct Ink {
  // pixels counts the pixels with non-zero alpha, not the rectangle's area, so 0 is the sign that
  // nothing was drawn.
  int left = 0, top = 0, right = 0, bottom = 0, pixels = 0;
};

// Limits the search to rows rowBegin up to but not including rowEnd; a negative rowEnd means the
// bottom of the image. The result stays in whole-image coordinates even when rowBegin is not 0.
Ink InkOf(const ImageData& image, int rowBegin = 0, int rowEnd = -1) {
  if (rowEnd < 0) rowEnd = image.height;
  // The rectangle starts inside out, so the first visible pixel sets all four sides. Without ink
  // it stays that way: left is the image width and right is 0, and loops from left to right run
  // zero times.
  Ink ink{image.width, image.height, 0, 0, 0};
  for (int y = rowBegin; y < rowEnd; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (AlphaAt(image, x, y) == 0) continue;
      ++ink.pixels;
      ink.left = std::min(ink.left, x);
      ink.top = std::min(ink.top, y);
      // The + 1 makes the side exclusive: a lone pixel at x = 7 gives left 7 and right 8.
      ink.right = std::max(ink.right, x + 1);
      ink.bottom = std::max(ink.bottom, y + 1);
    }
  }
  return ink;
}

// Crops the margins away before copying the alpha values, so two images holding the same glyphs at
// different offsets give equal vectors.
std::vector<std::uint8_t> InkAlpha(const ImageData& image) {
  const Ink ink = InkOf(image);
  std::vector<std::uint8_t> alpha;
  for (int y = ink.top; y < ink.bottom; ++y)
    for (int x = ink.left; x < ink.right; ++x) alpha.push_back(AlphaAt(image, x, y));
  return alpha;
}

// The default size of 32 matches the literal 32 that the tests pass to Measure; change them
// together. Bold is not set here, so a test that needs it sets it on the returned style.
TextStyle Style(std::string_view family, int size = 32, TextAlign align = TextAlign::Left, float spacing = 1) {
  TextStyle style;
  style.family = std::string(family);
  style.pixelSize = size;
  style.align = align;
  style.lineSpacing = spacing;
  return style;
}

TEST(FontsTest, FindsInstalledFamiliesAndRejectsOthers) {
  struct Case {
    std::string_view family;
    bool bold, found;
  } cases[] = {
      {kLatinFontFamily, false, true},
      {kLatinFontFamily, true, true},
      {kCjkFontFamily, false, true},
      {"dejavu sans", false, true},  // families are matched without regard to case
      {"Doorsnake Missing Sans", false, false},
      {"", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.family) + (c.bold ? " bold" : ""));
    const auto file = plat::FindFontFile(c.family, c.bold);
    ASSERT_EQ(file.has_value(), c.found);
    if (file) {
      EXPECT_TRUE(std::filesystem::is_regular_file(*file)) << *file;
    }
  }
  // Different results show that bold has a file of its own, rather than the regular file being
  // returned for both requests.
  EXPECT_NE(plat::FindFontFile(kLatinFontFamily, false), plat::FindFontFile(kLatinFontFamily, true));
  const auto bold = plat::FindFontFace(kLatinFontFamily, true);
  ASSERT_TRUE(bold);
  EXPECT_TRUE(bold->bold);
}

// "zh-CN" and "zhx" together pin the rule: a region after a hyphen still counts as Chinese, but
// merely starting with "zh" does not. Unlisted and empty codes get the Latin family.
TEST(FontsTest, FontForGivesTheCjkFamilyOnlyToChinese) {
  struct Case {
    std::string_view code, family;
  } cases[] = {{"en", kLatinFontFamily},  {"de", kLatinFontFamily},  {"fr", kLatinFontFamily},
               {"es", kLatinFontFamily},  {"tt", kLatinFontFamily},  {"zh", kCjkFontFamily},
               {"zh-CN", kCjkFontFamily}, {"zhx", kLatinFontFamily}, {"", kLatinFontFamily}};
  for (const Case& c : cases) EXPECT_EQ(plat::FontFor(c.code), c.family) << "code '" << c.code << "'";
}

// The number of replacements depends on how far a sequence was valid. E2 82 is a proper start of a
// three-byte character, so the pair becomes one U+FFFD. In E0 80 AF the 80 may not follow E0, so
// each of the three bytes is replaced separately.
TEST(Utf8Test, DecodesWellFormedTextAndReplacesEachIllFormedSequenceOnce) {
  struct Case {
    // Holds a length of its own, which the row with an embedded NUL needs: built from the bare
    // literal, that string would end after "a".
    std::string bytes;
    std::u32string expected;
  } cases[] = {
      {"Doorsnake", U"Doorsnake"},
      {"\xc3\xa9", U"\u00e9"},
      {"\xe5\xbc\xa0\xe4\xb8\x89", U"\u5f20\u4e09"},
      {"\xf0\x9f\x90\x8d", U"\U0001F40D"},
      {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
      {"a\xffz", U"a\uFFFDz"},                                      // byte that never occurs
      {"\x80z", U"\uFFFDz"},                                        // stray continuation
      {"\xc3", U"\uFFFD"},                                          // cut off at the end
      {"\xe2\x82z", U"\uFFFDz"},                                    // cut off mid-text: one replacement
      {"\xc0\xaf", U"\uFFFD\uFFFD"},                                // overlong two-byte form
      {"\xe0\x80\xaf", U"\uFFFD\uFFFD\uFFFD"},                      // overlong three-byte form
      {"\xed\xa0\x80", U"\uFFFD\uFFFD\uFFFD"},                      // UTF-16 surrogate
      {"\xf4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},            // past U+10FFFF
      {"\xf8\x88\x80\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},  // five-byte form
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    EXPECT_EQ(plat::Utf8::DecodeAll(c.bytes), c.expected);
  }
}

class TextRasterizerTest : public testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below can rely on a
  // working rasterizer.
  void SetUp() override { ASSERT_TRUE(text.IsAvailable()); }
  TextRasterizer text;
};

TEST_F(TextRasterizerTest, RendersWhiteAntiAliasedGlyphsOfTheMeasuredSize) {
  struct Case {
    std::string text;
    std::string_view family;
  } cases[] = {{"Doorsnake", kLatinFontFamily},
               {"\xe5\xbc\xa0\xe4\xb8\x89", kLatinFontFamily},  // 张三 through the CJK fallback
               {"\xe5\xbc\xa0\xe4\xb8\x89", kCjkFontFamily},
               {"Score 12\n\xe5\xbc\xa0\xe4\xb8\x89", kLatinFontFamily}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text + " in " + std::string(c.family));
    const auto image = text.Render(c.text, Style(c.family));
    ASSERT_TRUE(image);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ((TextExtent{image->width, image->height}), text.Measure(c.text, c.family, 32));
    // Fatal on mismatch, because InkOf and the loop below index the buffer on the strength of
    // these dimensions.
    ASSERT_EQ(image->rgba.size(), static_cast<std::size_t>(image->width) * image->height * 4);
    const Ink ink = InkOf(*image);
    EXPECT_GT(ink.pixels, 60);
    // allWhite covers fully transparent pixels too: colour is white everywhere and the glyph shape
    // lives in alpha alone. partial needs at least one alpha strictly between 0 and 255, which
    // shows smoothed edges.
    bool opaque = false, partial = false, allWhite = true;
    for (std::size_t i = 0; i < image->rgba.size(); i += 4) {
      allWhite = allWhite && image->rgba[i] == 255 && image->rgba[i + 1] == 255 && image->rgba[i + 2] == 255;
      opaque = opaque || image->rgba[i + 3] == 255;
      partial = partial || (image->rgba[i + 3] > 0 && image->rgba[i + 3] < 255);
    }
    EXPECT_TRUE(allWhite);
    EXPECT_TRUE(opaque);
    EXPECT_TRUE(partial);
  }
}

TEST_F(TextRasterizerTest, CjkFallbackDrawsTheCjkFontsGlyphsNotMissingGlyphBoxes) {
  const std::string zhangSan = "\xe5\xbc\xa0\xe4\xb8\x89";
  const auto viaFallback = text.Render(zhangSan, Style(kLatinFontFamily));
  const auto direct = text.Render(zhangSan, Style(kCjkFontFamily));
  ASSERT_TRUE(viaFallback && direct);
  // Compares cropped ink, so a different position of the glyphs within the two images would not
  // count as a difference.
  EXPECT_EQ(InkAlpha(*viaFallback), InkAlpha(*direct));
  // Missing-glyph boxes would make two different characters look the same.
  const auto zhang = text.Render("\xe5\xbc\xa0", Style(kLatinFontFamily));
  const auto san = text.Render("\xe4\xb8\x89", Style(kLatinFontFamily));
  ASSERT_TRUE(zhang && san);
  EXPECT_NE(InkAlpha(*zhang), InkAlpha(*san));
}

TEST_F(TextRasterizerTest, MeasureGrowsWithTheText) {
  struct Case {
    std::string shorter, longer;
  } wider[] = {{"D", "Doorsnake"},
               {"Door", "Doorsnake"},
               {"bold", "<b>bold</b>"},  // markup is shown, not interpreted
               {"\xe5\xbc\xa0", "\xe5\xbc\xa0\xe4\xb8\x89"},
               {"Doorsnake", "Doorsnake \xe5\xbc\xa0\xe4\xb8\x89"}};
  for (const Case& c : wider) {
    SCOPED_TRACE(c.shorter + " < " + c.longer);
    const TextExtent a = text.Measure(c.shorter, kLatinFontFamily, 32);
    const TextExtent b = text.Measure(c.longer, kLatinFontFamily, 32);
    EXPECT_GT(a.width, 0);
    EXPECT_GT(b.width, a.width);
  }
  const int one = text.Measure("a", kLatinFontFamily, 32).height;
  const int two = text.Measure("a\nb", kLatinFontFamily, 32).height;
  const int three = text.Measure("a\nb\nc", kLatinFontFamily, 32).height;
  // Height depends on the number of lines, not on the letters: "Doorsnake" has a capital and tall
  // letters, "a" has neither.
  EXPECT_EQ(text.Measure("Doorsnake", kLatinFontFamily, 32).height, one);
  EXPECT_GT(two, one);
  // Each further line must add the same distance, whatever the height of the first line.
  EXPECT_EQ(three - two, two - one);
  const TextExtent small = text.Measure("Doorsnake", kLatinFontFamily, 16);
  const TextExtent large = text.Measure("Doorsnake", kLatinFontFamily, 48);
  EXPECT_GT(large.width, small.width);
  EXPECT_GT(large.height, small.height);
  EXPECT_GT(text.Measure("Doorsnake", kLatinFontFamily, 32, true).width,
            text.Measure("Doorsnake", kLatinFontFamily, 32).width);
}

TEST_F(TextRasterizerTest, BoldIsHeavierInEveryFamily) {
  // The CJK family has no bold face, so its bold has to be synthesised.
  for (std::string_view family : {kLatinFontFamily, kCjkFontFamily}) {
    SCOPED_TRACE(std::string(family));
    // Adds up alpha instead of counting pixels, so edges that merely become more opaque count as
    // heavier as well.
    auto inkSum = [&](bool bold) {
      TextStyle style = Style(family);
      style.bold = bold;
      const auto image = text.Render("Doorsnake \xe5\xbc\xa0\xe4\xb8\x89", style);
      long sum = 0;
      // Starts at the first alpha byte and steps a whole pixel. A failed render leaves the sum at
      // 0, and two failures still fail the check below, since 0 is not greater than 0.
      for (std::size_t i = 3; image && i < image->rgba.size(); i += 4) sum += image->rgba[i];
      return sum;
    };
    // Bold must carry over a tenth more ink: a regular sum of 1000 needs a bold sum above 1100.
    EXPECT_GT(inkSum(true), inkSum(false) * 11 / 10);
  }
}

TEST_F(TextRasterizerTest, LineSpacingScalesTheDistanceBetweenLines) {
  const int one = text.Measure("a", Style(kLatinFontFamily)).height;
  // Taking off one line's height leaves just the distance from the first line to the second.
  const int normal = text.Measure("a\nb", Style(kLatinFontFamily, 32, TextAlign::Left, 1)).height - one;
  const int doubled = text.Measure("a\nb", Style(kLatinFontFamily, 32, TextAlign::Left, 2)).height - one;
  EXPECT_GT(normal, 0);
  // Allows one pixel for rounding.
  EXPECT_NEAR(doubled, 2 * normal, 1);
  // Overlapping lines still render, and never below one line's height.
  const auto tight = text.Render("a\nb", Style(kLatinFontFamily, 32, TextAlign::Left, -1));
  ASSERT_TRUE(tight);
  // A spacing of -1 would put the second line above the first, so the height is held at one line
  // instead of shrinking.
  EXPECT_EQ(tight->height, one);
}

TEST_F(TextRasterizerTest, AlignsEachLineWithinTheWidestLine) {
  const std::string lines = "WWWWWWWW\nii";
  // The height of a single line serves as the first row to search, which keeps the ink of the W
  // row out of the measurement of "ii".
  const int firstLineBottom = text.Measure("W", Style(kLatinFontFamily)).height;
  int previousLeft = -1000;  // each alignment must move the short line well to the right
  for (TextAlign align : {TextAlign::Left, TextAlign::Center, TextAlign::Right}) {
    SCOPED_TRACE(static_cast<int>(align));
    const auto image = text.Render(lines, Style(kLatinFontFamily, 32, align));
    ASSERT_TRUE(image);
    const Ink second = InkOf(*image, firstLineBottom, image->height);
    // Must stop the test here: with no ink, left would equal the image width and could pass the
    // next check by accident.
    ASSERT_GT(second.pixels, 0);
    // Relies on the loop's order of left, centre, right, as each position is compared with the one
    // before.
    EXPECT_GT(second.left, previousLeft + 20);
    previousLeft = second.left;
    if (align == TextAlign::Left) {
      EXPECT_LT(second.left, 6);
    }
    if (align == TextAlign::Center) {
      // Equal gaps on both sides mean left + right equals the width: ink from 95 to 105 in an
      // image 200 wide adds up to 200. A shift moves both sides, so 8 allows about 4 pixels off
      // centre.
      EXPECT_NEAR(second.left + second.right, image->width, 8);
    }
    if (align == TextAlign::Right) {
      EXPECT_GT(second.right, image->width - 6);
    }
  }
}

TEST_F(TextRasterizerTest, IllFormedUtf8AndControlCharactersRenderSafely) {
  const std::string replacement = "\xef\xbf\xbd";
  struct Case {
    std::string bytes, sameAs;
  } cases[] = {
      {"a\xffz", "a" + replacement + "z"},
      {"\xe2\x82z", replacement + "z"},
      {"\xed\xa0\x80", replacement + replacement + replacement},
      {"ab\xc3", "ab" + replacement},
      {std::string("a\0\x01\x7f\rz", 6), "az"},  // control characters have no glyph
      {"a\tz", "a z"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    const auto image = text.Render(c.bytes, Style(kLatinFontFamily));
    ASSERT_TRUE(image);
    EXPECT_GT(InkOf(*image).pixels, 0);
    // Compares measured sizes only; the ink check above shows that the odd bytes themselves can be
    // drawn.
    EXPECT_EQ(text.Measure(c.bytes, kLatinFontFamily, 32), text.Measure(c.sameAs, kLatinFontFamily, 32));
  }
}

TEST_F(TextRasterizerTest, EmptyTextIsOneEmptyLineAndAbsentFontsGiveNothing) {
  const auto empty = text.Render("", Style(kLatinFontFamily));
  // Empty text still yields an image, of zero width and therefore without pixel data. That is
  // distinct from the missing result that an unknown family or a size of 0 gives below.
  ASSERT_TRUE(empty);
  EXPECT_EQ(empty->width, 0);
  EXPECT_EQ(empty->height, text.Measure("a", kLatinFontFamily, 32).height);
  EXPECT_TRUE(empty->rgba.empty());

  EXPECT_FALSE(text.Render("Doorsnake", Style("Doorsnake Missing Sans")));
  EXPECT_FALSE(text.Render("Doorsnake", Style(kLatinFontFamily, 0)));
  EXPECT_EQ(text.Measure("Doorsnake", "Doorsnake Missing Sans", 32), TextExtent{});
  EXPECT_EQ(text.Measure("Doorsnake", kLatinFontFamily, -5), TextExtent{});
}

TEST(TextRasterizerLifetimeTest, RasterizersShareSdlTtfAndOutliveEachOther) {
  // Held by pointer so that it can be destroyed while the second rasterizer is still alive.
  auto first = std::make_unique<TextRasterizer>();
  TextRasterizer second;
  ASSERT_TRUE(first->Render("Doorsnake", Style(kLatinFontFamily)));
  first.reset();  // must not stop SDL2_ttf under the second one
  // This is the second rasterizer's first render, so it has to load its font after the first one
  // is gone.
  const auto image = second.Render("Doorsnake", Style(kLatinFontFamily));
  ASSERT_TRUE(image);
  EXPECT_GT(InkOf(*image).pixels, 60);
  // Many sizes, as best fit asks for, stay correct past the open-font limit.
  for (int size = 8; size < 60; ++size) {
    ASSERT_GT(second.Measure("Doorsnake", kLatinFontFamily, size).width, 0) << size;
  }
  // Size 32 was rendered before the loop and is measured again after 52 sizes, 8 to 59, have been
  // used; the result must not have changed.
  EXPECT_EQ((TextExtent{image->width, image->height}), second.Measure("Doorsnake", kLatinFontFamily, 32));
}

}  // namespace
