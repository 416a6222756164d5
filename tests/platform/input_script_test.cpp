/*
 * Checks the path from script text to per-frame input and back. A script is parsed into events,
 * ScriptedInput turns them into one InputSnapshot per polled frame, and InputRecorder writes such
 * snapshots out as script text again. Most expectations compare short strings: Describe renders a
 * snapshot and Lines renders a script, so a whole run reads as a list. Frames are polled in rising
 * order, because held keys, touches and postponed releases carry over from one poll to the next.
 * InputTracker is also driven directly, for focus loss and lost events that a script cannot
 * express.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend/headless/InputScript.h"
#include "platform/backend/headless/InputScriptInput.h"
#include "platform/backend/headless/InputScriptRecorder.h"
#include "platform/core/Log.h"
#include "platform/input/InputTracker.h"

namespace plat {
namespace {

// Default stream formatting drops trailing zeros and keeps six significant digits, so 10.0f reads
// as 10 and 1.5f as 1.5. Expected strings have to be written that way.
std::string Num(float v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

std::string At(Vec2 p) { return "@" + Num(p.x) + "," + Num(p.y); }

// One frame as a short line, so a case reads as a list of frames: keys, pointer, touches, quit.
std::string Describe(const InputSnapshot& s, bool withMouse = true) {
  // The parts are added in a fixed order, which the expected strings must follow: keys down, up
  // and held, then pointer, mouse, touches and quit.
  std::vector<std::string> parts;
  auto keys = [&](const char* label, const auto& flags) {
    std::string names;
    // Index 0 is skipped. Names come out in the order of the Key values, not in script order,
    // which is why a script that presses SPACE and then UP is expected as UP,SPACE.
    for (std::size_t i = 1; i < flags.size(); ++i)
      if (flags[i]) names += (names.empty() ? "" : ",") + std::string(KeyName(static_cast<Key>(i)));
    if (!names.empty()) parts.push_back(label + names);
  };
  keys("down:", s.keyDown);
  keys("up:", s.keyUp);
  keys("held:", s.keyHeld);
  // A press and a release in one snapshot must be tested first, or a click would be shown as a
  // plain down and its release would go unseen.
  if (s.primaryDown && s.primaryUp)
    parts.push_back("ptr:click" + At(s.primaryPosition));
  else if (s.primaryDown)
    parts.push_back("ptr:down" + At(s.primaryPosition));
  else if (s.primaryUp)
    parts.push_back("ptr:up" + At(s.primaryPosition));
  else if (s.primaryHeld)
    parts.push_back("ptr:held" + At(s.primaryPosition));
  // Checks the held flag against the edges: a press without a release must also be held, and a
  // frame with a release must not be. A breach adds a word that no expected line contains, so
  // every comparison through Describe guards this rule too.
  if ((s.primaryDown && !s.primaryUp && !s.primaryHeld) || (s.primaryUp && s.primaryHeld))
    parts.push_back("ptr:HELD-WRONG");
  if (withMouse && s.mousePresent) parts.push_back("mouse" + At(s.mousePosition));
  for (const Touch& t : s.touches) {
    // Indexed by the numeric value of the phase, so the order here must match the enum.
    static const char* kPhases[] = {"Began", "Moved", "Stationary", "Ended"};
    std::string d = "t" + std::to_string(t.fingerId) + ":" + kPhases[static_cast<int>(t.phase)];
    if (t.cancelled) d += "!cancelled";
    d += At(t.position);
    // The movement is printed only when it is not zero, so a touch line without (d...) also states
    // that the finger did not move in that frame.
    if (t.deltaPosition != Vec2{}) d += "(d" + Num(t.deltaPosition.x) + "," + Num(t.deltaPosition.y) + ")";
    parts.push_back(d);
  }
  if (s.quitRequested) parts.push_back("quit");
  std::string line;
  for (auto& p : parts) line += (line.empty() ? "" : " ") + p;
  return line;
}

// A parse error is recorded as a failure but does not stop the test, since the fatal ASSERT macros
// cannot be used in a function that returns a value. The caller then goes on with an empty script.
InputScript MustParse(std::string_view text) {
  InputScriptResult r = InputScript::Parse(text);
  EXPECT_TRUE(r) << r.error;
  return r ? *r.script : InputScript{};
}

// Polls frames 0 to frames - 1 without a gap and hands each poll the snapshot before it, starting
// from a blank one. The result is indexed by frame number.
std::vector<InputSnapshot> Replay(const InputScript& script, std::uint64_t frames) {
  ScriptedInput input(script);
  std::vector<InputSnapshot> out(frames);
  InputSnapshot previous;
  for (std::uint64_t f = 0; f < frames; ++f) {
    input.Poll(f, previous, out[f]);
    previous = out[f];
  }
  return out;
}

// Compares scripts by meaning rather than by text: comments, spacing and number style are gone
// once the events are formatted again.
std::vector<std::string> Lines(const InputScript& script) {
  std::vector<std::string> lines;
  for (const ScriptEvent& e : script.events()) lines.push_back(FormatScriptEvent(e));
  return lines;
}

// --- Parsing --------------------------------------------------------------------------------

TEST(InputScriptParse, ValidLinesInCanonicalForm) {
  // Each text holds one event. The canonical form has single spaces, key names in capitals and
  // plain numbers, so 1e3 comes back as 1000. The longest frame number is the largest 64-bit
  // unsigned value, which must survive without rounding. For click, exactly two numbers make a
  // point; other words are a name, whose inner spaces belong to it.
  struct Case {
    const char* text;
    const char* canonical;
  } cases[] = {
      {"7 key LEFT", "7 key LEFT"},
      {"  7\t key   left   # the snake turns", "7 key LEFT"},
      {"0 key a", "0 key A"},
      {"3 key F11", "3 key F11"},
      {"3 key 5", "3 key 5"},
      {"3 down 1.5 -2", "3 down 1.5 -2"},
      {"3 move 100 200\r", "3 move 100 200"},
      {"18446744073709551615 quit", "18446744073709551615 quit"},
      {"4 touch began 12 0.25 1e3", "4 touch began 12 0.25 1000"},
      {"12 click Shop Button  ", "12 click Shop Button"},
      {"12 click Play#comment", "12 click Play"},
      {"12 click 100  200.5", "12 click 100 200.5"},
      {"12 click 5 Go", "12 click 5 Go"},  // not two numbers: a name
      {"12 click 1 2 3", "12 click 1 2 3"},
      {"5 quit", "5 quit"},
  };
  for (const Case& c : cases) {
    InputScriptResult r = InputScript::Parse(c.text);
    // Both checks are fatal because the line after them reads the script and its first event.
    ASSERT_TRUE(r) << c.text << ": " << r.error;
    ASSERT_EQ(r.script->events().size(), 1u) << c.text;
    EXPECT_EQ(FormatScriptEvent(r.script->events()[0]), c.canonical) << c.text;
  }
}

TEST(InputScriptParse, WholeScriptSkipsCommentsAndBlankLines) {
  // The rules for pairs apply across the whole script, not per frame: touch 0 may begin again in
  // frame 3 after ending in frame 2, and the pointer may go up and down again within frame 4. The
  // \r\n ending must not become part of the last argument.
  const InputScript s = MustParse(
      "# a level run\n"
      "\n"
      "1 touch began 0 10 10\n"
      "   # mid-line comment\n"
      "1 touch moved 0 11 10\r\n"
      "2 touch ended 0 11 10\n"
      "3 touch began 0 5 5\n"  // an id may come back once its touch ended
      "3 down 1 1\n"
      "4 up 1 1\n"
      "4 down 2 2\n"
      "9 quit");
  EXPECT_EQ(Lines(s),
            (std::vector<std::string>{"1 touch began 0 10 10", "1 touch moved 0 11 10", "2 touch ended 0 11 10",
                                      "3 touch began 0 5 5", "3 down 1 1", "4 up 1 1", "4 down 2 2", "9 quit"}));
  EXPECT_EQ(s.LastFrame(), 9u);
  EXPECT_TRUE(MustParse("").events().empty());
  // A script without events reports 0 as its last frame, the same as one whose only event is in
  // frame 0.
  EXPECT_EQ(MustParse("# nothing\n\n").LastFrame(), 0u);
}

TEST(InputScriptParse, ErrorsNameTheLineAndTheFault) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"x key A", "input script 1: 'x' is not a frame number"},
      {"-1 key A", "input script 1: '-1' is not a frame number"},
      {"1.5 key A", "input script 1: '1.5' is not a frame number"},
      {"5", "input script 1: missing verb after the frame number"},
      {"5 # just a comment", "input script 1: missing verb after the frame number"},
      {"\n# intro\n3 jump 1", "input script 3: unknown verb 'jump'"},
      {"1 KEY A", "input script 1: unknown verb 'KEY'"},
      {"1 key", "input script 1: key expects NAME, got 0 arguments"},
      {"1 key A B", "input script 1: key expects NAME, got 2 arguments"},
      {"1 key F13", "input script 1: unknown key 'F13'"},
      {"1 down 5", "input script 1: down expects X Y, got 1 argument"},
      {"1 move 1 2 3", "input script 1: move expects X Y, got 3 arguments"},
      {"1 move a 5", "input script 1: 'a' is not a number"},
      {"1 move 5 inf", "input script 1: 'inf' is not a number"},
      {"1 move 5 nan", "input script 1: 'nan' is not a number"},
      {"1 move 5 12px", "input script 1: '12px' is not a number"},
      {"1 touch tap 0 1 1", "input script 1: unknown touch phase 'tap'; use began, moved, ended or cancelled"},
      {"1 touch began -1 1 1", "input script 1: '-1' is not a touch id (a whole number >= 0)"},
      {"1 touch began one 1 1", "input script 1: 'one' is not a touch id (a whole number >= 0)"},
      {"1 touch began 0 1", "input script 1: touch expects began|moved|ended|cancelled ID X Y, got 3 arguments"},
      {"1 touch began 0 1 1\n2 touch began 0 2 2", "input script 2: touch 0 began while it is already down"},
      {"1 touch moved 4 1 1", "input script 1: touch 4 moved but it is not down"},
      {"1 touch ended 4 1 1", "input script 1: touch 4 ended but it is not down"},
      {"1 touch began 4 1 1\n2 touch ended 4 1 1\n3 touch cancelled 4 1 1",
       "input script 3: touch 4 cancelled but it is not down"},
      {"1 down 0 0\n2 down 1 1", "input script 2: down while the pointer is already down"},
      {"1 up 0 0", "input script 1: up while the pointer is not down"},
      {"1 click", "input script 1: click expects NAME or X Y"},
      {"1 click    # a comment is no name", "input script 1: click expects NAME or X Y"},
      {"1 down 0 0\n2 click Play", "input script 2: click while the pointer is down"},
      {"1 down 0 0\n1 click 5 5", "input script 2: click while the pointer is down"},
      {"1 touch began 2 0 0\n3 click Play", "input script 2: click while touch 2 is down"},
      {"1 quit now", "input script 1: quit takes no arguments, got 1 argument"},
      {"5 key A\n3 key B", "input script 2: frame 3 comes after frame 5; frames must not go backwards"},
  };
  for (const Case& c : cases) {
    InputScriptResult r = InputScript::Parse(c.text);
    EXPECT_FALSE(r) << c.text;
    EXPECT_EQ(r.error, c.error) << c.text;
  }
}

TEST(InputScriptParse, LoadsFilesAndReportsUnreadableOnes) {
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "doorsnake_input_script_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "run.txt").string();
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Load opens the file.
  std::ofstream(file) << "2 key RIGHT\n4 quit\n";

  InputScriptResult ok = InputScript::Load(file);
  ASSERT_TRUE(ok) << ok.error;
  EXPECT_EQ(Lines(*ok.script), (std::vector<std::string>{"2 key RIGHT", "4 quit"}));

  const std::string missing = (dir / "missing.txt").string();
  EXPECT_EQ(InputScript::Load(missing).error, "input script '" + missing + "': cannot be read");
  // A folder has to give the same message as a missing file rather than load as an empty script.
  EXPECT_EQ(InputScript::Load(dir.string()).error, "input script '" + dir.string() + "': cannot be read");
  std::filesystem::remove_all(dir);
}

// --- Scripted snapshots ---------------------------------------------------------------------

TEST(ScriptedInput, SnapshotsFrameByFrame) {
  // The length of frames also sets how many frames are replayed, so a closing empty entry checks
  // that nothing lingers. In the "same key" case frame 2 holds both the release of the first tap
  // and the second press, hence down, up and held together. In the finger id case touch 9 gets id
  // 2, since 0 still reports its Ended in frame 3; touch 11 gets the freed 0 in frame 4.
  struct Case {
    const char* name;
    const char* script;
    std::vector<std::string> frames;  // expected Describe() of frames 0, 1, 2, ...
  } cases[] = {
      {"key tap is down in its frame and up in the next", "2 key LEFT", {"", "", "down:LEFT held:LEFT", "up:LEFT", ""}},
      {"the same key in two frames in a row",
       "1 key A\n2 key A",
       {"", "down:A held:A", "down:A up:A held:A", "up:A", ""}},
      {"two keys in one frame", "1 key SPACE\n1 key UP", {"", "down:UP,SPACE held:UP,SPACE", "up:UP,SPACE"}},
      {"pointer down and up in one frame is not lost",
       "1 down 10 20\n1 up 30 40",
       {"", "ptr:down@10,20 mouse@30,40", "ptr:up@30,40 mouse@30,40", "mouse@30,40"}},
      {"pointer drag",
       "1 down 10 10\n2 move 15 10\n2 move 20 10\n4 up 20 12",
       {"", "ptr:down@10,10 mouse@10,10", "ptr:held@20,10 mouse@20,10", "ptr:held@20,10 mouse@20,10",
        "ptr:up@20,12 mouse@20,12"}},
      {"touch began and ended in one frame, first touch as primary",
       "1 touch began 3 100 200\n1 touch ended 3 110 200",
       {"", "ptr:down@100,200 t0:Began@100,200", "ptr:up@110,200 t0:Ended@110,200(d10,0)", ""}},
      {"cancelled touch ends with the flag",
       "1 touch began 0 5 5\n3 touch cancelled 0 6 5",
       {"", "ptr:down@5,5 t0:Began@5,5", "ptr:held@5,5 t0:Stationary@5,5", "ptr:up@6,5 t0:Ended!cancelled@6,5(d1,0)",
        ""}},
      {"motion in the began frame shows next frame, so the start point stays",
       "1 touch began 0 0 0\n1 touch moved 0 10 0\n1 touch moved 0 20 0\n3 touch ended 0 20 0",
       {"", "ptr:down@0,0 t0:Began@0,0", "ptr:held@20,0 t0:Moved@20,0(d20,0)", "ptr:up@20,0 t0:Ended@20,0"}},
      {"finger ids are the smallest free, freed after the Ended frame, listed in begin order",
       "1 touch began 5 1 1\n1 touch began 7 2 2\n3 touch ended 5 1 1\n3 touch began 9 3 3\n4 touch began 11 4 4",
       {"", "ptr:down@1,1 t0:Began@1,1 t1:Began@2,2", "ptr:held@1,1 t0:Stationary@1,1 t1:Stationary@2,2",
        "ptr:up@1,1 t0:Ended@1,1 t1:Stationary@2,2 t2:Began@3,3",
        // the new first finger holds the pointer once the old one's release has been reported
        "ptr:down@3,3 t1:Stationary@2,2 t2:Stationary@3,3 t0:Began@4,4"}},
      {"only the first finger drives the pointer; lifting it is no new press for the other",
       "1 touch began 0 10 10\n2 touch began 1 50 50\n3 touch moved 1 60 60\n4 touch ended 0 10 10\n"
       "5 touch moved 1 70 70",
       {"", "ptr:down@10,10 t0:Began@10,10", "ptr:held@10,10 t0:Stationary@10,10 t1:Began@50,50",
        "ptr:held@10,10 t0:Stationary@10,10 t1:Moved@60,60(d10,10)", "ptr:up@10,10 t0:Ended@10,10 t1:Stationary@60,60",
        "t1:Moved@70,70(d10,10)"}},
      {"a held mouse button keeps touches off the pointer",
       "1 down 5 5\n2 touch began 0 50 50\n3 up 5 5\n4 touch ended 0 50 50",
       {"", "ptr:down@5,5 mouse@5,5", "ptr:held@5,5 mouse@5,5 t0:Began@50,50",
        "ptr:up@5,5 mouse@5,5 t0:Stationary@50,50", "mouse@5,5 t0:Ended@50,50", "mouse@5,5"}},
      {"a click is a press and release in its frame",
       "1 click 30 40",
       {"", "ptr:click@30,40 mouse@30,40", "mouse@30,40"}},
      {"a click right after a release waits for the next frame",
       "1 down 1 1\n2 up 1 1\n2 click 5 5",
       {"", "ptr:down@1,1 mouse@1,1", "ptr:up@1,1 mouse@5,5", "ptr:click@5,5 mouse@5,5", "mouse@5,5"}},
      {"quit only in its frame", "2 quit", {"", "", "quit", ""}},
  };
  for (const Case& c : cases) {
    const std::vector<InputSnapshot> frames = Replay(MustParse(c.script), c.frames.size());
    for (std::size_t f = 0; f < c.frames.size(); ++f)
      EXPECT_EQ(Describe(frames[f]), c.frames[f]) << c.name << ", frame " << f;
  }
}

// The first poll is for frame 5, so it takes in the events of frames 0 and 1 together. The key
// still gets its press in frame 5 and its release in frame 6, as if it had been tapped in frame 5.
TEST(ScriptedInput, EventsBeforeTheFirstPolledFrameAreNotLost) {
  ScriptedInput input(MustParse("0 key A\n1 touch began 0 1 1\n7 key B"));
  InputSnapshot s;
  input.Poll(5, {}, s);
  EXPECT_EQ(Describe(s), "down:A held:A ptr:down@1,1 t0:Began@1,1");
  // The previous snapshot passed here is blank, yet the touch stays down: what is held is
  // remembered by the input itself, not read from that argument.
  input.Poll(6, {}, s);
  EXPECT_EQ(Describe(s), "up:A ptr:held@1,1 t0:Stationary@1,1");
  input.Poll(7, {}, s);
  EXPECT_EQ(Describe(s), "down:B held:B ptr:held@1,1 t0:Stationary@1,1");
}

TEST(ScriptedInput, ClickByNamePressesWhereTheResolverFindsTheElement) {
  ScriptedInput input(MustParse("3 click Play Button\n5 click Gone\n5 key A\n6 click Play Button"));
  EXPECT_EQ(input.LastFrame(), 6u);
  EXPECT_EQ(input.ReportedDpi(), 0.0f);  // the engine's headless fallback applies
  std::vector<std::string> asked;
  // Answers with a point for the one known name, and otherwise with no point and a reason. The
  // reason becomes the end of the script's error message. The names asked for are kept to show
  // later that the third click never gets this far.
  input.SetClickResolver([&](const ScriptEvent& click) -> ClickTarget {
    asked.push_back(click.name);
    if (click.name == "Play Button") return {Vec2{120, 340}, {}};
    return {std::nullopt, "no interface element of that name is drawn"};
  });
  InputSnapshot s;
  input.Poll(3, {}, s);
  EXPECT_EQ(Describe(s), "ptr:click@120,340 mouse@120,340");
  EXPECT_TRUE(input.error().empty());

  // The name that finds nothing stops the script in its frame, with the frame and the name.
  LogCapture log;
  // Frame 5 also has "key A" after the failed click, but the snapshot shows no key: the rest of
  // the frame is dropped along with the later frames. The script asks to quit instead, so that a
  // run does not go on without its input.
  input.Poll(5, {}, s);
  EXPECT_EQ(Describe(s), "mouse@120,340 quit");
  const std::string error = "input script, frame 5: click 'Gone': no interface element of that name is drawn";
  EXPECT_EQ(input.error(), error);
  EXPECT_TRUE(log.Contains(error));
  input.Poll(6, {}, s);
  // Quit is reported only in the failing frame, and error() keeps its text for whoever asks
  // afterwards.
  EXPECT_EQ(Describe(s), "mouse@120,340") << "nothing after it is replayed";
  EXPECT_EQ(asked, (std::vector<std::string>{"Play Button", "Gone"}));

  // Without a resolver a click by name cannot be placed, and it fails in the same way as a name
  // that is not found.
  ScriptedInput unresolved(MustParse("1 click Play"));
  unresolved.Poll(1, {}, s);
  EXPECT_EQ(unresolved.error(), "input script, frame 1: click 'Play': no interface to look in");
}

TEST(ScriptedInput, TopLeftPointsReachTheEngineFromTheBottomLeftAtEachFramesHeight) {
  float height = 960;
  ScriptedInput input(
      MustParse("1 down 10 100\n2 up 10 900\n3 touch began 0 5 0\n4 touch ended 0 5 960\n"
                "5 click 270 690\n6 click 270 690"));
  // The height is captured by reference and asked for again as frames are polled, so the change
  // made before frame 6 counts. A point turns into height - y: 100 becomes 860 at a height of 960,
  // and 690 becomes 270 at 960 but 285 at 975.
  input.SetTopLeftOrigin([&] { return height; });
  std::vector<Vec2> resolved;
  input.SetClickResolver([&](const ScriptEvent& click) -> ClickTarget {
    // The resolver receives the point already turned to the bottom left, as the 270 and 285
    // expected below show. It must not turn it again.
    resolved.push_back(click.position);
    return {click.position, {}};
  });
  std::vector<std::string> frames;
  InputSnapshot previous, s;
  for (std::uint64_t f = 1; f <= 6; ++f) {
    if (f == 6) height = 975;  // the window grew: the same script point lies elsewhere
    input.Poll(f, previous, s);
    // The mouse part is left out, as it would only repeat the pointer positions this test is
    // about.
    frames.push_back(Describe(s, false));
    previous = s;
  }
  EXPECT_EQ(frames,
            (std::vector<std::string>{"ptr:down@10,860", "ptr:up@10,60", "ptr:down@5,960 t0:Began@5,960",
                                      "ptr:up@5,0 t0:Ended@5,0(d0,-960)", "ptr:click@270,270", "ptr:click@270,285"}));
  EXPECT_EQ(resolved, (std::vector<Vec2>{{270, 270}, {270, 285}}));
}

TEST(InputRecorder, ATopLeftRecordingWritesBackThePointsItsScriptNamed) {
  const char* script =
      "1 down 10 100\n2 move 10 120\n3 up 10 120\n5 click 270 690\n6 touch began 0 5 0\n"
      "7 touch ended 0 5 960";
  const auto height = [] { return 960.0f; };
  ScriptedInput input(MustParse(script));
  // Input and recorder need the same height. The input turns y = 100 into 860, and the recorder
  // turns 860 back into 100; if only one of them converted, the recording would name other points
  // than the script.
  input.SetTopLeftOrigin(height);
  InputRecorder recorder;
  recorder.SetTopLeftOrigin(height);
  InputSnapshot previous, s;
  // Runs one frame beyond the last event, in frame 7, so that anything released late would still
  // be recorded.
  for (std::uint64_t f = 0; f < 9; ++f) {
    input.Poll(f, previous, s);
    recorder.Record(f, s);
    previous = s;
  }
  InputScriptResult again = InputScript::Parse(recorder.Text());
  ASSERT_TRUE(again) << again.error;
  // The finger also drives the primary pointer, which the recording keeps beside it.
  EXPECT_EQ(Lines(*again.script),
            (std::vector<std::string>{"1 down 10 100", "2 move 10 120", "3 up 10 120", "5 click 270 690", "6 down 5 0",
                                      "6 touch began 0 5 0", "7 up 5 960", "7 touch ended 0 5 960"}))
      << recorder.Text();
  // The origin is stated in the text itself, and the parse above shows that this note does not get
  // in the way of reading the recording back.
  EXPECT_NE(recorder.Text().find("from the top left"), std::string::npos) << recorder.Text();
}

// --- Shared transition rules beyond what scripts can say (desktop focus loss) ---------------

TEST(InputTracker, FocusLossReleasesEverythingWithoutLosingFreshPresses) {
  InputTracker t;
  InputSnapshot s;
  t.KeyEvent(Key::Left, true);
  t.MouseButton(true, {4, 4});
  t.Fill(s);
  EXPECT_EQ(Describe(s), "down:LEFT held:LEFT ptr:down@4,4 mouse@4,4");
  // This fill is not checked, but it is needed: it carries LEFT and the mouse button over as plain
  // holds. They are then old presses when ReleaseAll comes, unlike SPACE and the touch that
  // follow.
  t.Fill(s);
  t.TouchBegan({1, 9}, {50, 50});
  t.KeyEvent(Key::Space, true);  // pressed right before the window lost focus
  t.KeyEvent(Key::Space, true);  // a repeat that came without its flag
  // Presses already reported are released in the next fill. Those not yet reported must first
  // appear as pressed, so SPACE shows down now and up one fill later, and the touch shows Began
  // and then a cancelled Ended. Dropping them at once would lose the input.
  t.ReleaseAll();
  t.Fill(s);
  // The touch began while the mouse button was held, so it does not take over the pointer, whose
  // release stays at 4,4.
  EXPECT_EQ(Describe(s), "down:SPACE up:LEFT held:SPACE ptr:up@4,4 mouse@4,4 t0:Began@50,50");
  t.Fill(s);
  EXPECT_EQ(Describe(s), "up:SPACE mouse@4,4 t0:Ended!cancelled@50,50");
  t.Fill(s);
  EXPECT_EQ(Describe(s), "mouse@4,4");
}

TEST(InputTracker, TouchDrivenPointerAndLostEvents) {
  InputTracker t;
  InputSnapshot s;
  // Neither event may create a touch: the next finger still gets id 0, and the first fill shows
  // only its Began.
  t.TouchMoved({0, 3}, {1, 1});  // a finger that went down before we listened: ignored
  t.TouchEnded({0, 3}, {1, 1}, false);
  t.TouchBegan({0, 1}, {10, 10});
  t.Fill(s);
  EXPECT_EQ(Describe(s), "ptr:down@10,10 t0:Began@10,10");
  // The old touch ends at its last known point, 10,10, not at the new one. The new touch becomes
  // t1, because id 0 is still taken by the touch reporting its end in this fill.
  t.TouchBegan({0, 1}, {20, 20});  // its end was lost: the old touch is cancelled, a new one begins
  t.Fill(s);
  EXPECT_EQ(Describe(s), "ptr:up@10,10 t0:Ended!cancelled@10,10 t1:Began@20,20");
  // The touch t1 has already been reported, so it ends in the next fill. The pointer had still to
  // report the release of the first finger, so its press for t1 comes only now, and its release
  // waits for the fill after that.
  t.ReleaseAll();
  t.Fill(s);
  EXPECT_EQ(Describe(s), "ptr:down@20,20 t1:Ended!cancelled@20,20");  // one pointer transition a frame
  t.Fill(s);
  EXPECT_EQ(Describe(s), "ptr:up@20,20");
  t.Fill(s);
  EXPECT_EQ(Describe(s), "");
}

// --- Recording ------------------------------------------------------------------------------

TEST(InputRecorder, RecordingReplaysAsTheSameInput) {
  // When sameLines is set, the recording must give back the very lines of the script. The other
  // scripts change form, as script ids 7, 3 and 9 become finger ids and touches that drive the
  // pointer add down and up lines, so for them only the replayed frames have to agree.
  struct Case {
    const char* name;
    const char* script;
    bool sameLines;  // the script is already in recorded form
  } cases[] = {
      {"keys", "1 key LEFT\n3 key SPACE\n3 key A\n9 key ESCAPE\n9 key F5", true},
      {"pointer with fractions", "2 down 10.5 20.25\n3 move 11 20.25\n5 move 12.125 30\n6 up 12.125 30", true},
      {"hover and quit", "1 move 3 4\n2 key Q\n2 move 5 6\n4 quit", true},
      {"pointer down and up in one frame", "1 down 1 1\n1 up 2 2\n1 key A\n1 key A", false},
      {"clicks at points", "1 click 10 20\n2 click 10.5 20\n5 click 3 4", true},
      {"two fingers, one cancelled",
       "1 touch began 0 100 100\n2 touch moved 0 110 100\n2 touch began 1 300 300\n3 touch moved 1 310 320\n"
       "4 touch ended 0 120 100\n4 touch cancelled 1 300 300",
       false},
      {"script ids renumbered to finger ids",
       "1 touch began 7 0 0\n2 touch began 3 5 5\n3 touch ended 7 0 0\n3 touch began 9 1 1\n5 touch ended 3 5 5\n"
       "6 touch ended 9 1 1\n6 touch began 4 2 2\n6 touch moved 4 3 3\n8 touch ended 4 3 3",
       false},
  };
  for (const Case& c : cases) {
    const InputScript original = MustParse(c.script);
    // The extra frames leave room for releases that fall after the last event, such as that of a
    // key tapped in the last frame.
    const std::uint64_t frames = original.LastFrame() + 4;
    const std::vector<InputSnapshot> first = Replay(original, frames);
    InputRecorder recorder;
    for (std::uint64_t f = 0; f < frames; ++f) recorder.Record(f, first[f]);

    InputScriptResult again = InputScript::Parse(recorder.Text());
    // A recording that does not parse ends the test here, because the script is read through the
    // result below.
    ASSERT_TRUE(again) << c.name << ": " << again.error << "\n" << recorder.Text();
    if (c.sameLines) {
      EXPECT_EQ(Lines(*again.script), Lines(original)) << c.name;
    }
    // The mouse is left out of this comparison. A pointer driven by a finger is recorded as down
    // and up lines, and on replay these count as mouse input, so a mouse appears that the first
    // run did not have.
    const std::vector<InputSnapshot> second = Replay(*again.script, frames);
    for (std::uint64_t f = 0; f < frames; ++f)
      EXPECT_EQ(Describe(second[f], false), Describe(first[f], false)) << c.name << ", frame " << f << "\n"
                                                                       << recorder.Text();
  }
}

TEST(InputRecorder, WritesFilesAndReportsFailure) {
  InputRecorder recorder;
  InputSnapshot s;
  // Only the press is set, without the held flag. The press alone is enough for the recorder to
  // write the line "3 key UP".
  s.keyDown[static_cast<std::size_t>(Key::Up)] = true;
  recorder.Record(3, s);
  const std::filesystem::path dir = std::filesystem::temp_directory_path() / "doorsnake_recorder_test";
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "rec.txt").string();
  ASSERT_TRUE(recorder.WriteTo(file));
  InputScriptResult back = InputScript::Load(file);
  ASSERT_TRUE(back) << back.error;
  EXPECT_EQ(Lines(*back.script), (std::vector<std::string>{"3 key UP"}));

  LogCapture log;
  // Neither parent folder exists, so the file cannot be opened. The failure has to show both in
  // the return value and in the log, with the path in the message.
  const std::string bad = (dir / "no" / "such" / "dir.txt").string();
  EXPECT_FALSE(recorder.WriteTo(bad));
  EXPECT_TRUE(log.Contains("input recording not written: cannot write '" + bad + "'"));
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace plat
