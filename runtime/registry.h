// Page classes registered by address. Each page file registers its class:
//
//   TARVENIX_PAGE("loginchk", Class144);
//
// Addresses are matched without regard to letter case and without ".asp".
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/host/host.h"

namespace tarvenix {

class Page;

using PageFactory = std::function<std::unique_ptr<Page>(HostObjects&)>;

// Registers `address` (any case; "admin/sqladmin") for a page class.
bool RegisterPage(std::string_view address, std::string_view class_name, PageFactory factory);

struct RegisteredPage {
  std::string address;     // as registered
  std::string class_name;  // "Class144"
  PageFactory factory;
};
// The page of an address (lower case), or nullptr.
const RegisteredPage* FindPage(std::string_view address);
std::vector<std::string> RegisteredAddresses();

// The host's page runner: creates the page of host.address, runs its body
// frame, destroys it. False when no page has the address.
bool RunRegisteredPage(HostObjects& host);

}  // namespace tarvenix

#define TARVENIX_PAGE_CONCAT2(a, b) a##b
#define TARVENIX_PAGE_CONCAT(a, b) TARVENIX_PAGE_CONCAT2(a, b)
#define TARVENIX_PAGE(address, ClassName)                                                        \
  static const bool TARVENIX_PAGE_CONCAT(tarvenix_registered_, __LINE__) =                        \
      ::tarvenix::RegisterPage(address, #ClassName, [](::tarvenix::HostObjects& host) {          \
        return std::unique_ptr<::tarvenix::Page>(new ClassName(host));                           \
      })
