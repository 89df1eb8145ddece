#include "runtime/registry.h"

#include <algorithm>
#include <map>

#include "runtime/page.h"

namespace tarvenix {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c); });
  return out;
}

// Filled by static initialisers of the page files, before main; read-only after.
std::map<std::string, RegisteredPage, std::less<>>& Pages() {
  static std::map<std::string, RegisteredPage, std::less<>> pages;
  return pages;
}

}  // namespace

bool RegisterPage(std::string_view address, std::string_view class_name, PageFactory factory) {
  std::string key = Lower(address);
  Pages()[key] = RegisteredPage{std::string(address), std::string(class_name), std::move(factory)};
  return true;
}

const RegisteredPage* FindPage(std::string_view address) {
  const auto& pages = Pages();
  auto it = pages.find(Lower(address));
  return it == pages.end() ? nullptr : &it->second;
}

std::vector<std::string> RegisteredAddresses() {
  std::vector<std::string> out;
  for (const auto& [key, page] : Pages()) out.push_back(page.address);
  return out;
}

bool RunRegisteredPage(HostObjects& host) {
  const RegisteredPage* page = FindPage(host.address);
  if (page == nullptr) return false;
  // The page logs under its address as registered ("getpwD2"), whatever
  // spelling the request used.
  host.address = page->address;
  // The object lives exactly as long as its request: everything it holds
  // (connections, record sets) is released before the answer leaves.
  std::unique_ptr<Page> object = page->factory(host);
  object->Run();
  return true;
}

}  // namespace tarvenix
