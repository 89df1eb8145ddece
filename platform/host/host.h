// The page host: turns one HTTP request into the host objects, runs the page
// registered for its address (or serves a static file), and turns the
// response into the HTTP answer. No sockets here: HttpServer feeds it, tests
// call Handle() directly.
#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/http_message.h"
#include "platform/host/request.h"
#include "platform/host/response.h"
#include "platform/host/server.h"
#include "platform/host/session.h"
#include "platform/host/static_files.h"

namespace tarvenix {

// The host objects of one request, handed to the page.
struct HostObjects {
  Request& request;
  Response& response;
  Server& server;
  Session& session;
  Application& application;
  // The page address without ".asp" and without the leading slash, lower
  // case as the host found it ("loginchk", "admin/sqladmin"); the page
  // registry replaces it with the registered spelling before the page runs.
  std::string address;
  // The visitor's address as the host counts it (HostConfig::client_address):
  // behind a trusted proxy, the client it forwards for. Asked when needed.
  std::function<std::string()> client_address;
};

// Runs the page registered for `address` and returns true, or returns false
// when no page has that address.
using PageRunner = std::function<bool(HostObjects& host)>;

struct HostConfig {
  std::filesystem::path site_root;
  std::size_t body_limit = 8 * 1024 * 1024;  // enforced by HttpServer while reading
  std::chrono::seconds session_idle = std::chrono::minutes(20);
  // The other bounds of the session store (its idle time is session_idle).
  SessionBounds sessions;
  // The visitor's address by which its sessions are counted; empty: the
  // direct peer's (REMOTE_ADDR).
  std::function<std::string(const Request&)> client_address;
  // Extra files under the root that are never served (error log, secret).
  std::vector<std::filesystem::path> hidden_files;
};

// Where a request target leads, worked out once from its path: the HTTP
// server decides by it where the request runs, and the host then serves it
// without taking the path apart a second time.
struct Route {
  int refusal = 0;           // 400 or 404 when the target names nothing servable
  std::string decoded_path;  // "/Admin/Login.asp"
  std::string address;       // page address ("admin/login"), "" for a file

  bool IsPage() const { return refusal == 0 && !address.empty(); }
};

class Host {
 public:
  Host(HostConfig config, PageRunner runner);

  static Route RouteOf(std::string_view target);

  // Safe to call from many threads at once. The request is taken by value:
  // the HTTP server moves it in, so its body reaches the page uncopied. HEAD
  // is answered like GET, body included; the HTTP server sends no body.
  HttpResponse Handle(HttpRequest request);
  // The same, for a route the caller has already worked out from
  // request.target.
  HttpResponse Handle(HttpRequest request, Route route);

  SessionStore& Sessions() { return sessions_; }
  const HostConfig& Config() const { return config_; }

 private:
  HttpResponse RunPage(HttpRequest request, std::string decoded_path, std::string address, bool& found);
  HttpResponse ServeStatic(std::string_view method, const std::string& decoded_path);

  HostConfig config_;
  PageRunner runner_;
  SessionStore sessions_;
  StaticFiles static_files_;
  Application application_;
};

// Plain answers of the host itself (no page): 400, 404, 405, 413, 500.
HttpResponse PlainAnswer(int status);

// The page address for a decoded URL path, or "" when the path cannot name
// a page: "/Admin/Login.asp" -> "admin/login", "/" -> "index".
std::string PageAddressOf(std::string_view decoded_path);

}  // namespace tarvenix
