#include "platform/core/tweens.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/core/display.h"

namespace platform {
namespace {

// Tweens of two scenes can end in the same frame; when the first completion closes the
// other scene (a scene change does), the other's completion must not run any more.
TEST(Tweens, ACompletionWhoseOwnerClosedInTheSameFrameDoesNotRun) {
  Tweens tweens;
  auto first = std::make_shared<Group>();
  auto second = std::make_shared<Group>();
  Scope firstOwner;
  auto secondOwner = std::make_unique<Scope>();
  bool secondRan = false;
  tweens.to(0, first,
            TweenSpec{.time = 100, .alpha = 0.0, .onComplete = [&] { secondOwner.reset(); }},
            firstOwner.token());
  tweens.to(0, second,
            TweenSpec{.time = 100, .alpha = 0.0, .onComplete = [&] { secondRan = true; }},
            secondOwner->token());
  tweens.advance(0);
  tweens.advance(100);
  EXPECT_FALSE(secondRan);
  EXPECT_EQ(first->alpha, 0.0);
}

}  // namespace
}  // namespace platform
