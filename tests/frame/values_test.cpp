// Values that persist and notify: preferences with listeners, plain observables, saved record
// lists, and the Base64 and UTF-8 handling under them.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/Observable.hpp"
#include "frame/ObservablePlayerPref.hpp"
#include "frame/SerializedLocalSaver.hpp"
#include "platform/core/Log.h"
#include "platform/core/Utf8.h"
#include "platform/prefs/InMemoryPrefs.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Object.h"
#include "platform/web/Base64.h"

using namespace plat;

namespace {

// A store that outlives the process: Restart() drops the table and loads it again from the rows.
class StoreFixture : public ::testing::Test {
 protected:
  // Each install makes a new preferences object over the same shared store, so whatever is read
  // afterwards has to come from its rows and not from memory of the old object.
  void SetUp() override { PlayerPrefs::Install(std::make_unique<InMemoryPrefs>(store)); }
  void Restart() { PlayerPrefs::Install(std::make_unique<InMemoryPrefs>(store)); }
  // The log of operations on the store. Tests clear it after their own setup writes, so that what
  // remains was caused by the code under test.
  std::vector<PrefsOp>& ops() { return store->log; }
  std::map<std::string, PrefEntry, std::less<>>& rows() { return store->rows; }

  std::shared_ptr<InMemoryPrefs::Store> store = std::make_shared<InMemoryPrefs::Store>();
  Engine engine;
};

// Records what a listener was called with.
template <class T>
struct Seen {
  std::vector<T> values;
  auto Listener() {
    // The listener keeps a pointer to this object, so a Seen must stay in place for as long as a
    // value can still be announced to it.
    return [this](T v) { values.push_back(std::move(v)); };
  }
};

// Covers the text a preference is stored as, which texts are accepted back, and what happens with
// a stored value that does not fit the type.
class ObservablePlayerPrefTest : public StoreFixture {
 protected:
  // The whole life of one preference: absent, subscribed, set (twice with the same value), and
  // read again after a restart, with the exact text in the store.
  template <class T>
  void CheckLifecycle(const std::string& key, T def, T value, const std::string& text) {
    SCOPED_TRACE(key);
    auto pref = std::make_unique<ObservablePlayerPref<T>>(key, def);
    EXPECT_EQ(pref->Get(), def);

    Seen<T> a, b;
    pref->Subscribe(Owner::Process(), ListenerKey("a"), a.Listener());
    EXPECT_EQ(a.values, std::vector<T>{def}) << "subscribing calls at once with the default";
    EXPECT_TRUE(ops().empty()) << "reading and subscribing write nothing";
    pref->Subscribe(Owner::Process(), ListenerKey("b"), b.Listener());

    pref->Set(value);
    pref->Set(value);
    EXPECT_EQ(a.values, (std::vector<T>{def, value, value})) << "one call per Set, also when unchanged";
    EXPECT_EQ(b.values, (std::vector<T>{def, value, value}));
    EXPECT_EQ(pref->Get(), value);
    ASSERT_EQ(ops().size(), 2u);
    // The entry is a string even for bool and int; no typed entry is written.
    EXPECT_EQ(ops().back(), PrefsOp::Write(PrefEntry::String(key, text)));

    // The old object and the old preferences are both gone before the second object reads, so the
    // value cannot come from a cached copy.
    pref.reset();
    Restart();
    ObservablePlayerPref<T> again(key, def);
    EXPECT_EQ(again.Get(), value) << "survives a restart";
    const auto all = PlayerPrefs::All();
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], PrefEntry::String(key, text)) << "what the dump lists";
  }
};

TEST_F(ObservablePlayerPrefTest, TheGamesPreferencesStoreTheirTextAndSurviveARestart) {
  CheckLifecycle<bool>("ageRatingSeen", false, true, "True");
  PlayerPrefs::DeleteAll();
  // Cleared after DeleteAll and not before, so that nothing the deletion may log is counted in the
  // next run.
  ops().clear();
  CheckLifecycle<std::string>("realNameAuthentication/userId", "", "u-42/\xE5\xBC\xA0", "u-42/\xE5\xBC\xA0");
  PlayerPrefs::DeleteAll();
  ops().clear();
  CheckLifecycle<int>("dailyReward_lastCompletionDay", 0, 17, "17");
  PlayerPrefs::DeleteAll();
  ops().clear();
  // Written as a subtraction because 2147483648 does not fit an int, and the minus sign would be
  // applied only after the literal is read.
  CheckLifecycle<int>("negative", 5, -2147483647 - 1, "-2147483648");
  PlayerPrefs::DeleteAll();
  ops().clear();
  // With a default of true, a stored False that was mistaken for an absent value would come back
  // as true.
  CheckLifecycle<bool>("falseAfterTrueDefault", true, false, "False");
}

TEST_F(ObservablePlayerPrefTest, AcceptedTextForms) {
  struct BoolCase {
    const char* text;
    bool value;
  };
  for (const BoolCase& c :
       {BoolCase{"True", true}, {"true", true}, {"TRUE", true}, {"False", false}, {"fAlSe", false}}) {
    PlayerPrefs::SetString("b", c.text);
    // The default is the opposite of the expected value, so falling back to it makes the check
    // fail. The int loop does the same with 99, which no case expects.
    EXPECT_EQ(ObservablePlayerPref<bool>("b", !c.value).Get(), c.value) << c.text;
  }
  struct IntCase {
    const char* text;
    int value;
  };
  for (const IntCase& c : {IntCase{"17", 17},
                           {"+17", 17},
                           {"-17", -17},
                           {"0", 0},
                           {"007", 7},
                           {"2147483647", 2147483647},
                           {"-2147483648", -2147483647 - 1}}) {
    PlayerPrefs::SetString("i", c.text);
    EXPECT_EQ(ObservablePlayerPref<int>("i", 99).Get(), c.value) << c.text;
  }
}

// Foreign content: the default is answered, one warning is written however often it is read, and
// neither this key nor any other is rewritten until the owner sets a value.
TEST_F(ObservablePlayerPrefTest, ForeignStoredValuesGiveTheDefaultWithOneWarningAndStayUntouched) {
  struct Case {
    const char* name;
    PrefEntry stored;
    bool isBool;
  };
  // The padded cases show that spaces are not trimmed, and 2147483648 is one more than the largest
  // int. A number stored as an int entry is refused too, even for an int preference, since only
  // text is read.
  const Case cases[] = {
      {"bool: other word", PrefEntry::String("k", "yes"), true},
      {"bool: digit", PrefEntry::String("k", "1"), true},
      {"bool: empty", PrefEntry::String("k", ""), true},
      {"bool: padded", PrefEntry::String("k", " True"), true},
      {"bool: stored as int", PrefEntry::Int("k", 1), true},
      {"int: trailing letters", PrefEntry::String("k", "12a"), false},
      {"int: empty", PrefEntry::String("k", ""), false},
      {"int: sign only", PrefEntry::String("k", "-"), false},
      {"int: double sign", PrefEntry::String("k", "+-5"), false},
      {"int: too big", PrefEntry::String("k", "2147483648"), false},
      {"int: decimal", PrefEntry::String("k", "1.5"), false},
      {"int: padded", PrefEntry::String("k", " 5"), false},
      {"int: stored as int", PrefEntry::Int("k", 5), false},
      {"int: stored as float", PrefEntry::Float("k", 5), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine fresh;  // warnings are once per run
    const PrefEntry other = PrefEntry::String("other", "kept");
    rows().clear();
    // Placed straight into the rows and then loaded by Restart, as if an earlier process had left
    // it there.
    rows()["k"] = c.stored;
    rows()["other"] = other;
    Restart();
    ops().clear();
    LogCapture log;
    if (c.isBool) {
      ObservablePlayerPref<bool> pref("k", true);
      Seen<bool> calls;
      // Subscribing already reads the value, so the warning may be written here. Get and Value
      // after it must not add another.
      pref.Subscribe(Owner::Process(), ListenerKey("l"), calls.Listener());
      EXPECT_TRUE(pref.Get());
      EXPECT_TRUE(pref.Value());
      EXPECT_EQ(calls.values, std::vector<bool>{true});
    } else {
      ObservablePlayerPref<int> pref("k", 3);
      // 3 appears in none of the stored int cases, so getting it shows that the default was used.
      EXPECT_EQ(pref.Get(), 3);
      EXPECT_EQ(pref.Get(), 3);
    }
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
    EXPECT_TRUE(ops().empty()) << "nothing is written";
    EXPECT_EQ(rows().at("k"), c.stored);
    EXPECT_EQ(rows().at("other"), other);
  }
}

TEST_F(ObservablePlayerPrefTest, SetReplacesForeignTextAndADifferentForeignTextIsReportedAgain) {
  PlayerPrefs::SetString("ageRatingSeen", "yes");
  ObservablePlayerPref<bool> pref("ageRatingSeen", false);
  LogCapture log;
  EXPECT_FALSE(pref.Get());
  EXPECT_FALSE(pref.Get());
  pref.Set(true);
  EXPECT_TRUE(pref.Get());
  // Written past the preference object. The next Get answers false although the last Set was true,
  // which shows that Get looks at the stored text again.
  PlayerPrefs::SetString("ageRatingSeen", "no");
  EXPECT_FALSE(pref.Get());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2u);
  EXPECT_TRUE(log.Contains("Preference \"ageRatingSeen\" does not hold a bool; the default is used"));
}

class Watcher : public Component {
 public:
  std::vector<int> seen;
  void OnValue(int v) { seen.push_back(v); }
};

// Listener bookkeeping is shared by both kinds: duplicates, unsubscribing one registration, owners
// that die, and listeners that change the value while it is being announced.
template <class Holder>
void CheckListeners(Holder& holder, std::function<void(int)> set, int current) {
  Engine& engine = Engine::Current();
  Watcher& w = engine.CreateObject("watcher")->AddComponent<Watcher>();
  holder.Subscribe(&w, &Watcher::OnValue);
  holder.Subscribe(&w, &Watcher::OnValue);
  EXPECT_EQ(w.seen, (std::vector<int>{current, current}));
  set(1);
  // Two registrations give two calls on subscribing and two for 1. After one is removed, 2 arrives
  // once, which makes five entries.
  EXPECT_EQ(w.seen, (std::vector<int>{current, current, 1, 1})) << "a duplicate registration is called twice";
  EXPECT_TRUE(holder.Unsubscribe(&w, &Watcher::OnValue));
  set(2);
  EXPECT_EQ(w.seen.back(), 2);
  EXPECT_EQ(w.seen.size(), 5u) << "Unsubscribe removes one registration";

  std::vector<int> chain;
  // The lambda refers to local variables, so this registration has to be removed before the
  // function returns, as the last line does.
  holder.Subscribe(Owner::Process(), ListenerKey("echo"), [&](int v) {
    chain.push_back(v);
    if (v == 3) set(4);  // a listener may set again
  });
  // Subscribing has just called the listener with 2; that entry is dropped so that the chain shows
  // only what follows.
  chain.clear();
  // No frame runs between this and the next change, so a dead owner has to be skipped from the
  // moment it is destroyed.
  Destroy(&w.object());
  set(3);
  // Setting 3 calls the listener, which sets 4 from inside the call. That calls it again with 4,
  // and the condition on 3 ends the chain there.
  EXPECT_EQ(chain, (std::vector<int>{3, 4}));
  EXPECT_EQ(w.seen.size(), 5u) << "a destroyed owner is not called";
  EXPECT_TRUE(holder.Unsubscribe(Owner::Process(), ListenerKey("echo")));
}

TEST_F(ObservablePlayerPrefTest, ListenerRegistrations) {
  ObservablePlayerPref<int> pref("dailyReward_lastCompletionDay", 0);
  // Stored after the object is constructed with default 0, yet subscribing must announce 9, so the
  // value is not fixed at construction.
  PlayerPrefs::SetString("dailyReward_lastCompletionDay", "9");
  CheckListeners(
      pref, [&](int v) { pref.Set(v); }, 9);
  EXPECT_EQ(pref.Get(), 4);
}

TEST_F(StoreFixture, ObservableNotifiesOnEveryAssignmentAndNotOnConstruction) {
  Observable<int> state(7);
  Seen<int> calls;
  // Assigned while nobody listens. The later subscriber gets a single call with the current value,
  // not one for this assignment as well.
  state.SetValue(7);
  state.Subscribe(Owner::Process(), ListenerKey("l"), calls.Listener());
  EXPECT_EQ(calls.values, std::vector<int>{7});
  state.SetValue(7);
  state.SetValue(8);
  EXPECT_EQ(calls.values, (std::vector<int>{7, 7, 8}));
  EXPECT_TRUE(ops().empty()) << "an observable is not stored";

  Observable<int> other(5);
  CheckListeners(
      other, [&](int v) { other.SetValue(v); }, 5);
  EXPECT_EQ(other.Value(), 4);
}

// --- Saved record lists ---------------------------------------------------------------------------

struct SaveRecord : ISerializeable {
  std::string text;
  SaveRecord() = default;
  explicit SaveRecord(std::string t) : text(std::move(t)) {}
  void FromSerialized(const std::string& str) override { text = str; }
  std::string ToSerialized() const override { return text; }
};

// Records have no equality operator, so lists are compared through their texts, in order.
std::vector<std::string> Texts(const std::vector<SaveRecord>& list) {
  std::vector<std::string> out;
  for (const auto& r : list) out.push_back(r.text);
  return out;
}

using Saver = SerializedLocalSaver<SaveRecord>;

TEST_F(StoreFixture, SavedRecordsRoundTripAcrossARestartInTheirStoredForm) {
  EXPECT_EQ(Saver::GetSaveID(), "serialized_save_SaveRecord");
  EXPECT_TRUE(Saver::Load().empty()) << "absent key";
  // The string with the sharp s is split in two because a hex escape takes every hex digit after
  // it, and the following letter e would be read as one.
  const std::vector<std::string> texts = {"hello", "", "a|b",
                                          "Gr\xC3\xBC\xC3\x9F"
                                          "e \xE5\xBC\xA0\xE4\xB8\x89",
                                          "x"};
  std::vector<SaveRecord> list;
  for (const auto& t : texts) list.emplace_back(t);
  Saver::Save(list);
  // The splitter is not in the Base64 alphabet, so a|b becomes YXxi and cannot be cut apart. The
  // empty record is the nothing between the two splitters after hello.
  EXPECT_EQ(PlayerPrefs::GetString("serialized_save_SaveRecord"), "aGVsbG8=||YXxi|R3LDvMOfZSDlvKDkuIk=|eA==");
  Restart();
  EXPECT_EQ(Texts(Saver::Load()), texts) << "the splitter inside a record and an empty record survive";

  Saver::Save({});
  EXPECT_FALSE(PlayerPrefs::HasKey("serialized_save_SaveRecord")) << "an empty list removes the key";
  EXPECT_TRUE(Saver::Load().empty());
  Saver::Save(list);
  Saver::DeleteAllSavedData();
  EXPECT_FALSE(PlayerPrefs::HasKey("serialized_save_SaveRecord"));
}

TEST_F(StoreFixture, DamagedPiecesAreSkippedWithTheErrorLineAndTheOthersLoad) {
  const std::string error = "Converting SaveRecord in to base64 string failed with message : ";
  struct Case {
    const char* stored;
    std::vector<std::string> loaded;
    std::size_t errors;
  };
  // Pieces are judged one by one, so a bad one costs only itself and one error line. Two splitters
  // around aGk= make three pieces, the outer two being empty records. The piece /w== is sound
  // Base64 for a single FF byte, so it loads with a replacement character and no error.
  const Case cases[] = {
      {"aGVsbG8=|***|d29ybGQ=", {"hello", "world"}, 1},
      {"aGVsbG8=|aGVsbG8|d29ybGQ=", {"hello", "world"}, 1},  // length not a multiple of 4
      {"aG=sbG8=|d29ybGQ=", {"world"}, 1},                   // padding inside
      {"aGVs bG8=|d29ybGQ=", {"world"}, 1},                  // white space
      {"aGVs-G8_|d29ybGQ=", {"world"}, 1},                   // URL-safe alphabet
      {"|aGk=|", {"", "hi", ""}, 0},                         // empty pieces are empty records
      {"/w==|wq8=", {"\xEF\xBF\xBD", "\xC2\xAF"}, 0},        // invalid UTF-8 becomes U+FFFD
      {"@@@@|!!!!", {}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetString("serialized_save_SaveRecord", c.stored);
    PlayerPrefs::SetString("neighbour", "n");
    ops().clear();
    LogCapture log;
    EXPECT_EQ(Texts(Saver::Load()), c.loaded);
    EXPECT_EQ(log.Count(LogLevel::Error), c.errors);
    // Searching backwards from position 0 can only match at the start, so this checks that the
    // line begins with the expected text. It covers all captured lines, not just errors.
    for (const auto& line : log.lines()) EXPECT_EQ(line.text.rfind(error, 0), 0u) << line.text;
    EXPECT_TRUE(ops().empty()) << "loading writes nothing";
  }
}

TEST_F(StoreFixture, ASaveKeyHoldingAnotherTypeLoadsNothingWithOneWarning) {
  PlayerPrefs::SetInt("serialized_save_SaveRecord", 3);
  ops().clear();
  LogCapture log;
  EXPECT_TRUE(Saver::Load().empty());
  // The second load is also empty but adds no warning, and the stored number stays as it was.
  EXPECT_TRUE(Saver::Load().empty());
  EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  EXPECT_TRUE(ops().empty());
  EXPECT_EQ(PlayerPrefs::GetInt("serialized_save_SaveRecord"), 3);
}

// --- Base64 and UTF-8 ------------------------------------------------------------------------------

TEST(Base64Test, EncodesAndDecodesTheStandardVectorsAndAnyBytes) {
  struct Case {
    std::string bytes;
    const char* text;
  };
  // One byte f is 01100110: its first six bits are 25, giving Z, and the remaining 10 is filled
  // with zeros to 32, giving g, with == making up four characters. The last case uses both symbols
  // of the alphabet that are not letters or digits. The string with a zero byte needs its length,
  // or it would end at the start.
  const Case cases[] = {
      {"", ""},
      {"f", "Zg=="},
      {"fo", "Zm8="},
      {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="},
      {"fooba", "Zm9vYmE="},
      {"foobar", "Zm9vYmFy"},
      {std::string("\0\xFF\xFE\x01", 4), "AP/+AQ=="},
      {"\xFB\xFF\xBF", "+/+/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Base64::Encode(c.bytes), c.text);
    const Base64::Decoded d = Base64::Decode(c.text);
    // Stops the test on a failed decode, because the next line reads through bytes.
    ASSERT_TRUE(d) << d.error;
    EXPECT_EQ(*d.bytes, c.bytes);
    EXPECT_TRUE(d.error.empty());
  }
}

TEST(Base64Test, RefusesDamagedTextWithAReason) {
  // Missing padding is refused and not filled in, padding may stand only at the very end, and line
  // breaks or spaces are not skipped. Z=== has only six bits, too few for a byte.
  for (const char* text : {"Zg", "Zg=", "Zm9vY", "Z===", "====", "=Zm9", "Zg==Zg==", "Zm9v\n", "Zm9v YmFy", "Zm-v",
                           "Zm_v", "Zm9\x80", "Zm9v\r\n"}) {
    SCOPED_TRACE(text);
    const Base64::Decoded d = Base64::Decode(text);
    EXPECT_FALSE(d);
    EXPECT_FALSE(d.error.empty());
  }
}

TEST(Utf8Test, InvalidSequencesBecomeOneReplacementEach) {
  const std::string fffd = "\xEF\xBF\xBD";
  struct Case {
    std::string in;
    std::string out;
  };
  // What counts is how far a sequence was valid. E2 82 is a proper beginning, so its two bytes
  // share one replacement. C0 can never begin a character, so it and the stray AF get one each. ED
  // may not be followed by A0, so all three bytes are replaced separately. Two inputs are split
  // because b and A would otherwise join the hex escape. A zero byte is kept.
  const Case cases[] = {
      {"plain", "plain"},
      {"\xC3\xA9\xE5\xBC\xA0\xF0\x9F\x98\x80", "\xC3\xA9\xE5\xBC\xA0\xF0\x9F\x98\x80"},
      {"a\xFF"
       "b",
       "a" + fffd + "b"},
      {"\xC0\xAF", fffd + fffd},                        // overlong "/"
      {"\xED\xA0\x80", fffd + fffd + fffd},             // a surrogate
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},  // past U+10FFFF
      {"\xE2\x82", fffd},                               // cut short at the end
      {"\xF0\x9F\x98"
       "A",
       fffd + "A"},  // cut short before a letter
      {std::string("\0x", 2), std::string("\0x", 2)},
  };
  for (const Case& c : cases) EXPECT_EQ(plat::Utf8::Sanitize(c.in), c.out) << testing::PrintToString(c.in);
}

}  // namespace
