/*
 * Turns accelerometer shakes into two separate effects: a counted unit of progress and a burst of
 * falling letters. Each has its own gate, detecting_ for the count and raining_ for the burst, and
 * a timer reopens each one. The letter timer is created paused when play starts, and a burst
 * resumes it and later pauses it again. The timers belong to the play scope, while the
 * accelerometer listener is tied to the scene's scope.
 */
#include "app/event_game_rain.h"

#include "app/game_collisions.h"
#include "app/scene_kit.h"

namespace app {

namespace {

constexpr const char* elements = "assets/game/game1_elements.png";
constexpr double samplesPerSecond = 10;
constexpr platform::Millis detectionPause = 300;
constexpr platform::Millis rainBurst = 2000;
// One letter every 200 ms over a 2000 ms burst gives about ten letters.
constexpr platform::Millis letterInterval = 200;
constexpr StageRule stages{{10, 15, 20}, 300};

// Frames 1 to 19 of the sheet are letters; the characters follow from frame 20 with two frames
// each, so the third one uses 24 and 25.
constexpr int letterFrames = 19;
constexpr double letterSize = 50;
constexpr double letterTop = 50;
constexpr double letterMargin = 64;  // letters start at least this far from either side
constexpr std::array<double, 3> characterX = {130, 320, 510};
constexpr double characterRise = 210;  // the characters' centres above the bottom edge
constexpr int firstCharacterFrame = 20;

// The letters touch nothing: they fall through the screen under the world's gravity.
const platform::physics::BodySpec letterBody{.density = 1,
                                             .friction = 0,
                                             .bounce = 0,
                                             .isFixedRotation = true,
                                             .categoryBits = collision::falling,
                                             .maskBits = collision::spare};

}  // namespace

EventGameRain::EventGameRain(App& app)
    : GameSceneFrame(app, games::all()[0], FrameOptions{.physics = true, .stageBar = true}) {}

void EventGameRain::buildGame(platform::Group& layer) {
  const double y = app_.engine.content().height - characterRise;
  for (std::size_t i = 0; i < characters_.size(); ++i) {
    auto character = layer.insert(std::make_shared<platform::SpriteObject>(
        games::framesOf(elements, firstCharacterFrame + 2 * static_cast<int>(i), 2)));
    character->id = "man" + std::to_string(i + 1);
    character->x = characterX[i];
    character->y = y;
    characters_[i] = character;
  }
  // This needs the filled characters_ array, so it comes after the loop.
  setStageGoals(stages, characters_);
}

void EventGameRain::resetGame() {
  shakes_ = 0;
  detecting_ = true;
  raining_ = false;
  for (const auto& character : characters_) character->frame = 1;
  platform::Input& input = app_.engine.input();
  input.setAccelerometerInterval(samplesPerSecond);
  // Listening begins before play does; onSample drops whatever arrives until playing() is true.
  input.addAccelerometerListener(
      [this](const platform::AccelerometerEvent& sample) { onSample(sample); }, scope().token());
}

void EventGameRain::startGame() {
  shakes_ = 0;
  detecting_ = true;
  spawner_ = app_.engine.every(
      letterInterval, platform::Timers::forever, [this](int) { spawnLetter(); }, playScope());
  // Paused at once, so that no letter falls before the first shake.
  app_.engine.timers().pause(spawner_, app_.engine.now());
}

// The two gates are checked independently: a shake during rain can still count, and one inside the
// detection pause can still start a new burst.
void EventGameRain::onSample(const platform::AccelerometerEvent& sample) {
  if (!sample.isShake || !playing()) return;
  if (detecting_) countShake();
  if (!raining_) startRain();
}

// One movement of the phone can span several samples, so counting stops for 300 ms after each hit.
// With shake samples at 0, 100, 200 and 400 ms, only the first and the last count.
void EventGameRain::countShake() {
  ++shakes_;
  detecting_ = false;
  app_.engine.after(
      detectionPause, [this] { detecting_ = true; }, playScope());
  countUnit(shakes_);
}

// While raining_ is set, further shakes neither lengthen the burst nor replay its sound: a shake
// 1500 ms in still leaves the rain ending at 2000 ms.
void EventGameRain::startRain() {
  raining_ = true;
  app_.engine.timers().resume(spawner_, app_.engine.now());
  playTracked("game1_rain");
  app_.engine.after(
      rainBurst,
      [this] {
        app_.engine.timers().pause(spawner_, app_.engine.now());
        raining_ = false;
      },
      playScope());
}

void EventGameRain::spawnLetter() {
  const platform::Size content = app_.engine.content();
  auto letter = gameLayer().insert(std::make_shared<platform::SpriteObject>(sheetFor(elements)));
  letter->id = "letter";
  letter->frame = app_.engine.random(1, letterFrames);
  letter->width = letter->height = letterSize;
  letter->x = app_.engine.random(static_cast<int>(letterMargin),
                                 static_cast<int>(content.width - letterMargin));
  letter->y = letterTop;
  // A new sprite is inserted on top of its layer, so it is sent back to fall behind the
  // characters.
  letter->toBack();
  world().addBody(letter, letterBody);
}

platform::Json EventGameRain::playState() const {
  return {{"shakes", shakes_}, {"raining", raining_}};
}

}  // namespace app
