// The Box2D side of the physics world. Box2D's contact callbacks only queue what touched;
// the queue is delivered after the step, when bodies may be created and destroyed again.
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <utility>
#include <vector>

#include "platform/core/engine.h"
#include "platform/physics/physics.h"

namespace platform::physics {

namespace {

constexpr int velocityIterations = 8;
constexpr int positionIterations = 3;
constexpr double radiansToDegrees = 180 / std::numbers::pi;

// Holds ids, not pointers: a listener called earlier in the same delivery may have destroyed the
// body, and its id is then simply not found.
struct QueuedContact {
  std::uintptr_t a = 0;
  std::uintptr_t b = 0;
  CollisionPhase phase = CollisionPhase::began;
};

class ContactQueue : public b2ContactListener {
 public:
  void BeginContact(b2Contact* contact) override { queue(contact, CollisionPhase::began); }
  // Destroying a touching body also ends its contacts, outside a step. That event waits for the
  // next delivery, where the destroyed body's id is no longer found, so no listener hears it.
  void EndContact(b2Contact* contact) override { queue(contact, CollisionPhase::ended); }
  // Leaves an empty queue behind, so events raised by a listener's removals do not change the list
  // being walked.
  std::vector<QueuedContact> take() { return std::exchange(contacts_, {}); }

 private:
  void queue(b2Contact* contact, CollisionPhase phase) {
    contacts_.push_back({contact->GetFixtureA()->GetBody()->GetUserData().pointer,
                         contact->GetFixtureB()->GetBody()->GetUserData().pointer, phase});
  }
  std::vector<QueuedContact> contacts_;
};

}  // namespace

struct World::Impl {
  struct Body {
    // Owned by the Box2D world and valid until destroy().
    b2Body* body = nullptr;
    std::weak_ptr<DisplayObject> object;
    std::function<void(const Collision&)> onCollision;
  };

  explicit Impl(double scale)
      : unitsPerMetre(scale), world(b2Vec2(0, static_cast<float>(defaultGravity))) {
    world.SetContactListener(&contacts);
  }

  // With 30 units to the metre, the point (150, 60) becomes (5, 2). placeObjects() does the
  // reverse.
  b2Vec2 metres(double x, double y) const {
    return {static_cast<float>(x / unitsPerMetre), static_cast<float>(y / unitsPerMetre)};
  }

  Body* find(std::uintptr_t id) {
    auto found = bodies.find(id);
    return found == bodies.end() ? nullptr : &found->second;
  }
  std::uintptr_t idOf(const DisplayObject& object) const {
    auto found = ids.find(&object);
    // Ids start at 1, so 0 can mean "no body", and find(0) gives null.
    return found == ids.end() ? 0 : found->second;
  }
  void destroy(std::uintptr_t id);
  void removeOrphans();
  void placeObjects();
  void deliver(const QueuedContact& contact);
  void notify(std::uintptr_t self, std::uintptr_t other, CollisionPhase phase);

  double unitsPerMetre;
  ContactQueue contacts;  // before the world, which refers to it until it goes
  b2World world;
  std::map<std::uintptr_t, Body> bodies;
  std::map<const DisplayObject*, std::uintptr_t> ids;
  std::uintptr_t nextId = 1;
};

void World::Impl::destroy(std::uintptr_t id) {
  Body* found = find(id);
  if (found == nullptr) return;
  world.DestroyBody(found->body);
  // Matched by id and not by address: a new object may stand where a gone one was, and its entry
  // must stay.
  std::erase_if(ids, [id](const auto& entry) { return entry.second == id; });
  bodies.erase(id);
}

void World::Impl::removeOrphans() {
  std::vector<std::uintptr_t> gone;
  for (const auto& [id, body] : bodies) {
    // Gathered first, because destroy() erases from the map being walked here.
    if (body.object.expired()) gone.push_back(id);
  }
  for (std::uintptr_t id : gone) destroy(id);
}

void World::Impl::placeObjects() {
  for (auto& [id, entry] : bodies) {
    auto object = entry.object.lock();
    // A static body never moves its object, and moving that object later does not move the body.
    // For a dynamic body, each step overwrites the object's x and y.
    if (!object || entry.body->GetType() == b2_staticBody) continue;
    const b2Vec2 position = entry.body->GetPosition();
    object->x = position.x * unitsPerMetre;
    object->y = position.y * unitsPerMetre;
    if (!entry.body->IsFixedRotation())
      object->rotation = entry.body->GetAngle() * radiansToDegrees;
  }
}

void World::Impl::notify(std::uintptr_t self, std::uintptr_t other, CollisionPhase phase) {
  Body* a = find(self);
  Body* b = find(other);
  if (a == nullptr || b == nullptr || !a->onCollision) return;
  DisplayPtr selfObject = a->object.lock();
  DisplayPtr otherObject = b->object.lock();
  if (!selfObject || !otherObject) return;
  auto listener = a->onCollision;  // the listener may remove its own body
  listener(Collision{phase, std::move(selfObject), std::move(otherObject)});
}

void World::Impl::deliver(const QueuedContact& contact) {
  // If the first listener removes either body, the second call finds it missing and returns.
  notify(contact.a, contact.b, contact.phase);
  notify(contact.b, contact.a, contact.phase);
}

World::World(Engine& engine, Scope::Token owner, double unitsPerMetre)
    : impl_(std::make_unique<Impl>(unitsPerMetre)), engine_(engine), owner_(std::move(owner)) {}

double World::unitsPerMetre() const {
  return impl_->unitsPerMetre;
}

World::~World() {
  // The frame listener holds a bare `this`, so its scope is closed before anything that step()
  // uses is destroyed.
  runScope_.close();
}

void World::start() {
  // A second listener would step the world twice a frame.
  if (running_) return;
  running_ = true;
  engine_.onFrame(
      [this] {
        // Each call advances the world by a fixed 1/30 s, whatever real time has passed.
        if (alive(owner_)) step();
      },
      runScope_.token());
}

void World::pause() {
  running_ = false;
  runScope_.close();
}

void World::setGravity(double x, double y) {
  impl_->world.SetGravity(b2Vec2(static_cast<float>(x), static_cast<float>(y)));
}

bool World::addBody(const DisplayPtr& object, const BodySpec& spec) {
  // hasBody() does not count a body whose object has gone, so a new object at the same address
  // still gets its own.
  if (!object || hasBody(*object)) return false;
  const std::uintptr_t id = impl_->nextId++;
  b2BodyDef definition;
  definition.type = spec.type == BodyType::dynamicBody ? b2_dynamicBody : b2_staticBody;
  definition.position = impl_->metres(object->x, object->y);
  definition.angle = static_cast<float>(object->rotation / radiansToDegrees);
  definition.fixedRotation = spec.isFixedRotation;
  definition.userData.pointer = id;
  b2Body* body = impl_->world.CreateBody(&definition);

  const Size size = object->size();
  // SetAsBox takes half sizes: a width of 60 units at scale 2, with 30 units to the metre, gives
  // 60 * 2 / 2 / 30 = 2 m. A mirrored object's negative scale counts as positive.
  const b2Vec2 half = impl_->metres(size.width * std::abs(object->xScale) / 2,
                                    size.height * std::abs(object->yScale) / 2);
  b2PolygonShape box;
  // The lower limit keeps an object without width or height from making a flat polygon.
  box.SetAsBox(std::max(half.x, b2_linearSlop), std::max(half.y, b2_linearSlop));
  b2FixtureDef fixture;
  fixture.shape = &box;
  fixture.density = static_cast<float>(spec.density);
  fixture.friction = static_cast<float>(spec.friction);
  fixture.restitution = static_cast<float>(spec.bounce);
  fixture.filter.categoryBits = spec.categoryBits;
  fixture.filter.maskBits = spec.maskBits;
  body->CreateFixture(&fixture);

  impl_->bodies[id] = Impl::Body{body, object, spec.onCollision};
  impl_->ids[object.get()] = id;
  return true;
}

bool World::hasBody(const DisplayObject& object) const {
  const std::uintptr_t id = impl_->idOf(object);
  return id != 0 && !impl_->bodies.at(id).object.expired();
}

void World::removeBody(const DisplayObject& object) {
  impl_->destroy(impl_->idOf(object));
}

void World::applyForce(const DisplayObject& object, double x, double y) {
  Impl::Body* body = impl_->find(impl_->idOf(object));
  // The last argument wakes a sleeping body, which would otherwise ignore the force.
  if (body != nullptr)
    body->body->ApplyForceToCenter(b2Vec2(static_cast<float>(x), static_cast<float>(y)), true);
}

std::size_t World::bodyCount() const {
  // Bodies whose objects have gone still count until the next step removes them.
  return impl_->bodies.size();
}

void World::step() {
  // Orphans go before the step, so they cannot push other bodies. Objects are placed before the
  // delivery, so listeners see the new positions.
  impl_->removeOrphans();
  impl_->world.Step(static_cast<float>(stepSeconds), velocityIterations, positionIterations);
  impl_->placeObjects();
  for (const QueuedContact& contact : impl_->contacts.take()) impl_->deliver(contact);
}

}  // namespace platform::physics
