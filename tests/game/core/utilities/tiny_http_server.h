/*
 * Runs a loopback HTTP endpoint on a background thread, so a test can point real client code at
 * it. The constructor opens the listening socket, learns its port and starts Serve, which accepts
 * one client at a time and passes it to Answer. Answer reads the request headers, stores the first
 * line under the mutex and replies according to the mode. Waiting is done in short polls, so the
 * thread keeps rechecking the stop flag and the deadline. Call ok() before using address(), since
 * a failed setup leaves port 0.
 */
#pragma once
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

// A one-thread HTTP server on 127.0.0.1 for tests. It answers every request the same way and
// stops by itself: when destroyed, or at the latest `lifetime` after it started.
class TinyHttpServer {
 public:
  enum class Mode { Ok, ServerError, CloseEarly, Silent };

  explicit TinyHttpServer(Mode mode, std::string body = {},
                          std::chrono::milliseconds lifetime = std::chrono::seconds(10))
      : mode_(mode), body_(std::move(body)), deadline_(Clock::now() + lifetime) {
    // If a setup step fails, the constructor returns with port_ still 0 and no thread running, so
    // ok() is false.
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = 0;  // any free port
    socklen_t len = sizeof addr;
    if (fd_ < 0 || ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
        ::listen(fd_, 4) != 0 || ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
      return;
    // Binding to port 0 lets the system pick the port; getsockname has written the chosen one into
    // addr.
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { Serve(); });
  }
  ~TinyHttpServer() {
    stop_ = true;
    // The join comes before the close, so Serve can't poll or accept on a descriptor that is
    // already closed.
    if (thread_.joinable()) thread_.join();
    if (fd_ >= 0) ::close(fd_);
  }
  TinyHttpServer(const TinyHttpServer&) = delete;
  TinyHttpServer& operator=(const TinyHttpServer&) = delete;

  bool ok() const { return port_ != 0; }
  std::string address() const { return "http://127.0.0.1:" + std::to_string(port_); }
  std::string lastRequestLine() const {
    std::lock_guard<std::mutex> lock(mu_);
    return request_line_;
  }

 private:
  using Clock = std::chrono::steady_clock;

  bool Running() const { return !stop_ && Clock::now() < deadline_; }
  // Waits up to 50 ms for the socket to become readable.
  static bool Readable(int fd) {
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, 50) > 0;
  }

  void Serve() {
    while (Running()) {
      // Polling first keeps accept from blocking forever, which would hang the destructor's join.
      if (!Readable(fd_)) continue;
      int client = ::accept(fd_, nullptr, nullptr);
      if (client < 0) continue;
      Answer(client);
      ::close(client);
    }
  }

  void Answer(int client) {
    std::string request;
    while (Running() && request.find("\r\n\r\n") == std::string::npos) {
      if (!Readable(client)) continue;
      char buf[1024];
      ssize_t n = ::recv(client, buf, sizeof buf, 0);
      // The client left or failed before its headers were complete: nothing is recorded or
      // answered.
      if (n <= 0) return;
      request.append(buf, static_cast<size_t>(n));
    }
    {
      std::lock_guard<std::mutex> lock(mu_);
      // Stored before the reply is sent, so a client that has its response can already read this
      // line through lastRequestLine().
      request_line_ = request.substr(0, request.find("\r\n"));
    }
    switch (mode_) {
      case Mode::Ok:
        Send(client, Response("200 OK", body_, body_.size()));
        break;
      case Mode::ServerError:
        Send(client, Response("500 Internal Server Error", "oops", 4));
        break;
      case Mode::CloseEarly:  // promises more than it sends
        // A 10-byte body goes out as 5 bytes under a Content-Length of 110, then Serve closes the
        // connection.
        Send(client, Response("200 OK", body_.substr(0, body_.size() / 2), body_.size() + 100));
        break;
      case Mode::Silent:  // never answers; waits until the client gives up
        while (Running()) {
          char c;
          // Incoming bytes are discarded; a result of 0 means the client closed the connection.
          if (Readable(client) && ::recv(client, &c, 1, 0) <= 0) return;
        }
        break;
    }
  }

  static std::string Response(const std::string& status, const std::string& body,
                              size_t contentLength) {
    return "HTTP/1.1 " + status + "\r\nContent-Type: text/tab-separated-values\r\n" +
           "Content-Length: " + std::to_string(contentLength) + "\r\nConnection: close\r\n\r\n" +
           body;
  }
  static void Send(int client, const std::string& data) {
    size_t sent = 0;
    while (sent < data.size()) {
      // MSG_NOSIGNAL turns a write to a closed connection into an error return instead of a
      // SIGPIPE that would end the test process. One call may take only part of the data, hence
      // the loop.
      ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<size_t>(n);
    }
  }

  Mode mode_;
  std::string body_;
  Clock::time_point deadline_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mu_;
  std::string request_line_;
};
