// The form every flow step takes, the engine's own and those an app adds: how its words are
// checked when the flow is read, before anything runs, and what it does when it runs.
#pragma once

#include <concepts>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/civil_time.h"
#include "platform/core/geometry.h"
#include "platform/core/system.h"

namespace platform {

class Engine;

// The words of one step ("double quoted" words may hold spaces) and the line as written.
struct StepWords : std::vector<std::string> {
  std::string line;
  // The line after its first `first` words, as written (JSON keeps its quotes there).
  std::string rawFrom(std::size_t first) const;
  // The words from `first` on, joined by single spaces.
  std::string joinFrom(std::size_t first) const;
};

// What a check or a run gives: held, or failed with a reason. A failure always has a reason:
// one given empty reads "failed", so a step can never fail as if it held.
class StepOutcome {
 public:
  StepOutcome() = default;
  static StepOutcome failed(std::string reason);
  bool held() const { return !reason_.has_value(); }
  const std::string& reason() const;

 private:
  std::optional<std::string> reason_;
};

// Held when `ok`, else failed with `reason`.
StepOutcome need(bool ok, std::string reason);

// What a flow is read against before the app starts.
struct FlowReading {
  Size content;
  PlatformName platform = PlatformName::ios;
  WallZone zone;  // the app's wall clock, for `now`
  // The reader's own check of a whole step, for a step that holds another (repeat).
  std::function<StepOutcome(const StepWords&)> readStep;
};

// A step's read-time check: held when its words make a step that can run.
using StepCheck = std::function<StepOutcome(const StepWords&, const FlowReading&)>;

// One row of the flow language: a step on `Target` (what its run acts on). A row cannot be
// made without its read-time check, so every step a flow can name is read before it runs.
template <class Target>
class FlowStep {
 public:
  using Run = std::function<StepOutcome(Target&, const StepWords&)>;

  template <class CheckWords, class RunStep>
  requires std::is_invocable_r_v<StepOutcome, CheckWords, const StepWords&, const FlowReading&> &&
      std::is_invocable_r_v<StepOutcome, RunStep, Target&, const StepWords&>
      FlowStep(CheckWords checkWords, RunStep runStep)
      : check_(std::move(checkWords)), run_(std::move(runStep)) {}

  StepOutcome check(const StepWords& words, const FlowReading& reading) const {
    return check_(words, reading);
  }
  StepOutcome run(Target& target, const StepWords& words) const { return run_(target, words); }

 private:
  StepCheck check_;
  Run run_;
};

// The steps an app adds, by name; a name of two words ("expect back") is a kind of the step
// named by its first word. Their runs act on the running engine, reaching the app through its
// automation seam.
using AppFlowSteps = std::map<std::string, FlowStep<Engine>>;

// Read-time checks that fit most steps: exactly or at least `count` words, the step's name
// among them; otherwise the step fails with `reason`.
StepCheck wordCount(std::size_t count, std::string reason);
StepCheck leastWords(std::size_t count, std::string reason);
// One word after the step's name, one of `choices`.
StepCheck oneOf(std::vector<std::string> choices, std::string reason);

}  // namespace platform
