// Text and number helpers, and the shuffles and picks of the utility generator.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <clocale>
#include <cstdint>
#include <limits>
#include <locale>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "frame/NumberConvert.hpp"
#include "frame/QuillfenExtensions.hpp"
#include "frame/StringUtils.hpp"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

using Quillfen::Utils::StringUtils;

namespace {

// Pins the group separator for one test and restores the device's afterwards.
class StringUtilsTest : public ::testing::Test {
 protected:
  void SetUp() override { StringUtils::OverrideGroupSeparator(","); }
  // Passing nullopt drops the override, including the other separators a test may have set along
  // the way, so no later test inherits them.
  void TearDown() override { StringUtils::OverrideGroupSeparator(std::nullopt); }
};

TEST_F(StringUtilsTest, TextTransforms) {
  struct Case {
    const char* what;
    // The helpers share one signature, so a single table can drive them and what names the helper
    // in a failure.
    std::string (*fn)(std::string_view);
    std::string in;
    std::string out;
  };
  // Literals are split after some hex escapes because a following e or a would be read as another
  // hex digit. In the server rows, leading characters go until the first letter and each run of
  // other characters becomes one underscore: "12_Best Score!!" loses "12_", then the space and
  // "!!" each turn into "_", giving "best_score_". The four bytes of the two umlaut-style letters
  // form one such run. Upper-casing works on whole UTF-8 characters and leaves a byte that is not
  // valid UTF-8 as it is.
  const Case cases[] = {
      {"numeric", StringUtils::MakeNumericSafe, "", ""},
      {"numeric", StringUtils::MakeNumericSafe, "Room_12.5b", "12.5"},
      {"numeric", StringUtils::MakeNumericSafe, "1,234.5", "1234.5"},
      {"numeric", StringUtils::MakeNumericSafe, "-3", "3"},
      {"numeric", StringUtils::MakeNumericSafe, "ABC", ""},
      {"numeric", StringUtils::MakeNumericSafe, "\xD9\xA3", ""},  // an Arabic-Indic digit is not 0-9
      {"alphanumeric", StringUtils::MakeAlphaNumeric, "Hello World_1!", "helloworld1"},
      {"alphanumeric", StringUtils::MakeAlphaNumeric,
       "Gr\xC3\xBC\xC3\x9F"
       "e",
       "gre"},
      {"game center", StringUtils::MakeGameCenterSafe, "Best_Score 2!", "best_score2"},
      {"server", StringUtils::GetServerValidatedString, "12_Best Score!!", "best_score_"},
      {"server", StringUtils::GetServerValidatedString, "__9abc", "abc"},
      {"server", StringUtils::GetServerValidatedString, "1a2", "a2"},
      {"server", StringUtils::GetServerValidatedString, "a--b  c", "a_b_c"},
      {"server", StringUtils::GetServerValidatedString,
       "Gr\xC3\xBC\xC3\x9F"
       "e Welt",
       "gr_e_welt"},
      {"server", StringUtils::GetServerValidatedString, "123", ""},
      {"file name", StringUtils::GetFileName, "rooms/forest/room_01", "room_01"},
      {"file name", StringUtils::GetFileName, "plain", "plain"},
      {"file name", StringUtils::GetFileName, "dir/", ""},
      {"dashes", StringUtils::ReplaceUnderscoreWithDashes, "a_b__c", "a-b--c"},
      {"upper first", StringUtils::UpppercaseFirst, "", ""},
      {"upper first", StringUtils::UpppercaseFirst, "hello world", "Hello world"},
      {"upper first", StringUtils::UpppercaseFirst, "\xC3\xA9lan", "\xC3\x89lan"},
      {"upper first", StringUtils::UpppercaseFirst, "\xC3\xBF", "\xC5\xB8"},
      {"upper first", StringUtils::UpppercaseFirst, "1abc", "1abc"},
      {"upper first", StringUtils::UpppercaseFirst,
       "\xFF"
       "abc",
       "\xFF"
       "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.fn(c.in), c.out) << c.what << ": " << c.in;
}

TEST_F(StringUtilsTest, ServerIdFormat) {
  struct Case {
    std::string id;
    bool valid;
  };
  // An id starts with a lower-case ASCII letter, goes on with such letters, digits or underscores,
  // and has at most 64 characters. The row ending in a newline matters because some regex end
  // anchors would let it through.
  const Case cases[] = {
      {"", false},
      {"a", true},
      {"abc_123", true},
      {"a_", true},
      {"1abc", false},
      {"_abc", false},
      {"Abc", false},
      {"ab-c", false},
      {"ab c", false},
      {"abc\n", false},
      {"\xC3\xA9t\xC3\xA9", false},
      {std::string(64, 'a'), true},
      {std::string(65, 'a'), false},
  };
  // PrintToString makes the newline and the non-ASCII bytes readable in a failure message.
  for (const Case& c : cases)
    EXPECT_EQ(StringUtils::IsValidServerIdFormat(c.id), c.valid) << testing::PrintToString(c.id);
}

TEST_F(StringUtilsTest, CoinsAndWholeNumbersAreRoundedAndGrouped) {
  struct Coins {
    float value;
    const char* text;
  };
  // Halves round away from zero, so 2.5 gives 3 and -2.5 gives -3, where rounding to even would
  // give 2. Rounding comes before grouping: 999.5 becomes 1000 and only then gets its separator.
  // -0.4 rounds to zero and must not keep its minus sign.
  const Coins coins[] = {
      {0, "0"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {12345.4f, "12,345"},
      {12345.5f, "12,346"},
      {0.5f, "1"},
      {1.5f, "2"},
      {2.5f, "3"},
      {-2.5f, "-3"},
      {-0.4f, "0"},
      {999.5f, "1,000"},
      {1234567, "1,234,567"},
      {-1234567, "-1,234,567"},
      {1e9f, "1,000,000,000"},
  };
  for (const Coins& c : coins) EXPECT_EQ(StringUtils::FormatAsCoins(c.value), c.text) << c.value;

  struct Ints {
    int value;
    const char* text;
  };
  // INT_MIN has no positive counterpart in an int, so code that negates first and then groups
  // would overflow on it. -999 checks that the sign does not count as a digit and bring in a
  // separator.
  for (const Ints& c : {Ints{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {-1000, "-1,000"},
                        {-999, "-999"},
                        {INT_MAX, "2,147,483,647"},
                        {INT_MIN, "-2,147,483,648"}})
    EXPECT_EQ(StringUtils::FormatInt(c.value), c.text) << c.value;

  StringUtils::OverrideGroupSeparator(".");
  EXPECT_EQ(StringUtils::FormatAsCoins(12345.4f), "12.345");
  // This separator is three bytes long and has to be inserted whole and in the right order, which
  // fails if the text is built byte by byte from the back.
  StringUtils::OverrideGroupSeparator("\xE2\x80\xAF");  // narrow no-break space
  EXPECT_EQ(StringUtils::FormatInt(1234567),
            "1\xE2\x80\xAF"
            "234\xE2\x80\xAF"
            "567");
}

TEST_F(StringUtilsTest, TimeSpansOrdinalsSearchesCutsAndDigits) {
  struct Time {
    float seconds;
    const char* text;
  };
  // The time is rounded to whole milliseconds before it is split, so 59.9996 becomes 60000 ms and
  // reads 1m 0s 0ms, not 0m 59s 1000ms. Minutes wrap at 60 and hours are not shown: 3661.25 s is 1
  // h 1 m 1.25 s and gives "1m 1s 250ms". Negative times carry the sign on each part that is not
  // zero, and NaN counts as zero.
  for (const Time& c : {Time{0, "0m 0s 0ms"},
                        {61.5f, "1m 1s 500ms"},
                        {3661.25f, "1m 1s 250ms"},
                        {0.0016f, "0m 0s 2ms"},
                        {59.9996f, "1m 0s 0ms"},
                        {-1.5f, "0m -1s -500ms"},
                        {std::numeric_limits<float>::quiet_NaN(), "0m 0s 0ms"}})
    EXPECT_EQ(StringUtils::FormatTimeAsString(c.seconds), c.text) << c.seconds;

  struct Ordinal {
    int num;
    const char* suffix;
  };
  // 11, 12 and 13 take "th" in spite of their last digit, and so do 111 and 112, so the last two
  // digits decide first. Zero and negative numbers give "0" in place of a suffix.
  for (const Ordinal& c : {Ordinal{-3, "0"},
                           {0, "0"},
                           {1, "st"},
                           {2, "nd"},
                           {3, "rd"},
                           {4, "th"},
                           {11, "th"},
                           {12, "th"},
                           {13, "th"},
                           {21, "st"},
                           {22, "nd"},
                           {23, "rd"},
                           {101, "st"},
                           {111, "th"},
                           {112, "th"},
                           {1000, "th"}})
    EXPECT_EQ(StringUtils::GetOrdinal(c.num), c.suffix) << c.num;

  struct Search {
    const char* haystack;
    const char* pattern;
    bool found;
  };
  // The pattern is a comma-separated list, and one matching piece is enough. An empty piece
  // matches any text, which is why "x,,y" is found in "abc" and an empty pattern in "Hello".
  for (const Search& c : {Search{"Hello World", "foo,WORLD", true},
                          {"Hello", "foo,bar", false},
                          {"", "a", false},
                          {"abc", "x,,y", true},
                          {"Hello", "", true},
                          {"ab", "AB", true}})
    EXPECT_EQ(StringUtils::DoesStringContainOneOfManyIgnoreCase(c.haystack, c.pattern), c.found)
        << c.haystack << " / " << c.pattern;

  struct Cut {
    const char* text;
    int maxL;
    const char* end;
    const char* out;
  };
  // The length counts characters, not bytes: cutting at 3 keeps the two-byte third letter whole.
  // The ending is added only when something was cut and does not count towards the limit, so
  // "Hello World" cut at 5 comes out 8 long. Zero and negative limits leave just the ending.
  for (const Cut& c : {Cut{"Hello World", 5, "...", "Hello..."},
                       {"Hello", 5, "...", "Hello"},
                       {"Gr\xC3\xBC\xC3\x9F"
                        "e",
                        3, "\xE2\x80\xA6", "Gr\xC3\xBC\xE2\x80\xA6"},
                       {"\xE5\xBC\xA0\xE4\xB8\x89\xE6\x9D\x8E", 2, "", "\xE5\xBC\xA0\xE4\xB8\x89"},
                       {"abc", 0, ".", "."},
                       {"abc", -1, ".", "."}})
    EXPECT_EQ(StringUtils::Shorten(c.text, c.maxL, c.end), c.out) << c.text << " " << c.maxL;

  struct Digits {
    const char* text;
    int value;
  };
  // The digits are joined across whatever lies between them and a minus sign is ignored, so
  // "1a2b3" gives 123 and "-45" gives 45. A number too large for an int gives 0, not INT_MAX.
  for (const Digits& c : {Digits{"abc123", 123},
                          {"-45", 45},
                          {"1a2b3", 123},
                          {"00042", 42},
                          {"", 0},
                          {"none", 0},
                          {"2147483647", INT_MAX},
                          {"99999999999", 0}})
    EXPECT_EQ(StringUtils::GetIntFromString(c.text), c.value) << c.text;
}

// The decimal point is always ".", whatever the process or C locale says.
TEST(NumberConvertTest, SafeParseFloatIsInvariantAndNeverFails) {
  struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the facet and deletes it with its last copy. The call returns
  // the previous global locale, which is kept for restoring.
  const std::locale saved = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
  // Copied into a string because the returned pointer may be overwritten by the next setlocale
  // call.
  const std::string savedC = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");  // where installed

  struct Case {
    const char* text;
    float value;
  };
  // Only digits and points are kept before parsing, so "1,5" and "1e5" both become 15 and "-2.5"
  // loses its sign. What is left must be one number that fits a float: "1.2.3" and the 49-digit
  // value, which is beyond the float range, both give 0.
  for (const Case& c : {Case{"", 0},
                        {"1.5", 1.5f},
                        {"1,5", 15},
                        {"room_3.25x", 3.25f},
                        {".5", 0.5f},
                        {"5.", 5},
                        {"-2.5", 2.5f},
                        {"1e5", 15},
                        {"abc", 0},
                        {".", 0},
                        {"1.2.3", 0},
                        {"1000000000000000000000000000000000000000000000000", 0}})
    EXPECT_EQ(NumberConvert::SafeParseFloat(c.text), c.value) << c.text;

  // The checks above do not end the test when they fail, so both locales are put back in any case
  // and later tests see the usual ones.
  std::setlocale(LC_ALL, savedC.c_str());
  std::locale::global(saved);

  // 16777217 is 2^24 + 1, the first whole number a float cannot hold, and it rounds to the even
  // neighbour 16777216. INT64_MAX rounds up to 2^63 in the same way.
  EXPECT_EQ(NumberConvert::longToFloat(16777217), 16777216.0f);
  EXPECT_EQ(NumberConvert::longToFloat(-5), -5.0f);
  EXPECT_EQ(NumberConvert::longToFloat(INT64_MAX), 9223372036854775807.0f);
}

// --- Shuffles and picks ------------------------------------------------------------------------

// The documented Fisher-Yates from the back on the same generator: runs replay from their seed
// only while the draw order stays exactly this.
std::vector<int> ReferenceShuffle(std::vector<int> list, int seed) {
  plat::Prng r(seed);
  // Stops at one element, so ten elements take nine draws, and empty or single lists take none.
  for (std::size_t n = list.size(); n > 1;) {
    // The upper bound has to be exclusive, because k == n would index past the end. It is drawn
    // before n goes down, so an element may also stay in its place.
    const auto k = static_cast<std::size_t>(r.Range(0, static_cast<int>(n)));
    --n;
    std::swap(list[k], list[n]);
  }
  return list;
}

std::vector<int> Iota(int n) {
  std::vector<int> v(static_cast<std::size_t>(n));
  std::iota(v.begin(), v.end(), 0);
  return v;
}

TEST(QuillfenExtensionsTest, ShuffleIsAReproducibleFisherYatesInPlace) {
  std::vector<std::vector<int>> seen;
  for (int seed : {1, 2, 1234, -7}) {
    SCOPED_TRACE(seed);
    // The generator is shared by all callers, so each shuffle is seeded right before it to make
    // its draws comparable.
    QuillfenExtensions::rng().Seed(seed);
    std::vector<int> list = Iota(10);
    std::vector<int>& same = QuillfenExtensions::Shuffle(list);
    // The shuffle returns the list it was given, not a copy, so calls can be chained.
    EXPECT_EQ(&same, &list);
    EXPECT_EQ(list, ReferenceShuffle(Iota(10), seed));
    EXPECT_TRUE(std::is_permutation(list.begin(), list.end(), Iota(10).begin()));
    // The first shuffle has moved the generator on, so without seeding again the second would go
    // on from there and give another order.
    QuillfenExtensions::rng().Seed(seed);
    std::vector<int> again = Iota(10);
    EXPECT_EQ(QuillfenExtensions::Shuffle(again), list) << "same seed, same order";
    seen.push_back(list);
  }
  EXPECT_NE(seen[0], seen[1]);
  std::vector<int> empty, one{7};
  EXPECT_TRUE(QuillfenExtensions::Shuffle(empty).empty());
  EXPECT_EQ(QuillfenExtensions::Shuffle(one), std::vector<int>{7});
}

TEST(QuillfenExtensionsTest, PicksShuffleTheCallersListAndTakeFromItsFront) {
  // A seed whose first draw over two elements swaps them.
  int seed = 0;
  while (ReferenceShuffle({0, 1}, seed) != std::vector<int>{1, 0}) ++seed;
  // The search above used generators of its own, so the shared one still has to be given the seed
  // that was found.
  QuillfenExtensions::rng().Seed(seed);
  std::vector<int> two{0, 1};
  EXPECT_EQ(QuillfenExtensions::PickRandom(two, 3), (std::vector<int>{1, 0})) << "fewer when the list is shorter";
  EXPECT_EQ(two, (std::vector<int>{1, 0})) << "the caller's list was reordered";

  QuillfenExtensions::rng().Seed(99);
  std::vector<int> ten = Iota(10);
  const std::vector<int> three = QuillfenExtensions::PickRandom(ten, 3);
  // The picks are the first three of the list after shuffling, which is why they are compared with
  // ten as it stands now.
  EXPECT_EQ(three, std::vector<int>(ten.begin(), ten.begin() + 3));
  // The whole list is shuffled even though only three are wanted. Stopping after three steps would
  // use fewer draws and change the results that follow for the same seed.
  EXPECT_EQ(ten, ReferenceShuffle(Iota(10), 99));
  EXPECT_TRUE(QuillfenExtensions::PickRandom(ten, 0).empty());
  EXPECT_TRUE(QuillfenExtensions::PickRandom(ten, -1).empty());

  QuillfenExtensions::rng().Seed(5);
  std::vector<int> list = Iota(6);
  // Without a count the pick is an optional, so an empty list can be told apart from a picked
  // value.
  const std::optional<int> one = QuillfenExtensions::PickRandom(list);
  ASSERT_TRUE(one);
  EXPECT_EQ(*one, ReferenceShuffle(Iota(6), 5).front());
  EXPECT_EQ(list, ReferenceShuffle(Iota(6), 5));
}

TEST(QuillfenExtensionsTest, PickingFromAnEmptyListGivesNothingAndAnError) {
  QuillfenExtensions::rng().Seed(3);
  std::vector<std::string> empty;
  plat::LogCapture log;
  EXPECT_EQ(QuillfenExtensions::PickRandom(empty), std::nullopt);
  EXPECT_EQ(log.Count(plat::LogLevel::Error), 1u);
  // With a count, an empty result is an ordinary answer, so the error count stays at one.
  EXPECT_TRUE(QuillfenExtensions::PickRandom(empty, 2).empty());
  EXPECT_EQ(log.Count(plat::LogLevel::Error), 1u) << "a sequence may be empty";
  // A new generator with the same seed stands where the shared one stood before the picks. If
  // their next numbers agree, the picks took no draw.
  plat::Prng reference(3);
  EXPECT_EQ(QuillfenExtensions::rng().Range(0, 1000), reference.Range(0, 1000)) << "nothing was drawn";
}

TEST(QuillfenExtensionsTest, FadeColorReplacesOnlyTheAlpha) {
  EXPECT_EQ(QuillfenExtensions::FadeColor({0.1f, 0.2f, 0.3f, 1}, 0.25f), plat::Color(0.1f, 0.2f, 0.3f, 0.25f));
}

}  // namespace
