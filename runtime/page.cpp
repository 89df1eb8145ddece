#include "runtime/page.h"

#include <string>

#include "runtime/refused_write.h"

namespace tarvenix {
namespace {

// The page whose request this thread is serving. A page restores what it
// found when it goes, so a page made inside another (tests do that) leaves
// the outer one current again.
thread_local Page* current_page = nullptr;

}  // namespace

Page::Page(HostObjects& host)
    : Request(host.request),
      Response(host.response),
      Server(host.server),
      Session(host.session),
      Application(host.application),
      address_(host.address),
      client_address_(host.client_address),
      previous_page_(current_page) {
  current_page = this;
}

Page::~Page() {
  if (current_page == this) current_page = previous_page_;
}

Page* CurrentPage() { return current_page; }

void Page::Run() {
  try {
    AspClassInit();
  } catch (const PageEndedSignal&) {
    // The page ended its answer on purpose: nothing to log.
  } catch (const std::exception& e) {
    LogBodyFailure(e.what());
    if (AnswersNotStored(e)) {
      Response.Clear();
      ResumeOne(not_stored_answer_);
    }
  } catch (...) {
    LogBodyFailure(kUnknownFailure);
  }
}

bool Page::AnswersNotStored(const std::exception& failure) const {
  return not_stored_answer_ && IsStorageFailure(failure);
}

std::string Page::LogPath() const {
  std::string path = "\\";
  for (char c : address_) path += c == '/' ? '\\' : c;
  return path;
}

void Page::LogBodyFailure(std::string_view description) const {
  ++failures_;
  LogLine(LogPath() + ": AspClassInit   " + std::string(description));
}

void Page::LogProcedureFailure(std::string_view procedure, std::string_view description) const {
  ++failures_;
  LogLine(LogPath() + ":" + std::string(procedure) + "  " + std::string(description));
}

void Page::LogLine(std::string_view text) const {
  WriteClientLog(client_address_ ? client_address_() : Request.ServerVariables("REMOTE_ADDR"), text);
}

bool Page::ResumeOne(const std::function<void()>& statement) {
  try {
    statement();
    return true;
  } catch (const PageEndedSignal&) {
    ++failures_;
    Err.Number = PageEndedSignal::kNumber;
    Err.Description.clear();
  } catch (const std::exception& e) {
    ++failures_;
    Err.Number = kFailureNumber;
    Err.Description = e.what();
  } catch (...) {
    ++failures_;
    Err.Number = kFailureNumber;
    Err.Description = std::string(kUnknownFailure);
  }
  return false;
}

void Page::Resume(std::initializer_list<std::function<void()>> statements) {
  for (const auto& statement : statements) ResumeOne(statement);
}

}  // namespace tarvenix
