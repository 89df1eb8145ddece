/*
 * Hands one finished message to a mail server through a libcurl easy handle and gives back nothing
 * on success or a readable reason on failure. libcurl runs the exchange inside curl_easy_perform
 * and pulls the message piece by piece through ReadMessage, with a Reader holding the position.
 * The recipient list, the Reader and the error buffer are locals the handle merely points at, so
 * they must live until that call returns.
 */
#include "platform/mail/smtp_transfer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include <curl/curl.h>

namespace tarvenix {

namespace {

void InitialiseCurlOnce() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct ListDeleter {
  void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

struct Reader {
  const std::string* message;
  std::size_t offset = 0;
};

std::size_t ReadMessage(char* buffer, std::size_t size, std::size_t count, void* user) {
  auto* reader = static_cast<Reader*>(user);
  const std::size_t room = size * count;
  // Once nothing is left, taken is 0, which tells libcurl the message is complete. A 100-byte
  // message read into 64 bytes of room goes out as 64, then 36, then 0.
  const std::size_t left = reader->message->size() - reader->offset;
  const std::size_t taken = std::min(room, left);
  std::memcpy(buffer, reader->message->data() + reader->offset, taken);
  reader->offset += taken;
  return taken;
}

std::string Url(const SmtpSubmission& submission) {
  const char* scheme = submission.tls == MailTls::Implicit ? "smtps://" : "smtp://";
  return scheme + submission.server.host + ":" + std::to_string(submission.server.port);
}

}  // namespace

std::optional<std::string> SubmitOverSmtp(const SmtpSubmission& submission) {
  InitialiseCurlOnce();
  std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
  if (!easy) return "The mail transfer could not be set up.";
  CURL* curl = easy.get();

  std::unique_ptr<curl_slist, ListDeleter> recipients;
  for (const std::string& recipient : submission.recipients) {
    curl_slist* extended = curl_slist_append(recipients.get(), recipient.c_str());
    if (!extended) return "The mail transfer could not be set up.";
    // Appending to a non-empty list returns the same head, so reset without release would free the
    // list just extended. If the append fails, the old list is still owned here and freed on
    // return.
    recipients.release();
    recipients.reset(extended);
  }

  Reader reader{&submission.message};
  char error_text[CURL_ERROR_SIZE] = {};
  // libcurl takes CURLOPT_TIMEOUT 0 as no limit at all, so zero and negative values become one
  // second.
  const long timeout = std::max(1L, submission.timeout_seconds);
  const std::string url = Url(submission);

  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp,smtps");
  // Worker threads must not get signals from a resolver timeout.
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, timeout);
  curl_easy_setopt(curl, CURLOPT_TIMEOUT, timeout);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, error_text);
  // Try carries on unencrypted when the server offers no STARTTLS; the other modes fail instead.
  curl_easy_setopt(curl, CURLOPT_USE_SSL,
                   submission.tls == MailTls::Try ? CURLUSESSL_TRY : CURLUSESSL_ALL);
  if (!submission.user.empty()) {
    curl_easy_setopt(curl, CURLOPT_USERNAME, submission.user.c_str());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, submission.password.c_str());
  }
  curl_easy_setopt(curl, CURLOPT_MAIL_FROM, submission.from.c_str());
  curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, recipients.get());
  curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
  curl_easy_setopt(curl, CURLOPT_READFUNCTION, ReadMessage);
  curl_easy_setopt(curl, CURLOPT_READDATA, &reader);
  curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE,
                   static_cast<curl_off_t>(submission.message.size()));

  const CURLcode result = curl_easy_perform(curl);
  if (result == CURLE_OK) return std::nullopt;

  // Stays 0 when no server reply was seen, as after a refused connection, and is then left out of
  // the text.
  long reply = 0;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
  std::string why = "The mail server " + submission.server.host + ":" +
                    std::to_string(submission.server.port) + " did not take the mail: " +
                    (error_text[0] != '\0' ? error_text : curl_easy_strerror(result));
  if (reply != 0) why += " (reply " + std::to_string(reply) + ")";
  return why;
}

}  // namespace tarvenix
