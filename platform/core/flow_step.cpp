/*
 * Takes the words of one step line apart and builds the checks that judge them. The functions
 * returning a StepCheck make closures that pass their condition to `need`, which gives a default
 * StepOutcome, carrying no reason, or a failed one.
 */
#include "platform/core/flow_step.h"

#include <algorithm>

namespace platform {

std::string StepWords::rawFrom(std::size_t first) const {
  // Skips `first` words (a quoted word counts as one) and the blanks after them.
  std::size_t pos = 0;
  // With `say "a b" c`, skipping 2 words leaves `c` and skipping 1 leaves `"a b" c`, quotes
  // included. An unclosed quote runs to the end of the line.
  for (std::size_t skipped = 0; skipped < first && pos < line.size(); ++skipped) {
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

// Joins with single spaces, so the line's own spacing is lost; rawFrom keeps it.
std::string StepWords::joinFrom(std::size_t first) const {
  std::string text;
  for (std::size_t i = first; i < size(); ++i) {
    if (i > first) text += ' ';
    text += (*this)[i];
  }
  return text;
}

StepOutcome StepOutcome::failed(std::string reason) {
  StepOutcome outcome;
  // A failure always carries some text.
  outcome.reason_ = reason.empty() ? "failed" : std::move(reason);
  return outcome;
}

const std::string& StepOutcome::reason() const {
  // Static, so the returned reference outlives the call.
  static const std::string none;
  return reason_ ? *reason_ : none;
}

StepOutcome need(bool ok, std::string reason) {
  return ok ? StepOutcome() : StepOutcome::failed(std::move(reason));
}

StepCheck wordCount(std::size_t count, std::string reason) {
  return [count, reason](const StepWords& words, const FlowReading&) {
    return need(words.size() == count, reason);
  };
}

StepCheck leastWords(std::size_t count, std::string reason) {
  return [count, reason](const StepWords& words, const FlowReading&) {
    return need(words.size() >= count, reason);
  };
}

StepCheck oneOf(std::vector<std::string> choices, std::string reason) {
  return [choices, reason](const StepWords& words, const FlowReading&) {
    // The size test comes first and guards `words[1]`.
    return need(
        words.size() == 2 && std::find(choices.begin(), choices.end(), words[1]) != choices.end(),
        reason);
  };
}

}  // namespace platform
