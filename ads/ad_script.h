// The script builder: one advertisement turned into the JavaScript that
// draws it, either served at once by ads/ad or stored as a file by
// ads/createjs. The two forms differ only in line breaks, kind 1's final
// semicolon and kind 0's comment line.
//
// Every stored value stands inside a script string: it is escaped for the
// markup place it takes (attribute or text) and then for the string, so a
// stored quote, backslash, line break or "</script>" cannot end either.
// Kind 7 shows its source as markup, so that one is escaped for the string
// only.
#pragma once

#include <string>
#include <string_view>

#include "ads/ad_record.h"
#include "platform/text/variant.h"

namespace tarvenix {

class Page;

enum class AdScriptForm { kServed, kFile };

// The module's base address: SitePublicAddress and the module's folder when
// that setting is set; else "http://", the request's host, ":", its port
// and the folder of the requested path ("http://localhost:80/ads"), without
// a slash at the end.
std::string ModuleAddress(const Page& page);

// The kind the advertisement is drawn as: its ADType, or 0 when it is
// stopped (views over the view limit, clicks over the click limit, now past
// the stop date) or was not found.
int64_t EffectiveKind(const AdRecord& ad, const DateTime& now);

// The script of `kind` (0 to 10) in `form`; "" for any other kind, and for
// kind 0 in the served form. `adid` is the id as requested.
std::string AdScript(const AdRecord& ad, int64_t kind, std::string_view adid, std::string_view host_url,
                     AdScriptForm form);

}  // namespace tarvenix
