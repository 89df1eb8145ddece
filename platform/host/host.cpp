/*
 * Turns a request into a response. The target is split and decoded into a Route, which carries
 * either a refusal status or the decoded path with a possible page address. An address is offered
 * to the page runner first, and a static file is tried when no page has it. The request, response
 * and session objects are built anew for each page run, while the session store, application
 * object and static files belong to the Host and are shared by its requests.
 */
#include "platform/host/host.h"

#include <cstdio>
#include <exception>

#include "platform/host/ascii.h"
#include "platform/host/client_key.h"
#include "platform/host/url_path.h"

namespace tarvenix {

namespace fs = std::filesystem;
using host_detail::EndsWithNoCase;

namespace {

// MapPath and the static files both work from the absolute root.
HostConfig WithAbsoluteRoot(HostConfig config) {
  std::error_code ec;
  fs::path canonical = fs::weakly_canonical(fs::absolute(config.site_root), ec);
  // If resolving links fails, the root is still made absolute and cleaned up as text.
  config.site_root = ec ? fs::absolute(config.site_root).lexically_normal() : canonical;
  return config;
}

// The folder part of a page address: "admin/login" -> "admin".
std::string FolderOf(std::string_view address) {
  auto slash = address.rfind('/');
  return slash == std::string_view::npos ? std::string{} : std::string(address.substr(0, slash));
}

void ReportPageFailure(std::string_view address, std::string_view what) {
  // One write, so that lines of concurrent requests do not interleave.
  std::string line = "tarvenix: page " + std::string(address) + " failed: " + std::string(what) + "\n";
  std::fwrite(line.data(), 1, line.size(), stderr);
}

SessionBounds SessionBoundsOf(const HostConfig& config) {
  SessionBounds bounds = config.sessions;
  // session_idle wins over whatever idle time config.sessions carries.
  bounds.idle = config.session_idle;
  return bounds;
}

}  // namespace

HttpResponse PlainAnswer(int status) {
  const char* text = "Internal Server Error";
  switch (status) {
    case 400: text = "Bad Request"; break;
    case 404: text = "Not Found"; break;
    case 405: text = "Method Not Allowed"; break;
    case 413: text = "Payload Too Large"; break;
    case 431: text = "Request Header Fields Too Large"; break;
    case 503: text = "Service Unavailable"; break;
    // Status and text have to agree, so an unlisted code such as 418 goes out as 500 with the text
    // set at the top.
    default: status = 500; break;
  }
  HttpResponse answer;
  answer.status = status;
  answer.headers.emplace_back("Content-Type", "text/plain; charset=utf-8");
  answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
  // HTTP requires Allow on a 405; the list matches the methods ServeStatic accepts.
  if (status == 405) answer.headers.emplace_back("Allow", "GET, HEAD");
  answer.body = std::to_string(status) + " " + text + "\n";
  return answer;
}

// Gives the lower-case name a page is looked up by, or an empty string when the path cannot name a
// page, which sends Handle straight to the static files. "/Admin//Login.asp" becomes
// "admin/login": the empty segment between the slashes is skipped and the extension dropped.
std::string PageAddressOf(std::string_view decoded_path) {
  if (decoded_path.empty() || decoded_path.front() != '/') return {};
  std::vector<std::string_view> segments;
  std::string_view rest = decoded_path;
  while (!rest.empty()) {
    auto slash = rest.find('/');
    std::string_view segment = rest.substr(0, slash);
    if (!segment.empty()) {
      // The explicit length 2 keeps the NUL in the search set; built from the bare literal, the
      // view would end before it. The leading-dot test refuses ".." as well as hidden names.
      if (segment.front() == '.' || segment.find_first_of(std::string_view("\\\0", 2)) != std::string_view::npos)
        return {};
      segments.push_back(segment);
    }
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }

  std::string address;
  auto append = [&](std::string_view segment) {
    if (!address.empty()) address.push_back('/');
    address.append(segment);
  };
  if (decoded_path.back() == '/') {
    // A folder: its default page, as "/" is the page "index".
    for (std::string_view segment : segments) append(segment);
    append("index");
  } else {
    // segments is not empty here: the path starts with a slash and does not end with one, so some
    // text follows its last slash.
    std::string_view last = segments.back();
    // "a.b.asp" gives "a.b", while "style.css" keeps a dot without being a page and so gives no
    // address.
    if (EndsWithNoCase(last, ".asp"))
      last.remove_suffix(4);
    else if (last.find('.') != std::string_view::npos)
      return {};
    if (last.empty()) return {};
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) append(segments[i]);
    append(last);
  }
  return host_detail::ToLower(address);
}

// sessions_ and static_files_ are built from config_, since the parameter has been moved from by
// then; config_ must therefore stay declared before them.
Host::Host(HostConfig config, PageRunner runner)
    : config_(WithAbsoluteRoot(std::move(config))),
      runner_(std::move(runner)),
      sessions_(SessionBoundsOf(config_)),
      static_files_(config_.site_root, config_.hidden_files) {}

Route Host::RouteOf(std::string_view target) {
  Route route;
  auto parts = SplitTarget(target);
  if (!parts) {
    route.refusal = 400;
    return route;
  }
  auto decoded = DecodeUrlPath(parts->path);
  if (!decoded) {
    route.refusal = 404;
    return route;
  }
  // Must run before the next line moves the decoded text away.
  route.address = PageAddressOf(*decoded);
  route.decoded_path = std::move(*decoded);
  return route;
}

HttpResponse Host::Handle(HttpRequest request) {
  // A statement of its own, because inside one call the request might be moved from before its
  // target is read.
  Route route = RouteOf(request.target);
  return Handle(std::move(request), std::move(route));
}

HttpResponse Host::Handle(HttpRequest request, Route route) {
  if (route.refusal != 0) return PlainAnswer(route.refusal);
  if (route.address.empty()) return ServeStatic(request.method, route.decoded_path);

  // Copied because RunPage takes the request over, and the method is needed again if no page is
  // found.
  std::string method = request.method;
  bool found = false;
  // The page keeps its own copy of the path (URL, SCRIPT_NAME); the route's
  // is still needed when no page has the address.
  HttpResponse answer = RunPage(std::move(request), route.decoded_path, std::move(route.address), found);
  if (found) return answer;
  // "/inc/djcss" names a file without extension; "/name.asp" and folders
  // never name a file.
  const std::string& path = route.decoded_path;
  // back() needs a non-empty path; RouteOf gives an address only to a path that starts with a
  // slash.
  if (EndsWithNoCase(path, ".asp") || path.back() == '/') return PlainAnswer(404);
  return ServeStatic(method, path);
}

// Runs one page and sets found for the caller. A page that throws also counts as found, so that
// Handle returns its 500 and does not go on to look for a static file.
HttpResponse Host::RunPage(HttpRequest request, std::string decoded_path, std::string address, bool& found) {
  // The folder is taken from address here, before address is moved into objects below.
  Server server(config_.site_root, FolderOf(address));
  Request page_request(std::move(request), std::move(decoded_path));
  Response response;
  // Captures locals by reference, as owner does, so neither may be called after this function
  // returns.
  const auto client = [&] {
    return config_.client_address ? config_.client_address(page_request) : page_request.ServerVariables("REMOTE_ADDR");
  };
  // Asked only when the page makes a session.
  const auto owner = [&] { return ClientKey(client()); };
  Session session(sessions_, page_request.Cookies(SessionStore::kCookieName), response, owner);
  HostObjects objects{page_request, response, server, session, application_, std::move(address), client};
  try {
    found = runner_(objects);
  } catch (const PageEndedSignal&) {
    // The page frame swallows it; a runner that lets it through has ended.
    found = true;
  } catch (const std::exception& e) {
    found = true;
    ReportPageFailure(objects.address, e.what());
    // Whatever the page had put in response is dropped; the reason goes to stderr and the client
    // sees only the plain answer.
    return PlainAnswer(500);
  } catch (...) {
    found = true;
    ReportPageFailure(objects.address, "unknown failure");
    return PlainAnswer(500);
  }
  // An empty placeholder, which Handle ignores when found is false.
  if (!found) return {};
  return std::move(response).Finish();
}

HttpResponse Host::ServeStatic(std::string_view method, const std::string& decoded_path) {
  // Tested before the lookup, so a POST gets 405 whether or not the file exists.
  if (method != "GET" && method != "HEAD") return PlainAnswer(405);
  auto file = static_files_.Find(decoded_path);
  if (!file) return PlainAnswer(404);
  HttpResponse answer;
  answer.headers.reserve(2);
  answer.headers.emplace_back("Content-Type", file->content_type);
  answer.headers.emplace_back("X-Content-Type-Options", "nosniff");
  answer.shared_body = std::move(file->bytes);
  return answer;
}

}  // namespace tarvenix
