/*
 * Runs the app on virtual time through a Driver, by a flow or for a set duration, and turns the
 * outcome into an exit status: 1 for a step that did not hold or an output that could not be
 * written, 2 for a journal that cannot be opened. flowReads checks the flow's text without
 * building a Driver, so it can come before anything is made. run then puts the signal watcher, the
 * journal and the clean-up around a single run, which reads the flow file again.
 */
#include "platform/headless/headless.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "platform/core/viewport.h"
#include "platform/headless/driver.h"
#include "platform/headless/flow.h"
#include "platform/headless/folder_on_signal.h"
#include "platform/headless/state_dump.h"
#include "platform/headless/write_journal.h"

namespace platform::headless {

namespace {

// Virtual milliseconds, used when neither a flow nor --run-for is given.
constexpr Millis defaultRun = 3000;

void report(const LaunchOptions& options, const FlowResult& result) {
  std::fprintf(stderr, "%s:%d: %s\n  %s\n", options.flow.c_str(), result.line, result.text.c_str(),
               result.reason.c_str());
}

// A file that cannot be opened reads as empty text.
std::string readFlow(const LaunchOptions& options) {
  std::ifstream in(options.flow);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int runOnce(const LaunchOptions& options, const AppEntry& app) {
  Driver driver(options, app);
  int status = 0;
  if (!options.flow.empty()) {
    const FlowResult result = runFlow(driver, readFlow(options));
    if (!result.passed) {
      report(options, result);
      status = 1;
    }
  } else {
    driver.wait(options.runFor.value_or(defaultRun));
  }
  // The screenshot and the dump are also written after a failed step, and then show the state the
  // flow stopped in.
  if (!options.screenshot.empty() && !driver.screenshot(options.screenshot)) status = 1;
  if (!options.dumpState.empty() && !writeStateDump(driver.engine(), options.dumpState)) status = 1;
  return status;
}

// Runs once with the write journal installed, when one was asked for.
int runJournalled(const LaunchOptions& options, const AppEntry& app) {
  std::unique_ptr<WriteJournal> journal;
  if (!options.writeJournal.empty()) {
    journal = WriteJournal::open(options.writeJournal);
    if (!journal) {
      std::fprintf(stderr, "zolbi-dedu: --write-journal cannot write \"%s\"\n",
                   options.writeJournal.c_str());
      return 2;
    }
  }
  // The hook is a plain pointer into a journal this function owns, so it must be cleared before
  // the journal is destroyed on return. Without a journal it is null.
  setWriteHook(journal.get());
  const int status = runOnce(options, app);
  setWriteHook(nullptr);
  return status;
}

}  // namespace

bool flowReads(const LaunchOptions& options, const AppEntry& app) {
  if (options.flow.empty()) return true;
  const FlowReading reading{.content = Viewport::fit(options.screenPixels).content,
                            .platform = options.platform,
                            .zone = app.zone};
  const FlowResult checked = checkFlow(readFlow(options), reading, app.flowSteps);
  if (!checked.passed) report(options, checked);
  return checked.passed;
}

int run(const LaunchOptions& options, const AppEntry& app) {
  // The watcher must be in place before the Driver and the app can start threads of their own.
  if (!options.madeFolder.empty()) removeOnSignal(options.madeFolder);
  const int status = runJournalled(options, app);
  // A run without --documents made its own folder for the store and the downloads.
  if (!options.madeFolder.empty()) {
    std::error_code ignored;
    std::filesystem::remove_all(options.madeFolder, ignored);
  }
  return status;
}

}  // namespace platform::headless
