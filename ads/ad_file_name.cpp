#include "ads/ad_file_name.h"

#include "platform/text/script.h"

namespace tarvenix {

bool IsPlainAdFileName(std::string_view adid) {
  if (adid.empty() || adid.front() == '.' || Len(adid) > 20) return false;
  if (adid.find("..") != std::string_view::npos) return false;
  for (unsigned char c : adid)
    if (c < 0x20 || c == 0x7F || c == '/' || c == '\\') return false;
  return true;
}

}  // namespace tarvenix
