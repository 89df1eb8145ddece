#include "includes/window_close.h"

#include "runtime/page.h"

namespace tarvenix {

std::string WindowCloseLine(int milliseconds, std::string_view handler) {
  return "<body " + std::string(handler) + "=\"setTimeout(window.close, " + std::to_string(milliseconds) + ")\">\r\n";
}

namespace fragment {

void cl(Page& page, int milliseconds, std::string_view handler) {
  page.Procedure("cl", [&] { page.Response.Write(WindowCloseLine(milliseconds, handler)); });
}

}  // namespace fragment
}  // namespace tarvenix
