/*
 * Keeps one process-wide mail setting behind a mutex and parses the names of its TLS modes.
 */
#include "platform/mail/mail_transport.h"

#include <mutex>
#include <string>

#include <boost/algorithm/string/predicate.hpp>

namespace tarvenix {

namespace {

std::mutex transport_mutex;
MailTransport transport;

}  // namespace

void SetMailTransport(const MailTransport& value) {
  std::lock_guard lock(transport_mutex);
  transport = value;
}

MailTransport CurrentMailTransport() {
  std::lock_guard lock(transport_mutex);
  // The copy is made under the lock, so a later change cannot reach settings a caller already
  // holds.
  return transport;
}

std::optional<MailTls> ParseMailTls(std::string_view text) {
  if (boost::iequals(text, "try")) return MailTls::Try;
  if (boost::iequals(text, "required")) return MailTls::Required;
  if (boost::iequals(text, "implicit")) return MailTls::Implicit;
  return std::nullopt;
}

}  // namespace tarvenix
