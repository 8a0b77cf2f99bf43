/*
 * Plays a flow, a text with one step a line, against a Driver and stops at the first step that
 * fails. runFlow first sends the text through checkFlow, so mistakes that show in the words are
 * reported before any step runs. It then splits each line again and gives it to runStep, which
 * finds the step's function in steps() by the first word. Every step answers with an Outcome,
 * where empty text means that it held. Words carries both the split words and the raw line,
 * because JSON must be read from the raw line.
 */
#include "platform/headless/flow.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "platform/core/civil_time.h"
#include "platform/core/picker_wheel.h"
#include "platform/headless/state_dump.h"
#include "platform/web/web_view.h"

namespace platform::headless {

namespace {

// A step either holds (empty text) or fails with a reason.
using Outcome = std::string;

// The words of a step, and the step's text after its first words, as written (JSON keeps its
// quotes there).
struct Words : std::vector<std::string> {
  // Must be set along with the words, since rawFrom reads only this and never the vector.
  std::string line;
  std::string rawFrom(std::size_t first) const;
};
using Step = std::function<Outcome(Driver&, const Words&)>;

// Puts single spaces between the words, so a text with several blanks in a row keeps them only
// when it is quoted.
std::string joinFrom(const Words& words, std::size_t first) {
  std::string text;
  for (std::size_t i = first; i < words.size(); ++i) {
    if (i > first) text += ' ';
    text += words[i];
  }
  return text;
}

std::optional<Point> parsePoint(const std::string& word) {
  double x = 0;
  double y = 0;
  char comma = 0;
  std::istringstream in(word);
  // The peek refuses anything left over: "120,45" is a point, while "120,45px" and "120" are not
  // and can be taken for an id.
  if (in >> x >> comma >> y && comma == ',' && in.peek() == EOF) return Point{x, y};
  return std::nullopt;
}

std::optional<long long> parseWhole(const std::string& word) {
  try {
    std::size_t used = 0;
    const long long value = std::stoll(word, &used);
    // stoll stops at the first character it cannot use, so "12ms" would pass as 12 without this.
    // It throws for text with no number and for one out of range; both give nothing.
    if (used == word.size()) return value;
  } catch (...) {
  }
  return std::nullopt;
}

std::optional<double> parseNumber(const std::string& word) {
  double value = 0;
  std::istringstream in(word);
  if (in >> value && in.peek() == EOF) return value;
  return std::nullopt;
}

// A failure needs a reason that is not empty, or it would count as success. The reason is taken by
// reference on purpose: callers write need(d.tap(id), d.error()), where the arguments may be
// evaluated in either order, and the reference still shows the error text that the call has just
// set.
Outcome need(bool ok, const std::string& reason) {
  return ok ? "" : reason;
}

Outcome stepNow(Driver& d, const Words& w) {
  // Date and time are two words when not quoted, so they are joined again before parsing.
  auto moment = parseTaipeiMoment(joinFrom(w, 1));
  if (!moment) return "cannot read the time " + joinFrom(w, 1);
  d.setNow(*moment);
  // One frame runs so that the app has seen the new time before the next step.
  d.frame();
  return "";
}

Outcome stepWait(Driver& d, const Words& w) {
  auto ms = w.size() == 2 ? parseWhole(w[1]) : std::nullopt;
  if (!ms || *ms < 0) return "wait needs a number of milliseconds";
  d.wait(*ms);
  return "";
}

// "tap link <text or address>": a link shown in a web view, tapped where a finger would.
Outcome stepTapLink(Driver& d, const Words& w) {
  const std::string wanted = joinFrom(w, 2);
  auto point = web::linkTapPoint(d.engine(), wanted);
  if (!point) return "no web view shows a link " + wanted;
  d.tapAt(*point);
  return "";
}

Outcome stepTap(Driver& d, const Words& w) {
  // The forms are told apart by word count as well: "tap link" alone taps the object whose id is
  // link.
  if (w.size() >= 3 && w[1] == "link") return stepTapLink(d, w);
  if (w.size() == 3 && w[1] == "any") {
    d.tapAny(w[2]);  // tapping where nothing is holds, as for a player
    return "";
  }
  if (w.size() != 2) return "tap needs an id or x,y";
  // A word that reads as a point wins over an id, so an object with an id like "3,4" cannot be
  // tapped by that id.
  if (auto point = parsePoint(w[1])) {
    d.tapAt(*point);
    return "";
  }
  return need(d.tap(w[1]), d.error());
}

Outcome stepDrag(Driver& d, const Words& w) {
  auto from = w.size() >= 3 ? parsePoint(w[1]) : std::nullopt;
  auto to = w.size() >= 3 ? parsePoint(w[2]) : std::nullopt;
  // Without a duration the drag takes 300 ms. With too many words this also yields 300, and the
  // size test below refuses the step.
  auto ms = w.size() == 4 ? parseWhole(w[3]) : std::optional<long long>(300);
  if (!from || !to || !ms || w.size() > 4) return "drag needs x,y x,y [ms]";
  d.drag(*from, *to, *ms);
  return "";
}

// "circle <id> <turns> [ms]": one finger round the middle of an object, clockwise on screen
// (negative turns: anticlockwise), at a third of its size from the middle; 1000 ms a turn.
Outcome stepCircle(Driver& d, const Words& w) {
  auto turns = w.size() == 3 || w.size() == 4 ? parseNumber(w[2]) : std::nullopt;
  if (!turns) return "circle needs an id, a number of turns and [ms]";
  auto ms = w.size() == 4 ? parseWhole(w[3])
                          : std::optional<long long>(std::llround(std::abs(*turns) * 1000));
  if (!ms || *ms < 0) return "circle needs an id, a number of turns and [ms]";
  DisplayPtr object = d.find(w[1]);
  if (!object || !object->effectivelyVisible()) return "no visible display object " + w[1];
  const Rect box = object->contentBox();
  // A box of 90 by 60 gives a radius of 20; taking the shorter side keeps the circle inside the
  // box.
  d.circle(box.center(), std::min(box.width, box.height) / 3, *turns, *ms);
  return "";
}

Outcome runStep(Driver& d, const Words& w);

// "repeat N MS <step>": the step N times, one every MS milliseconds, until one fails.
Outcome stepRepeat(Driver& d, const Words& w) {
  auto times = w.size() >= 4 ? parseWhole(w[1]) : std::nullopt;
  auto every = w.size() >= 4 ? parseWhole(w[2]) : std::nullopt;
  // A repeat directly within a repeat is refused.
  if (!times || !every || *times < 1 || *every < 0 || w[3] == "repeat")
    return "repeat needs a count, milliseconds and a step";
  Words inner;
  inner.assign(w.begin() + 3, w.end());
  // The inner step gets its own raw line, starting at its first word, so that its rawFrom counts
  // line up with its words. Without it, a repeated store or expect value would find no JSON.
  inner.line = w.rawFrom(3);
  for (long long i = 0; i < *times; ++i) {
    // Taken before the step runs, so the step's own time counts towards the period: with 500 ms
    // and a step that takes 100, the wait is 400. A step longer than the period makes the wait
    // negative, and no frame is added.
    const Millis next = d.engine().now() + *every;
    if (Outcome outcome = runStep(d, inner); !outcome.empty()) return outcome;
    d.wait(next - d.engine().now());
  }
  return "";
}

// "shake", or "shake N MS": N shakes, each followed by MS milliseconds (a player's rhythm).
Outcome stepShake(Driver& d, const Words& w) {
  auto times = w.size() == 3 ? parseWhole(w[1]) : std::optional<long long>(1);
  auto every = w.size() == 3 ? parseWhole(w[2]) : std::optional<long long>(0);
  if (!times || !every || *times < 1 || *every < 0 || w.size() == 2 || w.size() > 3) {
    return "shake needs no arguments or a count and milliseconds";
  }
  for (long long i = 0; i < *times; ++i) {
    // The beat is measured from before the shake, whose own frame is part of it. A plain "shake"
    // has a period of 0 and so waits no further.
    const Millis next = d.engine().now() + *every;
    d.shake();
    d.wait(next - d.engine().now());
  }
  return "";
}

Outcome stepKey(Driver& d, const Words& w) {
  if (w.size() != 2) return "key needs a key name";
  // Whether the app consumed the key is not looked at, so a key that nothing reacts to still
  // holds.
  d.key(w[1]);
  return "";
}

Outcome stepAlert(Driver& d, const Words& w) {
  if (w.size() < 2) return "alert needs a button label";
  return need(d.pressAlert(joinFrom(w, 1)), d.error());
}

Outcome stepType(Driver& d, const Words& w) {
  if (w.size() < 3) return "type needs an id and a text";
  return need(d.type(w[1], joinFrom(w, 2)), d.error());
}

// "gate pass" or "gate fail": answers the open parental gate as an adult, or wrongly.
Outcome stepGate(Driver& d, const Words& w) {
  if (w.size() != 2 || (w[1] != "pass" && w[1] != "fail")) return "gate needs pass or fail";
  // No outcome at all means that the app offers no such action; otherwise the action's own text
  // becomes the step's outcome, empty when it worked.
  const auto outcome = d.engine().automation().runAction("gate", w[1]);
  if (!outcome) return "the app has no parental gate";
  return *outcome;
}

Outcome stepKeyboard(Driver& d, const Words& w) {
  if (w.size() != 2) return "keyboard needs a key name";
  return need(d.keyboardKey(w[1]), d.error());
}

// One stroke of a finger on a wheel's column, `rows` rows up (negative: down): a steady drag
// no longer than the wheel, held still before the finger lifts so that it does not fling.
void strokeColumn(Driver& d, const PickerWheel& wheel, std::size_t column, int rows) {
  constexpr Millis perRow = 60;
  constexpr Millis hold = 150;
  const Rect strip = wheel.columnFrame(column);
  // With this margin the longest stroke, visibleRows - 1 rows, starts and ends equally far from
  // the wheel's edges. Were the wheel 200 high with 5 rows of 40, the margin would be 20 and the
  // finger would go from 180 to 20.
  const double margin =
      (PickerWheel::height - (PickerWheel::visibleRows - 1) * PickerWheel::rowHeight) / 2;
  // A finger going up brings later rows to the middle, so positive rows start near the bottom and
  // negative ones near the top.
  const Point from{strip.center().x, rows > 0 ? strip.y + strip.height - margin : strip.y + margin};
  const Point to{from.x, from.y - rows * PickerWheel::rowHeight};
  d.touch(1, TouchPhase::began, from);
  d.frame();
  const Millis start = d.engine().now();
  // The time grows with the distance, which keeps the finger's speed the same: 4 rows take 240 ms.
  const Millis span = perRow * std::abs(rows);
  for (double t = 0; t < 1;) {
    d.frame();
    t = std::min(1.0, static_cast<double>(d.engine().now() - start) / span);
    d.touch(1, TouchPhase::moved, {from.x, from.y + (to.y - from.y) * t});
  }
  d.wait(hold);
  d.touch(1, TouchPhase::ended, to);
  d.frame();
}

// Turns one column to the row `target` by strokes, each followed by the wait for it to settle.
void turnColumn(Driver& d, const PickerWheel& wheel, std::size_t column, std::size_t target) {
  constexpr int strokesAtMost = 200;
  constexpr Millis settleAtMost = 3000;
  // The selected row is read again before each stroke, so one that ends a row short or too far is
  // put right by the next. The limits here and on settling keep a wheel that never arrives from
  // blocking the flow; stepPick then notices the wrong value.
  for (int stroke = 0; stroke < strokesAtMost && wheel.selectedRow(column) != target; ++stroke) {
    // The casts come before the subtraction because the rows are unsigned: going from row 2 to row
    // 0 has to give -2, not a huge number.
    const long rows = static_cast<long>(target) - static_cast<long>(wheel.selectedRow(column));
    const long most = PickerWheel::visibleRows - 1;
    // One stroke covers at most visibleRows - 1 rows. With 5 rows visible, going from row 0 to row
    // 10 takes strokes of 4, 4 and 2.
    strokeColumn(d, wheel, column, static_cast<int>(std::clamp(rows, -most, most)));
    for (Millis waited = 0; wheel.turning() && waited < settleAtMost; waited += 100) d.wait(100);
  }
}

// "pick <id> <value> <value> …": turns the wheel's columns, first to last, to the values, as a
// finger would.
Outcome stepPick(Driver& d, const Words& w) {
  if (w.size() < 3) return "pick needs a picker id and values";
  auto wheel = std::dynamic_pointer_cast<PickerWheel>(d.engine().nativeControls().find(w[1]));
  if (!wheel || !d.engine().nativeControls().shows(*wheel)) {
    return "no picker " + w[1] + " is shown";
  }
  // Fewer values than columns are fine; the columns left over are not turned.
  if (w.size() - 2 > wheel->columnCount()) {
    return "picker " + w[1] + " has " + std::to_string(wheel->columnCount()) + " columns";
  }
  for (std::size_t i = 0; i + 2 < w.size(); ++i) {
    // Read once the columns before it have been turned, so the row is looked up in the values the
    // column has at that point.
    const auto& values = wheel->column(i).values;
    const auto found = std::find(values.begin(), values.end(), w[i + 2]);
    const std::string where = "column " + std::to_string(i + 1) + " of " + w[1];
    if (found == values.end()) return where + " has no value " + w[i + 2];
    turnColumn(d, *wheel, i, static_cast<std::size_t>(found - values.begin()));
    // turnColumn gives up without a word, so this comparison is what reports a column that did not
    // arrive.
    if (wheel->value(i) != w[i + 2]) return where + " stopped at " + wheel->value(i);
  }
  return "";
}

// "camera take" or "camera cancel": how the camera's next capture ends.
Outcome stepCamera(Driver& d, const Words& w) {
  if (w.size() != 2 || (w[1] != "take" && w[1] != "cancel")) return "camera needs take or cancel";
  // Only notes the choice; it takes effect when the app next uses the camera, and is used up by
  // that capture.
  d.setNextCameraChoice(w[1] == "take" ? CameraChoice::take : CameraChoice::cancel);
  return "";
}

// "store <key> <JSON>": stores a value as the app would (results, test switches).
Outcome stepStore(Driver& d, const Words& w) {
  if (w.size() < 3) return "store needs a key and JSON";
  // The raw text is needed because splitting drops the quotes: {"a":1} would arrive as {a:1},
  // which is not JSON.
  auto value = parseJson(w.rawFrom(2));
  if (!value) return "cannot read the JSON " + w.rawFrom(2);
  return need(d.engine().automation().setValue(w[1], *value), "the app refuses " + w.rawFrom(2));
}

Outcome stepScreenshot(Driver& d, const Words& w) {
  if (w.size() != 2) return "screenshot needs a file";
  return need(d.screenshot(w[1]), d.error());
}

Outcome stepDump(Driver& d, const Words& w) {
  if (w.size() != 2) return "dump needs a file";
  return need(writeStateDump(d.engine(), w[1]), "cannot write " + w[1]);
}

Outcome stepOnline(Driver& d, const Words& w) {
  // Both "online" and "offline" lead here, and the step's own first word tells which one it is.
  d.host().setOnline(w[0] == "online");
  d.frame();
  return "";
}

Outcome stepRestart(Driver& d, const Words& w) {
  if (w.size() != 1) return "restart takes no arguments";
  d.restart();
  return "";
}

Outcome stepSystemEvent(Driver& d, const Words& w) {
  // Serves "suspend" and "resume"; the first word picks the event.
  d.engine().deliverSystemEvent(w[0] == "suspend" ? SystemEvent::applicationSuspend
                                                  : SystemEvent::applicationResume);
  d.frame();
  return "";
}

Outcome expectScene(Driver& d, const Words& w) {
  const std::string scene = d.currentScene();
  return need(w.size() == 3 && scene == w[2], "the scene is " + scene);
}

Outcome expectAlert(Driver& d, const Words& w) {
  const Alert* alert = d.engine().alerts().current();
  if (w.size() != 4) return "expect alert needs \"title\" \"message\"";
  if (alert == nullptr) return "no alert is open";
  // Title and message must match in full, so texts with spaces have to be quoted in the flow.
  return need(alert->title == w[2] && alert->message == w[3],
              "the alert is \"" + alert->title + "\" \"" + alert->message + "\"");
}

Outcome expectNoAlert(Driver& d, const Words&) {
  const Alert* alert = d.engine().alerts().current();
  return need(alert == nullptr, alert ? "an alert is open: " + alert->title : "");
}

Outcome expectBack(Driver& d, const Words& w) {
  auto back = d.engine().automation().section("global_back_sence");
  // A section that is missing or not a string reads as "(none)", so a flow can also ask for that
  // with "expect back (none)".
  const std::string value = back && back->is_string() ? back->get<std::string>() : "(none)";
  return need(w.size() == 3 && value == w[2], "global_back_sence is " + value);
}

Outcome expectShown(Driver& d, const Words& w, bool wanted) {
  if (w.size() != 3) return "expect visible/hidden needs an id";
  DisplayPtr object = d.find(w[2]);
  // An object that does not exist counts as hidden, so "expect hidden" holds for it and also for a
  // mistyped id.
  if (!object) return wanted ? "no display object " + w[2] : "";
  // An object that is fully transparent counts as hidden, even though it is switched on.
  const bool shown = object->effectivelyVisible() && object->effectiveAlpha() > 0;
  return need(shown == wanted, w[2] + (shown ? " is visible" : " is hidden"));
}

Outcome expectValue(Driver& d, const Words& w) {
  if (w.size() < 4) return "expect value needs a key and JSON";
  auto wanted = parseJson(w.rawFrom(3));
  if (!wanted) return "cannot read the JSON " + w.rawFrom(3);
  auto value = d.engine().automation().value(w[2]);
  const std::string seen = value ? jsonText(*value) : "no value";
  // Both sides are compared as parsed JSON, so blanks between the parts of the step's JSON make no
  // difference. A key without a value fails, whatever was wanted.
  return need(value && *value == *wanted, w[2] + " is " + seen);
}

Outcome expectEvent(Driver& d, const Words& w) {
  const auto& events = d.engine().analytics().events();
  const std::string name = joinFrom(w, 2);
  // Looks through the whole list of events, so it holds wherever in the list the event stands and
  // however often it came.
  return need(std::find(events.begin(), events.end(), name) != events.end(),
              "no analytics event " + name);
}

// The value at a JSON pointer, or nothing when the text is no pointer or leads nowhere (the
// library throws for both, an array index too large to read among them).
std::optional<Json> atPointer(const Json& state, const std::string& text) {
  try {
    const Json::json_pointer pointer(text);
    // Asked before reading, so a well-formed pointer to a missing key gives nothing.
    if (!state.contains(pointer)) return std::nullopt;
    return state.at(pointer);
  } catch (const Json::exception&) {
    return std::nullopt;
  }
}

Outcome expectState(Driver& d, const Words& w) {
  if (w.size() < 4) return "expect state needs a JSON pointer and JSON";
  auto wanted = parseJson(w.rawFrom(3));
  if (!wanted) return "cannot read the JSON " + w.rawFrom(3);
  // The state is dumped afresh for each check, so it shows the app as the step before left it.
  const Json state = stateDump(d.engine());
  const std::optional<Json> seen = atPointer(state, w[2]);
  if (!seen) return w[2] + " is not a JSON pointer into the state";
  return need(*seen == *wanted, w[2] + " is " + jsonText(*seen));
}

Outcome stepExpect(Driver& d, const Words& w) {
  static const std::map<std::string, Step> checks = {
      {"scene", expectScene},
      {"alert", expectAlert},
      {"no", expectNoAlert},
      {"back", expectBack},
      {"visible", [](Driver& dr, const Words& ws) { return expectShown(dr, ws, true); }},
      {"hidden", [](Driver& dr, const Words& ws) { return expectShown(dr, ws, false); }},
      {"value", expectValue},
      {"event", expectEvent},
      {"state", expectState},
  };
  if (w.size() < 2) return "expect needs what to expect";
  // The word after "expect" picks the check. The checks get all the words, so their own arguments
  // start at w[2].
  auto found = checks.find(w[1]);
  if (found == checks.end()) return "unknown expectation " + w[1];
  return found->second(d, w);
}

// Splits a step into words; "double quoted" words may hold spaces. `unterminated` is set when a
// quote is left open at the end of the line.
std::vector<std::string> splitStep(const std::string& line, bool* unterminated = nullptr) {
  std::vector<std::string> words;
  std::string word;
  bool quoted = false;
  bool inWord = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
      // A quote starts a word even if nothing follows, so "" gives an empty word, as an alert with
      // an empty message needs. Quotes inside a word only switch the mode: a"b c"d becomes the
      // single word ab cd. There is no way to write a quote itself.
      inWord = true;
    } else if (!quoted && (c == ' ' || c == '\t')) {
      if (inWord) words.push_back(word);
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (inWord) words.push_back(word);
  if (unterminated != nullptr) *unterminated = quoted;
  return words;
}

constexpr long long mostWait = 24LL * 60 * 60 * 1000;  // a day of virtual time

bool insideScreen(const std::string& word, Size content) {
  const auto point = parsePoint(word);
  // The edges belong to the screen: both 0 and the full width or height are allowed.
  return point && point->x >= 0 && point->y >= 0 && point->x <= content.width &&
         point->y <= content.height;
}

bool aDuration(const std::string& word) {
  const auto ms = parseWhole(word);
  return ms && *ms >= 0 && *ms <= mostWait;
}

// What is wrong with the words of one step, read before the flow runs; empty when nothing is.
Outcome checkStep(const Words& w, Size content) {
  const std::string& step = w[0];
  const std::string screen = " within the screen, 0,0 to " + std::to_string(int(content.width)) +
                             "," + std::to_string(int(content.height));
  if (step == "now") {
    return need(parseTaipeiMoment(joinFrom(w, 1)).has_value(),
                "now needs a real date and time, YYYY-MM-DD HH:MM[:SS]");
  }
  if (step == "wait") {
    return need(w.size() == 2 && aDuration(w[1]),
                "wait needs milliseconds from 0 to " + std::to_string(mostWait) + " (a day)");
  }
  // Only a tap on a point can be judged here; whether an id exists is known only once the app
  // runs.
  if (step == "tap" && w.size() == 2 && parsePoint(w[1])) {
    return need(insideScreen(w[1], content), "tap needs a point" + screen);
  }
  if (step == "drag") {
    // The word count is tested first, so the words read after it are there.
    return need((w.size() == 3 || (w.size() == 4 && aDuration(w[3]))) &&
                    insideScreen(w[1], content) && insideScreen(w[2], content),
                "drag needs x,y x,y" + screen + ", and [ms] from 0 to a day");
  }
  if (step == "key") {
    const bool known =
        w.size() == 2 && (w[1] == "back" || w[1] == "volumeUp" || w[1] == "volumeDown");
    return need(known, "key needs back, volumeUp or volumeDown");
  }
  if (step == "shake" && w.size() == 3) {
    const auto times = parseWhole(w[1]);
    return need(times && *times >= 1 && aDuration(w[2]),
                "shake needs a count of 1 or more and milliseconds from 0 to a day");
  }
  if (step == "expect") {
    // The counts include "expect" and the check's name, so alert has 4 and the message below says
    // 2 words.
    static const std::map<std::string, std::size_t> words = {
        {"scene", 3}, {"back", 3}, {"visible", 3}, {"hidden", 3}, {"alert", 4}, {"no", 3}};
    if (w.size() < 2) return "expect needs what to expect";
    if (w[1] == "value" || w[1] == "state") {
      // No upper limit on the words, as JSON with blanks in it splits into several.
      return need(w.size() >= 4 && parseJson(w.rawFrom(3)).has_value(),
                  "expect " + w[1] + " needs a " + (w[1] == "value" ? "key" : "JSON pointer") +
                      " and JSON");
    }
    if (w[1] == "event") return need(w.size() >= 3, "expect event needs an event name");
    const auto count = words.find(w[1]);
    if (count == words.end()) return "unknown expectation " + w[1];
    return need(w.size() == count->second && (w[1] != "no" || w[2] == "alert"),
                "expect " + w[1] + " takes " + std::to_string(count->second - 2) + " word(s)");
  }
  return "";
}

// The one list of step names: checkFlow looks here for unknown steps and runStep for the function
// to call. A new step needs an entry here, and a branch in checkStep if its words can be judged
// beforehand.
const std::map<std::string, Step>& steps() {
  static const std::map<std::string, Step> table = {
      {"now", stepNow},
      {"wait", stepWait},
      {"tap", stepTap},
      {"drag", stepDrag},
      {"circle", stepCircle},
      {"repeat", stepRepeat},
      {"shake", stepShake},
      {"key", stepKey},
      {"alert", stepAlert},
      {"type", stepType},
      {"keyboard", stepKeyboard},
      {"camera", stepCamera},
      {"gate", stepGate},
      {"store", stepStore},
      {"pick", stepPick},
      {"expect", stepExpect},
      {"screenshot", stepScreenshot},
      {"dump", stepDump},
      {"online", stepOnline},
      {"offline", stepOnline},
      {"suspend", stepSystemEvent},
      {"resume", stepSystemEvent},
      {"restart", stepRestart},
  };
  return table;
}

Outcome runStep(Driver& d, const Words& w) {
  // The name is looked up again because the step inside a repeat comes here without checkFlow
  // having seen its name.
  auto step = steps().find(w[0]);
  return step == steps().end() ? "unknown step " + w[0] : step->second(d, w);
}

}  // namespace

// Has to split exactly as splitStep does, with the same blanks and the same quote rule, or the raw
// text would start at a different word. For store k {"a": 1} and first = 2 it skips store and k
// and returns {"a": 1}, quotes and blanks kept.
std::string Words::rawFrom(std::size_t first) const {
  // Skips `first` words (a quoted word counts as one) and the blanks after them.
  std::size_t pos = 0;
  for (std::size_t skipped = 0; skipped < first && pos < line.size(); ++skipped) {
    // With only blanks left this is npos, which ends both loops; the search below then finds
    // nothing either, and the result is empty.
    pos = line.find_first_not_of(" \t", pos);
    bool quoted = false;
    while (pos < line.size() && (quoted || (line[pos] != ' ' && line[pos] != '\t'))) {
      if (line[pos] == '"') quoted = !quoted;
      ++pos;
    }
  }
  pos = line.find_first_not_of(" \t", pos);
  return pos == std::string::npos ? "" : line.substr(pos);
}

// Runs no step and needs only the screen's size. It stops at the first problem and returns a
// default FlowResult when there is none.
FlowResult checkFlow(const std::string& flowText, Size content) {
  std::istringstream in(flowText);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    // Blank lines and comments are counted too, so the number matches the line in an editor.
    ++number;
    // getline leaves the carriage return of a Windows line ending, which would otherwise become
    // part of the last word.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    // A # begins a comment only as the first character that is not blank; later in a line it
    // belongs to the step.
    if (first == std::string::npos || line[first] == '#') continue;
    bool unterminated = false;
    Words words;
    static_cast<std::vector<std::string>&>(words) = splitStep(line, &unterminated);
    words.line = line;
    Outcome problem;
    // Comes first because an open quote swallows the rest of the line, which would make later
    // messages misleading.
    if (unterminated) {
      problem = "a quote is not closed";
    } else if (steps().find(words[0]) == steps().end()) {
      problem = "unknown step " + words[0];
    } else {
      problem = checkStep(words, content);
    }
    // The last field is set here and not in runFlow, which tells a mistake found beforehand from a
    // step that failed while running.
    if (!problem.empty()) return FlowResult{false, number, line, problem, true};
  }
  return {};
}

FlowResult runFlow(Driver& driver, const std::string& flowText) {
  // The points in the flow are checked against the content size the engine has now, before the
  // first step.
  if (FlowResult checked = checkFlow(flowText, driver.engine().content()); !checked.passed) {
    return checked;
  }
  std::istringstream in(flowText);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    Words words;
    // No look at open quotes is needed here, since checkFlow has already refused such lines.
    static_cast<std::vector<std::string>&>(words) = splitStep(line);
    words.line = line;
    const Outcome outcome = runStep(driver, words);
    // The steps after a failed one are not run, so the app stays as that step left it.
    if (!outcome.empty()) return FlowResult{false, number, line, outcome};
  }
  return {};
}

}  // namespace platform::headless
