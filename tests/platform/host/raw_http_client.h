// A plain-socket HTTP client for tests: sends exactly the bytes it is
// given, so that malformed requests reach the server as written.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>

namespace tarvenix::testing_host {

struct RawAnswer {
  int status = 0;
  std::map<std::string, std::string> headers;  // names lower-cased
  std::string head;  // the status line and header lines as sent
  std::string body;
};

class RawConnection {
 public:
  // `source`: the loopback address to connect from ("127.0.0.2"), the
  // system's choice when null; `receive_buffer`: the socket's receive
  // buffer in bytes, the system's when 0.
  explicit RawConnection(unsigned short port, const char* source = nullptr, int receive_buffer = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    // A safety net against a hanging test, not a measure of speed.
    timeval timeout{10, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    if (receive_buffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receive_buffer, sizeof receive_buffer);
    if (source != nullptr) {
      sockaddr_in from{};
      from.sin_family = AF_INET;
      ::inet_pton(AF_INET, source, &from.sin_addr);
      ::bind(fd_, reinterpret_cast<sockaddr*>(&from), sizeof from);
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool Connected() const { return connected_; }
  int Descriptor() const { return fd_; }

  void Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return;
      sent += static_cast<std::size_t>(n);
    }
  }

  // One answer; `head` for the answer to HEAD, which carries no body.
  RawAnswer Read(bool head = false) {
    RawAnswer answer;
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
      if (!Fill()) return answer;
    std::string header = buffer_.substr(0, end);
    buffer_.erase(0, end + 4);
    answer.head = header;

    std::size_t line_end = header.find("\r\n");
    std::string status_line = header.substr(0, line_end);
    answer.status = std::atoi(status_line.substr(status_line.find(' ') + 1).c_str());
    while (line_end != std::string::npos) {
      std::size_t next = header.find("\r\n", line_end + 2);
      std::string line = header.substr(line_end + 2, next == std::string::npos ? std::string::npos : next - line_end - 2);
      std::size_t colon = line.find(':');
      std::string name = line.substr(0, colon);
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      std::size_t value_start = line.find_first_not_of(' ', colon + 1);
      answer.headers[name] = value_start == std::string::npos ? "" : line.substr(value_start);
      line_end = next;
    }
    if (head || answer.status == 100) return answer;
    std::size_t length = std::strtoul(answer.headers["content-length"].c_str(), nullptr, 10);
    while (buffer_.size() < length)
      if (!Fill()) break;
    answer.body = buffer_.substr(0, length);
    buffer_.erase(0, std::min(length, buffer_.size()));
    return answer;
  }

  // One answer, taken at `bytes_per_second` on a schedule kept from the
  // start, so that a moment lost to a busy machine is made up afterwards:
  // a steady client on a slow line.
  RawAnswer ReadSteadily(std::size_t bytes_per_second) {
    pace_ = bytes_per_second;
    paced_since_ = std::chrono::steady_clock::now();
    paced_bytes_ = 0;
    RawAnswer answer = Read();
    pace_ = 0;
    return answer;
  }

  // True when the server has closed the connection (and sent nothing more).
  bool ClosedByServer() {
    if (!buffer_.empty()) return false;
    return !Fill();
  }

 private:
  bool Fill() {
    char chunk[16384];
    const ssize_t n = ::recv(fd_, chunk, PacedShare(sizeof chunk), 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    paced_bytes_ += static_cast<std::size_t>(n);
    return true;
  }

  // How much the next receive may take (waiting for the schedule first).
  std::size_t PacedShare(std::size_t most) const {
    if (pace_ == 0) return most;
    for (;;) {
      const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - paced_since_;
      const auto due = static_cast<std::size_t>(elapsed.count() * static_cast<double>(pace_));
      if (due > paced_bytes_) return std::min(most, due - paced_bytes_);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  int fd_ = -1;
  bool connected_ = false;
  std::string buffer_;
  std::size_t pace_ = 0;  // bytes a second; 0: as fast as they come
  std::chrono::steady_clock::time_point paced_since_;
  std::size_t paced_bytes_ = 0;
};

}  // namespace tarvenix::testing_host
