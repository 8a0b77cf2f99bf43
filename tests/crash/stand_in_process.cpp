/*
 * Starts the content server and learns its address from the first line it prints through a pipe.
 * Later changes to its content go through admin, which runs curl to its end for each request.
 */
#include "tests/crash/stand_in_process.h"

#include <fcntl.h>
#include <unistd.h>

#include <regex>

namespace crash {

namespace {

// The first line the stand-in prints, which names its address.
std::string firstLine(int fd) {
  std::string line;
  // A server that ends without printing closes the pipe, so the result is empty and start finds no
  // address in it.
  char c = 0;
  while (::read(fd, &c, 1) == 1 && c != '\n') line += c;
  return line;
}

}  // namespace

std::optional<StandInProcess> StandInProcess::start(const std::filesystem::path& binaries,
                                                    const std::filesystem::path& work) {
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) return std::nullopt;
  std::optional<ChildProcess> process = ChildProcess::start(
      {.program = binaries / "zolbi-content-server",
       .arguments = {"--port", "0", "--data", (work / "server.db").string(), "--schedule", "off"},
       .log = work / "server.log",
       .standardOutput = ends[1]});
  ::close(ends[1]);
  // Kept in a named string because the match below points into it until address.str() copies the
  // text.
  const std::string line = process ? firstLine(ends[0]) : "";
  ::close(ends[0]);
  std::smatch address;
  if (!process || !std::regex_search(line, address, std::regex(R"(http://127\.0\.0\.1:[0-9]+)"))) {
    return std::nullopt;
  }
  return StandInProcess(std::move(*process), address.str());
}

bool StandInProcess::admin(const std::string& action, const std::string& json) const {
  // With -f curl ends with a non-zero status on an HTTP error, so a refused action gives false.
  return runToEnd({.program = "/usr/bin/curl",
                   .arguments = {"-sf", "-o", "/dev/null", "-X", "POST",
                                 address_ + "/admin/api/" + action, "-H",
                                 "Content-Type: application/json", "-d", json}}) == 0;
}

}  // namespace crash
