/*
 * Starts a program as a child process with chosen arguments, environment and descriptors, and
 * collects its exit status. start() prepares the lists and file actions for posix_spawn and gives
 * an object holding the process id. wait() clears that id once the child is reaped, and kill() and
 * the destructor rely on this. runToEnd joins starting and waiting for callers that need only the
 * result.
 */
#include "tests/crash/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace crash {

namespace {

std::vector<std::string> environmentWith(const std::map<std::string, std::string>& added) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry != nullptr; ++entry) {
    const std::string text = *entry;
    // Inherited variables that the setup also names are left out, so that each added name appears
    // once, with the new value.
    if (!added.contains(text.substr(0, text.find('=')))) entries.push_back(text);
  }
  for (const auto& [name, value] : added) entries.push_back(name + "=" + value);
  return entries;
}

// The pointers lead into the strings of texts, which must stay alive and unchanged while the list
// is used. The final null marks the end, as posix_spawn requires.
std::vector<char*> pointers(std::vector<std::string>& texts) {
  std::vector<char*> list;
  for (std::string& text : texts) list.push_back(text.data());
  list.push_back(nullptr);
  return list;
}

}  // namespace

std::optional<ChildProcess> ChildProcess::start(const ChildSetup& setup) {
  std::vector<std::string> arguments{setup.program.string()};
  arguments.insert(arguments.end(), setup.arguments.begin(), setup.arguments.end());
  std::vector<std::string> environment = environmentWith(setup.environment);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string log = setup.log.empty() ? "/dev/null" : setup.log.string();
  if (setup.standardOutput >= 0) {
    posix_spawn_file_actions_adddup2(&actions, setup.standardOutput, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
  }
  // Opened for appending, so that it does not empty the log that the action for standard output
  // may have just created. The actions run in the order they are added.
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, log.c_str(),
                                   O_WRONLY | O_CREAT | O_APPEND, 0600);
  if (setup.descriptor3 >= 0) posix_spawn_file_actions_adddup2(&actions, setup.descriptor3, 3);
  pid_t pid = -1;
  const int failed = ::posix_spawn(&pid, setup.program.c_str(), &actions, nullptr,
                                   pointers(arguments).data(), pointers(environment).data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) {
    // posix_spawn returns its error code instead of setting errno, so it is copied there for the
    // caller.
    errno = failed;
    return std::nullopt;
  }
  return ChildProcess(pid);
}

// A child not yet waited for is killed and then reaped, so it neither runs on nor stays behind as
// a zombie.
ChildProcess::~ChildProcess() {
  if (pid_ < 0) return;
  kill();
  wait();
}

void ChildProcess::kill() {
  if (pid_ >= 0) ::kill(pid_, SIGKILL);
}

int ChildProcess::wait() {
  if (pid_ < 0) return -1;
  int status = 0;
  // A signal that interrupts the wait only starts it again; other errors give -1.
  while (::waitpid(pid_, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  // After reaping, the system may give the number to another process, which a later kill() must
  // not hit.
  pid_ = -1;
  // Follows the shell's convention: a child ended by SIGKILL, signal 9, gives 137.
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

int runToEnd(const ChildSetup& setup) {
  std::optional<ChildProcess> child = ChildProcess::start(setup);
  return child ? child->wait() : -1;
}

}  // namespace crash
