/*
 * Turns script text into a checked list of events, and single events back into text. Load reads a
 * file and hands its content to Parse, which cuts comments and blank lines, has ParseEvent check
 * each remaining line by itself, then checks the event against what earlier lines left pressed.
 * The first error ends parsing and no script is returned, so a caller never holds half of one.
 * FormatScriptEvent writes the word order ParseEvent reads, so a change to the syntax has to be
 * made in both.
 */
#include "platform/backend/headless/InputScript.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

namespace plat {
namespace {

using Verb = ScriptEvent::Verb;

// Newline is missing because Parse splits on it first; '\r' is included so that CRLF files parse
// the same.
constexpr bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps what follows (click names may contain spaces).
std::string_view NextWord(std::string_view& rest) {
  rest = Trim(rest);
  std::size_t end = 0;
  while (end < rest.size() && !IsSpace(rest[end])) ++end;
  std::string_view word = rest.substr(0, end);
  rest = Trim(rest.substr(end));
  return word;
}

// The words are views into the text behind `rest` and are valid only as long as it is.
std::vector<std::string_view> Words(std::string_view rest) {
  std::vector<std::string_view> words;
  while (!(rest = Trim(rest)).empty()) words.push_back(NextWord(rest));
  return words;
}

// The number must fill the word: from_chars alone would take "12x" as 12. Empty words and values
// out of range fail too, and an unsigned T refuses "-1".
template <class T>
bool ParseWhole(std::string_view word, T& value) {
  const char* end = word.data() + word.size();
  auto [ptr, ec] = std::from_chars(word.data(), end, value);
  return ec == std::errc() && ptr == end;
}

// from_chars also reads "inf" and "nan" as floats, hence the isfinite check.
bool ParseCoordinate(std::string_view word, float& value) { return ParseWhole(word, value) && std::isfinite(value); }

std::string Quoted(std::string_view s) { return "'" + std::string(s) + "'"; }

std::string ArgumentCount(std::size_t n) { return n == 1 ? "1 argument" : std::to_string(n) + " arguments"; }

std::string_view TouchVerbName(Verb v) {
  switch (v) {
    case Verb::TouchBegan:
      return "began";
    case Verb::TouchMoved:
      return "moved";
    case Verb::TouchEnded:
      return "ended";
    default:
      return "cancelled";
  }
}

// Without a precision, to_chars picks the shortest text that reads back as the same float, such as
// "0.5", and that fits in the buffer.
std::string FormatNumber(float v) {
  char buf[32];
  auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, v);
  return ec == std::errc() ? std::string(buf, ptr) : std::string("0");
}

// Parses one line into `e`; returns what is wrong, or an empty string.
std::string ParseEvent(std::string_view line, ScriptEvent& e) {
  std::string_view rest = line;
  const std::string_view frameWord = NextWord(rest);
  if (!ParseWhole(frameWord, e.frame)) return Quoted(frameWord) + " is not a frame number";
  const std::string_view verb = NextWord(rest);
  if (verb.empty()) return "missing verb after the frame number";

  if (verb == "click") {
    if (rest.empty()) return "click expects NAME or X Y";
    const std::vector<std::string_view> words = Words(rest);
    // "click 10 20" becomes a point; "click New Game" and "click 10 20 30" fall through and stay
    // names.
    if (words.size() == 2 && ParseCoordinate(words[0], e.position.x) && ParseCoordinate(words[1], e.position.y)) {
      e.verb = Verb::ClickAt;
      return {};
    }
    // In "click 5 apples" x was already set to 5 before y failed; clearing it keeps that leftover
    // out of the named click and of event comparisons.
    e.position = {};
    e.verb = Verb::Click;
    // NextWord left `rest` trimmed at both ends, while spaces inside the name stay as written.
    e.name = std::string(rest);
    return {};
  }

  const std::vector<std::string_view> args = Words(rest);
  auto expect = [&](std::size_t n, std::string_view usage) -> std::string {
    if (args.size() == n) return {};
    if (n == 0) return std::string(verb) + " takes no arguments, got " + ArgumentCount(args.size());
    return std::string(verb) + " expects " + std::string(usage) + ", got " + ArgumentCount(args.size());
  };
  // Reads args[first] and args[first + 1] unchecked, so `expect` must have confirmed the count
  // before this is called.
  auto point = [&](std::size_t first) -> std::string {
    for (std::size_t i = first; i < first + 2; ++i) {
      float& c = i == first ? e.position.x : e.position.y;
      if (!ParseCoordinate(args[i], c)) return Quoted(args[i]) + " is not a number";
    }
    return {};
  };

  if (verb == "key") {
    if (auto err = expect(1, "NAME"); !err.empty()) return err;
    e.verb = Verb::Key;
    e.key = KeyFromName(args[0]);
    if (e.key == Key::Unknown) return "unknown key " + Quoted(args[0]);
    return {};
  }
  if (verb == "down" || verb == "move" || verb == "up") {
    if (auto err = expect(2, "X Y"); !err.empty()) return err;
    e.verb = verb == "down" ? Verb::Down : verb == "move" ? Verb::Move : Verb::Up;
    return point(0);
  }
  if (verb == "touch") {
    if (auto err = expect(4, "began|moved|ended|cancelled ID X Y"); !err.empty()) return err;
    const std::string_view phase = args[0];
    if (phase == "began")
      e.verb = Verb::TouchBegan;
    else if (phase == "moved")
      e.verb = Verb::TouchMoved;
    else if (phase == "ended")
      e.verb = Verb::TouchEnded;
    else if (phase == "cancelled")
      e.verb = Verb::TouchCancelled;
    else
      return "unknown touch phase " + Quoted(phase) + "; use began, moved, ended or cancelled";
    if (!ParseWhole(args[1], e.touchId) || e.touchId < 0)
      return Quoted(args[1]) + " is not a touch id (a whole number >= 0)";
    return point(2);
  }
  if (verb == "quit") {
    if (auto err = expect(0, ""); !err.empty()) return err;
    e.verb = Verb::Quit;
    return {};
  }
  return "unknown verb " + Quoted(verb);
}

}  // namespace

InputScriptResult InputScript::Parse(std::string_view text) {
  InputScript script;
  // What earlier lines left held: finger ids here, the primary pointer below. The checks in the
  // switch depend on both being updated line by line.
  std::set<int> touchesDown;
  bool pointerDown = false;
  std::uint64_t lastFrame = 0;
  std::size_t lineNumber = 0;

  while (!text.empty()) {
    // Counted before blank and comment lines are skipped, so the number in an error matches the
    // text.
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    std::string_view line = text.substr(0, newline);
    // The last line may lack a newline; npos + 1 would wrap to 0 and return the same text forever.
    text = newline == std::string_view::npos ? std::string_view{} : text.substr(newline + 1);
    // The cut comes before any parsing, so a '#' inside a click name ends the name as well.
    if (const std::size_t hash = line.find('#'); hash != std::string_view::npos) line = line.substr(0, hash);
    line = Trim(line);
    if (line.empty()) continue;

    auto fail = [&](const std::string& what) {
      return InputScriptResult{std::nullopt, "input script " + std::to_string(lineNumber) + ": " + what};
    };
    // A new event for each line leaves the fields its verb does not use at their defaults.
    ScriptEvent e;
    if (std::string err = ParseEvent(line, e); !err.empty()) return fail(err);
    // Equal frames are allowed and keep line order: 5, 5, 9 passes, 5, 3 fails.
    if (!script.events_.empty() && e.frame < lastFrame)
      return fail("frame " + std::to_string(e.frame) + " comes after frame " + std::to_string(lastFrame) +
                  "; frames must not go backwards");
    lastFrame = e.frame;

    switch (e.verb) {
      case Verb::Down:
        if (pointerDown) return fail("down while the pointer is already down");
        pointerDown = true;
        break;
      case Verb::Up:
        if (!pointerDown) return fail("up while the pointer is not down");
        pointerDown = false;
        break;
      case Verb::TouchBegan:
        // insert reports false when the id is already in the set, so one call both checks and
        // records the finger.
        if (!touchesDown.insert(e.touchId).second)
          return fail("touch " + std::to_string(e.touchId) + " began while it is already down");
        break;
      case Verb::TouchMoved:
      case Verb::TouchEnded:
      case Verb::TouchCancelled:
        if (!touchesDown.count(e.touchId))
          return fail("touch " + std::to_string(e.touchId) + " " + std::string(TouchVerbName(e.verb)) +
                      " but it is not down");
        // An ended or cancelled finger frees its id, so a later "began" may use it again; a moved
        // one stays down.
        if (e.verb != Verb::TouchMoved) touchesDown.erase(e.touchId);
        break;
      case Verb::Click:
      case Verb::ClickAt:
        // A click is a press of its own: the mouse cannot click while it or a finger holds the pointer.
        if (pointerDown) return fail("click while the pointer is down");
        // The set is ordered, so the message names the lowest id: with 3 and 1 down, it is 1.
        if (!touchesDown.empty()) return fail("click while touch " + std::to_string(*touchesDown.begin()) + " is down");
        break;
      // Key, Move and Quit change nothing held and pass in any state, a move with the pointer up
      // included.
      default:
        break;
    }
    script.events_.push_back(std::move(e));
  }
  return {std::move(script), {}};
}

InputScriptResult InputScript::Load(const std::string& path) {
  std::error_code ec;
  std::ifstream in;
  // A directory opens like an empty file; it is not a script.
  if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
  // A missing path lands here too: is_regular_file returns false without throwing, and the stream
  // stays unopened.
  if (!in.is_open() || !in) return {std::nullopt, "input script " + Quoted(path) + ": cannot be read"};
  std::ostringstream text;
  // An empty file inserts nothing and sets failbit on `text`, not on `in`, so it yields a valid
  // script with no events.
  text << in.rdbuf();
  if (in.bad()) return {std::nullopt, "input script " + Quoted(path) + ": cannot be read"};
  return Parse(text.str());
}

std::string FormatScriptEvent(const ScriptEvent& e) {
  std::string line = std::to_string(e.frame) + " ";
  const std::string at = FormatNumber(e.position.x) + " " + FormatNumber(e.position.y);
  switch (e.verb) {
    case Verb::Key:
      return line + "key " + std::string(KeyName(e.key));
    case Verb::Down:
      return line + "down " + at;
    case Verb::Move:
      return line + "move " + at;
    case Verb::Up:
      return line + "up " + at;
    case Verb::TouchBegan:
    case Verb::TouchMoved:
    case Verb::TouchEnded:
    case Verb::TouchCancelled:
      return line + "touch " + std::string(TouchVerbName(e.verb)) + " " + std::to_string(e.touchId) + " " + at;
    case Verb::Click:
      return line + "click " + e.name;
    case Verb::ClickAt:
      return line + "click " + at;
    case Verb::Quit:
      return line + "quit";
  }
  // Each named verb returns above; only a value outside the enum gets here.
  return line;
}

}  // namespace plat
