// The failure a mail raises when it is not silent.
#pragma once

#include "platform/text/variant.h"

namespace tarvenix {

class MailError : public ScriptError {
 public:
  using ScriptError::ScriptError;
};

}  // namespace tarvenix
