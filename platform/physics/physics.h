// The physics world of the games: Box2D bodies bound to display objects, by default 30 content
// units to the metre (a world may choose its own scale), stepped at 1/30 s from an engine frame
// listener while the world runs. Collision events are gathered during a step and delivered after
// it, so a listener may remove bodies.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/display.h"
#include "platform/core/scope.h"

namespace platform {
class Engine;
}

namespace platform::physics {

enum class BodyType { staticBody, dynamicBody };

enum class CollisionPhase { began, ended };

struct Collision {
  CollisionPhase phase = CollisionPhase::began;
  DisplayPtr self;   // the object whose listener is called
  DisplayPtr other;  // the object it touched
};

// A body of the object's rectangle (its size times its scale), placed at the object's x and y,
// which should be its centre (the default anchor).
struct BodySpec {
  BodyType type = BodyType::dynamicBody;
  double density = 1;
  double friction = 0.3;
  double bounce = 0;
  bool isFixedRotation = false;
  // Two bodies collide when each one's category bits meet the other's mask bits.
  std::uint16_t categoryBits = 0x0001;
  std::uint16_t maskBits = 0xFFFF;
  std::function<void(const Collision&)> onCollision;
};

class World {
 public:
  static constexpr double defaultUnitsPerMetre = 30;
  static constexpr double stepSeconds = 1.0 / 30;
  static constexpr double defaultGravity = 9.8;  // m/s², downward

  // The world steps only while `owner` lives (a scene's scope) and only once started.
  // `unitsPerMetre` sets how large the bodies are in metres, so how fast gravity and forces move
  // them on screen.
  World(Engine& engine, Scope::Token owner, double unitsPerMetre = defaultUnitsPerMetre);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  void start();
  void pause();
  bool running() const { return running_; }
  double unitsPerMetre() const;
  // In m/s²; y points down the screen, as content coordinates do.
  void setGravity(double x, double y);

  // Gives `object` a body; an object that already has one keeps it and false is returned.
  bool addBody(const DisplayPtr& object, const BodySpec& spec);
  bool hasBody(const DisplayObject& object) const;
  // Removes the object's body (the object stays on screen). Safe from collision listeners.
  void removeBody(const DisplayObject& object);
  // A force in newtons at the body's centre, applied during the next step only.
  void applyForce(const DisplayObject& object, double x, double y);
  std::size_t bodyCount() const;

  // One step of 1/30 s: moves the bodies, puts their objects where they are, then delivers
  // the step's collisions. Bodies whose objects have gone are removed first.
  void step();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
  Engine& engine_;
  Scope::Token owner_;
  Scope runScope_;  // owns the frame listener while the world runs
  bool running_ = false;
};

}  // namespace platform::physics
