/*
 * Counts full clockwise turns of a wheel under the player's finger and reports each to the frame,
 * which was given the stage goals and the three meals. onWheelTouch turns touches into angles, and
 * follow adds up the steps between them until they make a turn. Beside this, a timer drops
 * ingredients that fade out on an unseen band across the middle of the screen; they have no effect
 * on the count. Touches and ingredients start with startGame, and time-out stops the ingredients
 * and pauses the world.
 */
#include "app/event_game_cake.h"

#include <cmath>
#include <numbers>

#include "app/game_collisions.h"
#include "app/scene_kit.h"

namespace app {

namespace {

constexpr const char* elements = "assets/game/game3_elements.png";
constexpr StageRule stages{{20, 38, 46}, 100};

constexpr int wheelFrame = 7;
constexpr double wheelSize = 500;
constexpr double wheelRise = 102;  // the wheel's centre above the middle of the screen
constexpr double fullTurn = 360;
constexpr double longestStep = 200;  // a longer jump of the finger is not a turn
constexpr std::array<const char*, 3> mealIds = {"frenchFries_left", "frenchFries_middle",
                                                "frenchFries_right"};
constexpr std::array<double, 3> mealX = {130, 320, 510};
constexpr double mealRise = 210;  // the meals' centres above the bottom edge
constexpr int firstMealFrame = 8;

constexpr platform::Millis ingredientInterval = 500;
constexpr int ingredientFrames = 6;
constexpr double ingredientSize = 124;
constexpr double ingredientTop = 50;
constexpr double ingredientMargin = 64;
constexpr double bandHeight = 100;

// The angle of `point` seen from `centre`, in degrees from the positive x axis toward the
// positive y axis (clockwise on screen), from 0 up to 360.
double angleOf(platform::Point point, platform::Point centre) {
  // atan2 gives -180 to 180, so the negative half is moved up by a full turn: a point straight
  // below the centre gives 90, one straight above gives -90 and so 270.
  const double degrees =
      std::atan2(point.y - centre.y, point.x - centre.x) * 180 / std::numbers::pi;
  return degrees < 0 ? degrees + fullTurn : degrees;
}

}  // namespace

EventGameCake::EventGameCake(App& app)
    : GameSceneFrame(app, games::all()[2], FrameOptions{.physics = true, .stageBar = true}) {}

platform::Point EventGameCake::wheelCentre() const {
  return {wheel_->x, wheel_->y};
}

void EventGameCake::buildGame(platform::Group& layer) {
  const platform::Size content = app_.engine.content();
  wheel_ = layer.insert(std::make_shared<platform::SpriteObject>(sheetFor(elements)));
  wheel_->id = "wheel";
  wheel_->frame = wheelFrame;
  wheel_->width = wheel_->height = wheelSize;
  wheel_->x = content.width / 2;
  wheel_->y = content.height / 2 - wheelRise;

  for (std::size_t i = 0; i < meals_.size(); ++i) {
    // Each meal takes two consecutive frames, from 8, 10 and 12; the ingredients use 1 to 6 and
    // the wheel 7.
    auto meal = layer.insert(std::make_shared<platform::SpriteObject>(
        games::framesOf(elements, firstMealFrame + 2 * static_cast<int>(i), 2)));
    meal->id = mealIds[i];
    meal->x = mealX[i];
    meal->y = content.height - mealRise;
    meals_[i] = meal;
  }
  // Has to follow the loop, which fills meals_.
  setStageGoals(stages, meals_);

  band_ = layer.insert(std::make_shared<platform::RectShape>(content.width, bandHeight));
  band_->id = "catching_band";
  // The band is never seen and serves only as a body to land on. With a content height of 1136 it
  // reaches from 518 to 618.
  band_->alpha = 0;
  band_->x = content.width / 2;
  band_->y = content.height / 2;
}

void EventGameCake::resetGame() {
  lastAngle_ = 0;
  turned_ = 0;
  turns_ = 0;
  rotateSound_ = true;
  wheel_->rotation = 0;
  // The wheel takes no touches until startGame adds the listener.
  wheel_->touch = nullptr;
  for (const auto& meal : meals_) meal->frame = 1;
  world().addBody(band_, {.type = platform::physics::BodyType::staticBody,
                          .density = 1,
                          .friction = 0,
                          .bounce = 0,
                          .categoryBits = collision::catching,
                          .maskBits = collision::spare | collision::falling});
}

void EventGameCake::startGame() {
  listen(*wheel_, [this](const platform::TouchEvent& touch) { onWheelTouch(touch); });
  spawner_ = app_.engine.every(
      ingredientInterval, platform::Timers::forever, [this](int) { spawnIngredient(); },
      playScope());
}

void EventGameCake::onWheelTouch(const platform::TouchEvent& touch) {
  if (!playing()) return;
  const double angle = angleOf({touch.x, touch.y}, wheelCentre());
  switch (touch.phase) {
    case platform::TouchPhase::began:
      // The starting angle is stored without turning the wheel; otherwise the first move would be
      // measured from where the previous touch ended.
      lastAngle_ = angle;
      // The focus keeps this touch's events coming to the wheel when the finger slides off it,
      // until the end or cancel branch gives it up.
      app_.engine.input().setFocus(wheel_.get(), touch.touchId);
      break;
    case platform::TouchPhase::moved:
      follow(angle);
      break;
    case platform::TouchPhase::ended:
    case platform::TouchPhase::cancelled:
      app_.engine.input().setFocus(nullptr, touch.touchId);
      break;
  }
}

// Only clockwise steps shorter than 200° turn the wheel; a step across the 0° line (359° to 2°
// gives −357°) is lost like an anticlockwise one.
void EventGameCake::follow(double angle) {
  const double step = angle - lastAngle_;
  // From 10° to 25° adds 15 to both the turn and the picture. A step of 0 or less, or of 200 or
  // more, adds nothing.
  if (step > 0 && step < longestStep) {
    turned_ += step;
    wheel_->rotation += step;
  }
  // The sound plays once per turn, at the first move of it, even if that step did not count.
  // Completing a turn sets the flag again.
  if (rotateSound_) {
    rotateSound_ = false;
    playTracked("game3_rotate");
  }
  // Updated after a refused step too, so only that step is lost: 359° to 2° adds nothing, but
  // going on to 7° adds 5.
  lastAngle_ = angle;
  if (turned_ >= fullTurn) {
    // The surplus is dropped: 355 plus a step of 10 makes 365 and the next turn starts from 0. A
    // step is under 200, so one move completes at most one turn. countUnit gets the running total,
    // 1 for the first turn.
    turned_ = 0;
    rotateSound_ = true;
    countUnit(++turns_);
  }
}

void EventGameCake::spawnIngredient() {
  const platform::Size content = app_.engine.content();
  auto ingredient =
      gameLayer().insert(std::make_shared<platform::SpriteObject>(sheetFor(elements)));
  // playState counts the ingredients by this exact id, so both places must change together.
  ingredient->id = "meterial";
  ingredient->frame = app_.engine.random(1, ingredientFrames);
  ingredient->width = ingredient->height = ingredientSize;
  // The centre stays between 64 and 576 on a width of 640; half an ingredient is 62, which leaves
  // 2 units to either edge.
  ingredient->x = app_.engine.random(static_cast<int>(ingredientMargin),
                                     static_cast<int>(content.width - ingredientMargin));
  ingredient->y = ingredientTop;
  // Used only to compare addresses, to tell the band from other bodies in the collision handler.
  const platform::DisplayObject* band = band_.get();
  world().addBody(ingredient,
                  {.density = 1,
                   .friction = 0,
                   .bounce = 0,
                   .isFixedRotation = true,
                   .categoryBits = collision::falling,
                   .maskBits = collision::catching | collision::spare,
                   .onCollision = [this, band](const platform::physics::Collision& collision) {
                     // Only the first contact with the band starts a fade; the end of a contact
                     // must not start another.
                     if (collision.phase != platform::physics::CollisionPhase::began ||
                         collision.other.get() != band)
                       return;
                     // No list holds the ingredients, so this shared pointer keeps the sprite
                     // alive through the fade. Its body and sprite are removed when the fade ends,
                     // not inside the collision callback.
                     platform::DisplayPtr landed = collision.self;
                     fadeAway(landed, [this, landed] {
                       world().removeBody(*landed);
                       landed->removeSelf();
                     });
                   }});
}

void EventGameCake::onTimeOut() {
  // No new ingredient may appear once time is up; pausing the world at the end leaves those in the
  // air where they are.
  app_.engine.cancel(spawner_);
  GameSceneFrame::onTimeOut();
  world().pause();
}

platform::Json EventGameCake::playState() const {
  int ingredients = 0;
  // An ingredient that is fading out still counts until its fade removes it from the layer.
  for (const auto& child : gameLayer().children()) ingredients += child->id == "meterial";
  return {{"turns", turns_},
          {"turnedDegrees", turned_},
          {"wheelRotation", wheel_->rotation},
          {"lastAngle", lastAngle_},
          {"ingredients", ingredients}};
}

}  // namespace app
