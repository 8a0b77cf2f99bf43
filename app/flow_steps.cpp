#include "app/flow_steps.h"

#include "app/app.h"
#include "app/module/mod_parental_gate.h"
#include "platform/core/engine.h"

namespace app {

namespace {

// "expect back <scene>": where the back button leads now.
platform::StepOutcome expectBack(platform::Engine& engine, const platform::StepWords& words) {
  auto back = engine.automation().section("global_back_sence");
  const std::string value = back && back->is_string() ? back->get<std::string>() : "(none)";
  return platform::need(value == words[2], "global_back_sence is " + value);
}

// "gate pass" or "gate fail": answers the open parental gate as an adult, or wrongly.
platform::StepOutcome answerGate(platform::Engine& engine, const platform::StepWords& words) {
  mod_parental_gate::ParentalGate& gate = *appOf(engine).parentalGate;
  if (!gate.isOpen()) return platform::StepOutcome::failed("no parental gate is open");
  return platform::need(gate.answer(words[1] == "pass"), "the parental gate is locked");
}

}  // namespace

platform::AppFlowSteps flowSteps() {
  return {
      {"expect back", {platform::wordCount(3, "expect back needs a scene name"), expectBack}},
      {"gate", {platform::oneOf({"pass", "fail"}, "gate needs pass or fail"), answerGate}},
  };
}

}  // namespace app
