#include "app/flow_steps.h"

#include "platform/core/engine.h"

namespace app {

namespace {

// "expect back <scene>": where the back button leads now.
platform::StepOutcome expectBack(platform::Engine& engine, const platform::StepWords& words) {
  auto back = engine.automation().section("global_back_sence");
  const std::string value = back && back->is_string() ? back->get<std::string>() : "(none)";
  return platform::need(value == words[2], "global_back_sence is " + value);
}

}  // namespace

platform::AppFlowSteps flowSteps() {
  return {
      {"expect back", {platform::wordCount(3, "expect back needs a scene name"), expectBack}},
  };
}

}  // namespace app
