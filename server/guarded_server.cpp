#include "server/guarded_server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace server {
namespace {

using Clock = std::chrono::steady_clock;

// How long one read or write may wait for the socket, as cpp-httplib's own default.
constexpr std::chrono::milliseconds kSocketWait{5000};

// A connection's socket as cpp-httplib reads and writes it; until the headers have come, no
// read waits past the deadline.
class DeadlineStream final : public httplib::Stream {
 public:
  DeadlineStream(socket_t sock, Clock::time_point deadline) : sock_(sock), deadline_(deadline) {}

  void liftDeadline() { deadline_ = Clock::time_point::max(); }

  bool is_readable() const override {
    if (buffered_ < filled_) return true;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::min(deadline_ - Clock::now(), Clock::duration(kSocketWait)));
    return left.count() > 0 && ready(POLLIN, left);
  }
  bool is_writable() const override { return ready(POLLOUT, kSocketWait); }

  ssize_t read(char* ptr, size_t size) override {
    if (buffered_ == filled_) {
      if (!is_readable()) return -1;
      const ssize_t got = ::recv(sock_, buffer_, sizeof buffer_, 0);
      if (got <= 0) return got;
      buffered_ = 0;
      filled_ = static_cast<std::size_t>(got);
    }
    const std::size_t taken = std::min(size, filled_ - buffered_);
    std::copy_n(buffer_ + buffered_, taken, ptr);
    buffered_ += taken;
    return static_cast<ssize_t>(taken);
  }
  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    return ::send(sock_, ptr, size, MSG_NOSIGNAL);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    address(::getpeername, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    address(::getsockname, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  bool ready(short events, std::chrono::milliseconds wait) const {
    pollfd entry{.fd = sock_, .events = events, .revents = 0};
    int polled = 0;
    do {
      polled = ::poll(&entry, 1, static_cast<int>(wait.count()));
    } while (polled < 0 && errno == EINTR);
    return polled > 0;
  }
  template <typename Name>
  void address(Name name, std::string& ip, int& port) const {
    sockaddr_storage storage{};
    socklen_t length = sizeof storage;
    auto* raw = reinterpret_cast<sockaddr*>(&storage);
    char host[NI_MAXHOST] = {};
    char service[NI_MAXSERV] = {};
    if (name(sock_, raw, &length) != 0 ||
        ::getnameinfo(raw, length, host, sizeof host, service, sizeof service,
                      NI_NUMERICHOST | NI_NUMERICSERV) != 0) {
      return;
    }
    ip = host;
    port = std::atoi(service);
  }

  socket_t sock_;
  Clock::time_point deadline_;
  char buffer_[4096] = {};
  std::size_t buffered_ = 0;  // how much of the buffer has been read
  std::size_t filled_ = 0;
};

thread_local DeadlineStream* servedNow = nullptr;

// Workers made as tasks need them, up to `most`; an idle one takes the next task.
class GrowingPool final : public httplib::TaskQueue {
 public:
  explicit GrowingPool(std::size_t most) : most_(most) {}

  void enqueue(std::function<void()> task) override {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
    if (tasks_.size() > idle_ && workers_.size() < most_) {
      workers_.emplace_back([this] { work(); });
    } else {
      ready_.notify_one();
    }
  }
  // After the accepting loop has ended: the tasks left are run, then the workers end.
  void shutdown() override {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    ready_.notify_all();
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
  }

 private:
  void work() {
    std::unique_lock lock(mutex_);
    for (;;) {
      ++idle_;
      ready_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
      --idle_;
      if (tasks_.empty()) return;
      std::function<void()> task = std::move(tasks_.front());
      tasks_.pop_front();
      lock.unlock();
      task();
      lock.lock();
    }
  }

  const std::size_t most_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<std::function<void()>> tasks_;
  std::vector<std::thread> workers_;
  std::size_t idle_ = 0;
  bool stopping_ = false;
};

constexpr std::string_view kBusy =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

}  // namespace

GuardedServer::GuardedServer(ConnectionLimits limits) : limits_(limits) {
  new_task_queue = [workers = limits_.workers] { return new GrowingPool(workers); };
  // The address and not the port is taken again at once after a restart; a second server on a
  // busy port fails to start instead of sharing it.
  set_socket_options([](socket_t sock) {
    int yes = 1;
    ::setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
  });
}

void GuardedServer::headersArrived() {
  if (servedNow != nullptr) servedNow->liftDeadline();
}

bool GuardedServer::process_and_close_socket(socket_t sock) {
  bool served = false;
  if (connections_.fetch_add(1) < limits_.connections) {
    DeadlineStream stream(sock, Clock::now() + limits_.headerDeadline);
    servedNow = &stream;
    bool closed = false;
    served = process_request(stream, true, closed, {});
    servedNow = nullptr;
  } else {
    ::send(sock, kBusy.data(), kBusy.size(), MSG_NOSIGNAL);
  }
  connections_.fetch_sub(1);
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return served;
}

}  // namespace server
