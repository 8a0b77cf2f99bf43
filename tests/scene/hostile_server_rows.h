// The rows of the hostile-server table: every path the app fetches, with the screen that fetches
// it and how it reads what comes, and every fault the stand-in can put on a path; and what the
// screen owes each pair.
#pragma once

#include <ostream>
#include <span>

#include "platform/core/network.h"
#include "platform/headless/driver.h"
#include "server/fault.h"

namespace app::testing::hostile {

// The screens that fetch, each driven the way a user reaches it.
enum class Screen {
  home,          // the home screen, started afresh with the fault in place
  videoLevel1,   // the video button
  videoLevel2,   // item 1 of level 1
  videoLevel3,   // item 1 of levels 1 and 2
  quiz,          // the check-in button
  lotteryForm,   // the quiz's right picture, then the form sent
  newsPage,      // the news button
  activityPage,  // the theme-activity button
  videoPage,     // item 1 of level 3
  share,         // the camera's save, then the share button
};

// What an answer of the wrong text (an error page, a cut answer, "[]") is to the path's reader.
enum class Reader {
  json,       // not the JSON it expects: a failure, as a transport failure is
  picture,    // not a whole PNG of its sheet: a failed download
  list,       // exactly "[]" is the empty list; any other wrong text a failure
  page,       // shown as it comes: a web view reports nothing
  unread,     // the answer is never read
  photoPost,  // no `post_id`: no success, but no error either
};

// What the screen shows.
enum class Outcome {
  asUsual,
  failed,
  emptyList,
  noPostId,
  nothingOffered,  // a well-formed answer without the fields: nothing to show, no failure
};

struct Route {
  const char* name;
  const char* path;
  Screen screen;
  Reader reader;
  // What an empty object "{}" is to a JSON reader.
  Outcome emptyObject = Outcome::failed;
  // Home rows: whether the path's content is in place on the home screen; empty when nothing
  // there shows it.
  bool (*arrived)(platform::headless::Driver&) = nullptr;
  // The debug console's line for a failure of this path; empty when it writes none.
  const char* failureLine = "";
  // The longest time-out of the requests the journey makes, on virtual time.
  platform::Millis timeout = platform::HttpRequest::kDefaultTimeout;
};

struct FaultRow {
  const char* name;
  server::Fault fault;
};

// How a row names its path and its fault in the test's output.
void PrintTo(const Route& route, std::ostream* out);
void PrintTo(const FaultRow& fault, std::ostream* out);

std::span<const Route> routes();
std::span<const FaultRow> faultRows();
Outcome expected(const Route& route, const server::Fault& fault);

// The signs of the home screen's content.
bool checkInOn(platform::headless::Driver& d);
bool activityShown(platform::headless::Driver& d);

}  // namespace app::testing::hostile
