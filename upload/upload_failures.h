// How the upload library's operations fail: the page-ended signal passes on;
// any other failure goes to the error log under the library's own location
// ("\xinxi_sc:Save2File  description"), whatever page hosts it, and the
// operation returns to its caller with its result as far as it was set.
#pragma once

#include <exception>
#include <string>
#include <string_view>

#include "platform/host/response.h"
#include "runtime/error_log.h"
#include "runtime/page.h"

namespace tarvenix {

inline constexpr std::string_view kUploadLogLocation = "\\xinxi_sc";

// Held, like the page's own lines, to the bound for its visitor's address.
inline void LogUploadFailure(std::string_view operation, std::string_view description) {
  const std::string line =
      std::string(kUploadLogLocation) + ":" + std::string(operation) + "  " + std::string(description);
  if (const Page* page = CurrentPage()) return page->LogLine(line);
  WriteLog(line);
}

// Runs `body` in the operation's failure frame; false when it failed.
template <class F>
bool UploadOperation(std::string_view operation, F&& body) {
  try {
    body();
    return true;
  } catch (const PageEndedSignal&) {
    throw;
  } catch (const std::exception& e) {
    LogUploadFailure(operation, e.what());
  } catch (...) {
    LogUploadFailure(operation, "unknown failure");
  }
  return false;
}

}  // namespace tarvenix
