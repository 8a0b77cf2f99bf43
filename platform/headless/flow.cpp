#include "platform/headless/flow.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <vector>

#include "platform/core/civil_time.h"
#include "platform/core/flow_step.h"
#include "platform/core/picker_wheel.h"
#include "platform/headless/state_dump.h"
#include "platform/web/web_view.h"

namespace platform::headless {

namespace {

using Outcome = StepOutcome;
using Step = FlowStep<Driver>;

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

std::string screenText(Size content) {
  return " within the screen, 0,0 to " + std::to_string(int(content.width)) + "," +
         std::to_string(int(content.height));
}

// The checks below hold the whole grammar: a step's run may take its words as read.

// "now <moment>" sets the world's time; "phone-clock <moment>" the phone's clock alone.
Outcome checkNow(const StepWords& w, const FlowReading& reading) {
  return need(readMoment(w.joinFrom(1), reading.zone).has_value(),
              w[0] + " needs a real date and time, YYYY-MM-DD HH:MM[:SS]");
}

Outcome stepNow(Driver& d, const StepWords& w) {
  d.setNow(*readMoment(w.joinFrom(1), d.engine().config().zone));
  d.frame();
  return {};
}

Outcome stepPhoneClock(Driver& d, const StepWords& w) {
  d.setPhoneClock(*readMoment(w.joinFrom(1), d.engine().config().zone));
  d.frame();
  return {};
}

Outcome checkWait(const StepWords& w, const FlowReading&) {
  return need(w.size() == 2 && aDuration(w[1]),
              "wait needs milliseconds from 0 to " + std::to_string(mostWait) + " (a day)");
}

Outcome stepWait(Driver& d, const StepWords& w) {
  d.wait(*parseWhole(w[1]));
  return {};
}

Outcome checkTap(const StepWords& w, const FlowReading& reading) {
  if (w.size() != 2) return Outcome::failed("tap needs an id or x,y");
  return need(!parsePoint(w[1]) || insideScreen(w[1], reading.content),
              "tap needs a point" + screenText(reading.content));
}

Outcome stepTap(Driver& d, const StepWords& w) {
  if (auto point = parsePoint(w[1])) {
    d.tapAt(*point);
    return {};
  }
  return need(d.tap(w[1]), d.error());
}

// "tap link <text or address>": a link shown in a web view, tapped where a finger would.
Outcome stepTapLink(Driver& d, const StepWords& w) {
  const std::string wanted = w.joinFrom(2);
  auto point = web::linkTapPoint(d.engine(), wanted);
  if (!point) return Outcome::failed("no web view shows a link " + wanted);
  d.tapAt(*point);
  return {};
}

Outcome stepTapAny(Driver& d, const StepWords& w) {
  d.tapAny(w[2]);  // tapping where nothing is holds, as for a player
  return {};
}

Outcome checkDrag(const StepWords& w, const FlowReading& reading) {
  return need((w.size() == 3 || (w.size() == 4 && aDuration(w[3]))) &&
                  insideScreen(w[1], reading.content) && insideScreen(w[2], reading.content),
              "drag needs x,y x,y" + screenText(reading.content) + ", and [ms] from 0 to a day");
}

Outcome stepDrag(Driver& d, const StepWords& w) {
  d.drag(*parsePoint(w[1]), *parsePoint(w[2]), w.size() == 4 ? *parseWhole(w[3]) : 300);
  return {};
}

// A circle's own time, or 1000 ms a turn.
std::optional<long long> circleTime(const StepWords& w) {
  if (w.size() == 4) return parseWhole(w[3]);
  const auto turns = parseNumber(w[2]);
  if (!turns || std::abs(*turns) * 1000 > mostWait) return std::nullopt;
  return std::llround(std::abs(*turns) * 1000);
}

Outcome checkCircle(const StepWords& w, const FlowReading&) {
  const bool words = (w.size() == 3 || w.size() == 4) && parseNumber(w[2]);
  const auto ms = words ? circleTime(w) : std::nullopt;
  return need(ms && *ms >= 0 && *ms <= mostWait,
              "circle needs an id, a number of turns and [ms] from 0 to a day");
}

// "circle <id> <turns> [ms]": one finger round the middle of an object, clockwise on screen
// (negative turns: anticlockwise), at a third of its size from the middle; 1000 ms a turn.
Outcome stepCircle(Driver& d, const StepWords& w) {
  DisplayPtr object = d.find(w[1]);
  if (!object || !object->effectivelyVisible()) {
    return Outcome::failed("no visible display object " + w[1]);
  }
  const Rect box = object->contentBox();
  d.circle(box.center(), std::min(box.width, box.height) / 3, *parseNumber(w[2]), *circleTime(w));
  return {};
}

// The step that "repeat N MS <step>" repeats.
StepWords repeatedStep(const StepWords& w) {
  StepWords inner;
  inner.assign(w.begin() + 3, w.end());
  inner.line = w.rawFrom(3);
  return inner;
}

Outcome checkRepeat(const StepWords& w, const FlowReading& reading) {
  auto times = w.size() >= 4 ? parseWhole(w[1]) : std::nullopt;
  if (!times || *times < 1 || !aDuration(w[2]) || w[3] == "repeat") {
    return Outcome::failed("repeat needs a count, milliseconds and a step");
  }
  return reading.readStep(repeatedStep(w));
}

Outcome runStep(Driver& d, const StepWords& w);

// "repeat N MS <step>": the step N times, one every MS milliseconds, until one fails.
Outcome stepRepeat(Driver& d, const StepWords& w) {
  const StepWords inner = repeatedStep(w);
  const long long every = *parseWhole(w[2]);
  for (long long i = *parseWhole(w[1]); i > 0; --i) {
    const Millis next = d.engine().now() + every;
    if (Outcome outcome = runStep(d, inner); !outcome.held()) return outcome;
    d.wait(next - d.engine().now());
  }
  return {};
}

Outcome checkShake(const StepWords& w, const FlowReading&) {
  if (w.size() == 1) return {};
  const auto times = w.size() == 3 ? parseWhole(w[1]) : std::nullopt;
  return need(times && *times >= 1 && aDuration(w[2]),
              "shake needs no arguments, or a count of 1 or more and milliseconds from 0 to a day");
}

// "shake", or "shake N MS": N shakes, each followed by MS milliseconds (a player's rhythm).
Outcome stepShake(Driver& d, const StepWords& w) {
  const long long every = w.size() == 3 ? *parseWhole(w[2]) : 0;
  for (long long i = w.size() == 3 ? *parseWhole(w[1]) : 1; i > 0; --i) {
    const Millis next = d.engine().now() + every;
    d.shake();
    d.wait(next - d.engine().now());
  }
  return {};
}

Outcome checkKey(const StepWords& w, const FlowReading& reading) {
  const bool known =
      w.size() == 2 && (w[1] == "back" || w[1] == "volumeUp" || w[1] == "volumeDown");
  if (!known) return need(false, "key needs back, volumeUp or volumeDown");
  return need(w[1] != "back" || reading.platform != PlatformName::ios, "an iPhone has no back key");
}

Outcome stepKey(Driver& d, const StepWords& w) {
  d.key(w[1]);
  return {};
}

Outcome stepAlert(Driver& d, const StepWords& w) {
  return need(d.pressAlert(w.joinFrom(1)), d.error());
}

Outcome stepType(Driver& d, const StepWords& w) {
  return need(d.type(w[1], w.joinFrom(2)), d.error());
}

// "notifications allow" or "notifications deny": the user's answer to the system's prompt.
Outcome stepNotifications(Driver& d, const StepWords& w) {
  const bool answered = d.engine().notifications().permission().answer(w[1] == "allow");
  d.frame();
  return need(answered, "no notification permission prompt is open");
}

Outcome stepKeyboard(Driver& d, const StepWords& w) {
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
Outcome stepPick(Driver& d, const StepWords& w) {
  auto wheel = std::dynamic_pointer_cast<PickerWheel>(d.engine().nativeControls().find(w[1]));
  if (!wheel || !d.engine().nativeControls().shows(*wheel)) {
    return Outcome::failed("no picker " + w[1] + " is shown");
  }
  if (w.size() - 2 > wheel->columnCount()) {
    return Outcome::failed("picker " + w[1] + " has " + std::to_string(wheel->columnCount()) +
                           " columns");
  }
  for (std::size_t i = 0; i + 2 < w.size(); ++i) {
    const auto& values = wheel->column(i).values;
    const auto found = std::find(values.begin(), values.end(), w[i + 2]);
    const std::string where = "column " + std::to_string(i + 1) + " of " + w[1];
    if (found == values.end()) return Outcome::failed(where + " has no value " + w[i + 2]);
    turnColumn(d, *wheel, i, static_cast<std::size_t>(found - values.begin()));
    if (wheel->value(i) != w[i + 2])
      return Outcome::failed(where + " stopped at " + wheel->value(i));
  }
  return {};
}

// "camera take" or "camera cancel": how the camera's next capture ends.
Outcome stepCamera(Driver& d, const StepWords& w) {
  d.setNextCameraChoice(w[1] == "take" ? CameraChoice::take : CameraChoice::cancel);
  return {};
}

// "microphone allow" or "microphone deny": answers the system's open microphone prompt.
Outcome stepMicrophone(Driver& d, const StepWords& w) {
  return need(d.engine().permissions().answer(Microphone::permissionKind, w[1] == "allow"),
              "no microphone permission is being asked");
}

// A check that the words from `first` on are JSON, after at least one word before them.
StepCheck jsonFrom(std::size_t first, std::string reason) {
  return [first, reason](const StepWords& w, const FlowReading&) {
    return need(w.size() > first && parseJson(w.rawFrom(first)).has_value(), reason);
  };
}

// "store <key> <JSON>": stores a value as the app would (results, test switches).
Outcome stepStore(Driver& d, const StepWords& w) {
  return need(d.engine().automation().setValue(w[1], *parseJson(w.rawFrom(2))),
              "the app refuses " + w.rawFrom(2));
}

Outcome stepScreenshot(Driver& d, const StepWords& w) {
  return need(d.screenshot(w[1]), d.error());
}

Outcome stepDump(Driver& d, const StepWords& w) {
  return need(writeStateDump(d.engine(), w[1]), "cannot write " + w[1]);
}

Outcome stepOnline(Driver& d, const StepWords& w) {
  d.host().setOnline(w[0] == "online");
  d.frame();
  return {};
}

Outcome stepRestart(Driver& d, const StepWords&) {
  d.restart();
  return {};
}

Outcome stepSystemEvent(Driver& d, const StepWords& w) {
  d.engine().deliverSystemEvent(w[0] == "suspend" ? SystemEvent::applicationSuspend
                                                  : SystemEvent::applicationResume);
  d.frame();
  return {};
}

Outcome expectScene(Driver& d, const StepWords& w) {
  const std::string scene = d.currentScene();
  return need(scene == w[2], "the scene is " + scene);
}

Outcome expectAlert(Driver& d, const StepWords& w) {
  const Alert* alert = d.engine().alerts().current();
  if (alert == nullptr) return Outcome::failed("no alert is open");
  return need(alert->title == w[2] && alert->message == w[3],
              "the alert is \"" + alert->title + "\" \"" + alert->message + "\"");
}

Outcome checkNoAlert(const StepWords& w, const FlowReading&) {
  return need(w.size() == 3 && w[2] == "alert", "expect no takes the word alert");
}

Outcome expectNoAlert(Driver& d, const StepWords&) {
  const Alert* alert = d.engine().alerts().current();
  return need(alert == nullptr, alert ? "an alert is open: " + alert->title : "");
}

Outcome expectShown(Driver& d, const StepWords& w, bool wanted) {
  DisplayPtr object = d.find(w[2]);
  if (!object) return need(!wanted, d.notOnScreen(w[2]));
  const bool shown = object->effectivelyVisible() && object->effectiveAlpha() > 0;
  return need(shown == wanted, w[2] + (shown ? " is visible" : " is hidden"));
}

Outcome expectValue(Driver& d, const StepWords& w) {
  auto value = d.engine().automation().value(w[2]);
  const std::string seen = value ? jsonText(*value) : "no value";
  return need(value && *value == *parseJson(w.rawFrom(3)), w[2] + " is " + seen);
}

Outcome expectEvent(Driver& d, const StepWords& w) {
  const auto& events = d.engine().analytics().events();
  const std::string name = w.joinFrom(2);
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

Outcome expectState(Driver& d, const StepWords& w) {
  const Json state = stateDump(d.engine());
  const std::optional<Json> seen = atPointer(state, w[2]);
  if (!seen) return Outcome::failed(w[2] + " is not a JSON pointer into the state");
  return need(*seen == *parseJson(w.rawFrom(3)), w[2] + " is " + jsonText(*seen));
}

// The engine's steps. A name of two words is a kind of the step its first word names.
const std::map<std::string, Step>& engineSteps() {
  static const std::map<std::string, Step> table = {
      {"now", {checkNow, stepNow}},
      {"phone-clock", {checkNow, stepPhoneClock}},
      {"wait", {checkWait, stepWait}},
      {"tap", {checkTap, stepTap}},
      {"tap link", {leastWords(3, "tap link needs a text or an address"), stepTapLink}},
      {"tap any", {wordCount(3, "tap any needs an id prefix"), stepTapAny}},
      {"drag", {checkDrag, stepDrag}},
      {"circle", {checkCircle, stepCircle}},
      {"repeat", {checkRepeat, stepRepeat}},
      {"shake", {checkShake, stepShake}},
      {"key", {checkKey, stepKey}},
      {"alert", {leastWords(2, "alert needs a button label"), stepAlert}},
      {"type", {leastWords(3, "type needs an id and a text"), stepType}},
      {"keyboard", {wordCount(2, "keyboard needs a key name"), stepKeyboard}},
      {"camera", {oneOf({"take", "cancel"}, "camera needs take or cancel"), stepCamera}},
      {"microphone", {oneOf({"allow", "deny"}, "microphone needs allow or deny"), stepMicrophone}},
      {"notifications",
       {oneOf({"allow", "deny"}, "notifications needs allow or deny"), stepNotifications}},
      {"store", {jsonFrom(2, "store needs a key and JSON"), stepStore}},
      {"pick", {leastWords(3, "pick needs a picker id and values"), stepPick}},
      {"screenshot", {wordCount(2, "screenshot needs a file"), stepScreenshot}},
      {"dump", {wordCount(2, "dump needs a file"), stepDump}},
      {"online", {wordCount(1, "online takes no arguments"), stepOnline}},
      {"offline", {wordCount(1, "offline takes no arguments"), stepOnline}},
      {"suspend", {wordCount(1, "suspend takes no arguments"), stepSystemEvent}},
      {"resume", {wordCount(1, "resume takes no arguments"), stepSystemEvent}},
      {"restart", {wordCount(1, "restart takes no arguments"), stepRestart}},
      {"expect scene", {wordCount(3, "expect scene needs a scene name"), expectScene}},
      {"expect alert", {wordCount(4, "expect alert needs \"title\" \"message\""), expectAlert}},
      {"expect no", {checkNoAlert, expectNoAlert}},
      {"expect visible",
       {wordCount(3, "expect visible needs an id"),
        [](Driver& d, const StepWords& w) { return expectShown(d, w, true); }}},
      {"expect hidden",
       {wordCount(3, "expect hidden needs an id"),
        [](Driver& d, const StepWords& w) { return expectShown(d, w, false); }}},
      {"expect value", {jsonFrom(3, "expect value needs a key and JSON"), expectValue}},
      {"expect event", {leastWords(3, "expect event needs an event name"), expectEvent}},
      {"expect state", {jsonFrom(3, "expect state needs a JSON pointer and JSON"), expectState}},
  };
  return table;
}

// The row a step's words name in one table: its two-word kind where there is one, else its name.
template <class Target>
const FlowStep<Target>* rowIn(const std::map<std::string, FlowStep<Target>>& table,
                              const StepWords& w) {
  if (w.size() >= 2) {
    if (auto kind = table.find(w[0] + " " + w[1]); kind != table.end()) return &kind->second;
  }
  auto step = table.find(w[0]);
  return step == table.end() ? nullptr : &step->second;
}

// Whether `name` is a step with kinds, in either table.
bool hasKinds(const std::string& name, const AppFlowSteps& appSteps) {
  const std::string prefix = name + " ";
  const auto kinded = [&prefix](const auto& row) { return row.first.starts_with(prefix); };
  return std::any_of(engineSteps().begin(), engineSteps().end(), kinded) ||
         std::any_of(appSteps.begin(), appSteps.end(), kinded);
}

Outcome unknownStep(const StepWords& w, const AppFlowSteps& appSteps) {
  if (!hasKinds(w[0], appSteps)) return Outcome::failed("unknown step " + w[0]);
  if (w.size() < 2) return Outcome::failed(w[0] + " needs what to " + w[0]);
  return Outcome::failed("unknown " + w[0] + " " + w[1]);
}

// The engine's steps come first; the app adds steps, it does not change the engine's.
Outcome checkStep(const StepWords& w, const FlowReading& reading, const AppFlowSteps& appSteps) {
  if (const Step* step = rowIn(engineSteps(), w)) return step->check(w, reading);
  if (const FlowStep<Engine>* step = rowIn(appSteps, w)) return step->check(w, reading);
  return unknownStep(w, appSteps);
}

Outcome runStep(Driver& d, const StepWords& w) {
  if (const Step* step = rowIn(engineSteps(), w)) return step->run(d, w);
  if (const FlowStep<Engine>* step = rowIn(d.appSteps(), w)) return step->run(d.engine(), w);
  return unknownStep(w, d.appSteps());
}

// Splits a step into words; "double quoted" words may hold spaces. `unterminated` is set when a
// quote is left open at the end of the line.
StepWords splitStep(const std::string& line, bool& unterminated) {
  StepWords words;
  words.line = line;
  std::string word;
  bool quoted = false;
  bool inWord = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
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
  unterminated = quoted;
  return words;
}

// One step of a flow file, with where it stands.
struct FlowLine {
  int number = 0;
  StepWords words;
  bool unterminated = false;
};

// The flow's steps: every line but blanks and `#` comments.
std::vector<FlowLine> readLines(const std::string& flowText) {
  std::vector<FlowLine> lines;
  std::istringstream in(flowText);
  std::string line;
  for (int number = 1; std::getline(in, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos || line[first] == '#') continue;
    FlowLine read{.number = number};
    read.words = splitStep(line, read.unterminated);
    lines.push_back(std::move(read));
  }
  return lines;
}

FlowResult checkLines(const std::vector<FlowLine>& lines, FlowReading reading,
                      const AppFlowSteps& appSteps) {
  reading.readStep = [&reading, &appSteps](const StepWords& w) {
    return checkStep(w, reading, appSteps);
  };
  for (const FlowLine& line : lines) {
    const Outcome problem =
        line.unterminated ? Outcome::failed("a quote is not closed") : reading.readStep(line.words);
    if (!problem.held()) {
      return FlowResult{false, line.number, line.words.line, problem.reason(), true};
    }
  }
  return {};
}

}  // namespace

FlowResult checkFlow(const std::string& flowText, const FlowReading& reading,
                     const AppFlowSteps& appSteps) {
  return checkLines(readLines(flowText), reading, appSteps);
}

FlowResult runFlow(Driver& driver, const std::string& flowText) {
  const std::vector<FlowLine> lines = readLines(flowText);
  const FlowReading reading{.content = driver.engine().content(),
                            .platform = driver.engine().config().platform,
                            .zone = driver.engine().config().zone};
  if (FlowResult checked = checkLines(lines, reading, driver.appSteps()); !checked.passed) {
    return checked;
  }
  for (const FlowLine& line : lines) {
    const Outcome outcome = runStep(driver, line.words);
    if (!outcome.held()) return FlowResult{false, line.number, line.words.line, outcome.reason()};
  }
  return {};
}

}  // namespace platform::headless
