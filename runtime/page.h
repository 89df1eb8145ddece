// The page base: what every page class has in common.
//
// A page class derives from Page, names its variables as members and its
// procedures as member functions, and writes its body in AspClassInit(). The
// host creates one object per request (Page's constructor makes it the
// thread's CurrentPage), calls Run() (the body frame), and destroys it when
// the request ends, releasing everything it holds.
//
//   class Class144 : public Page {
//    public:
//     using Page::Page;
//     void AspClassInit() override;
//    private:
//     void closedb() { fragment::closedb(*this); }
//   };
//   TARVENIX_PAGE("loginchk", Class144);
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/db/connection.h"
#include "platform/db/recordset.h"
#include "platform/host/host.h"
#include "platform/text/encode.h"
#include "platform/text/script.h"
#include "platform/text/variant.h"
#include "runtime/error_log.h"
#include "runtime/page_variables.h"

namespace tarvenix {

class Page : public PageVariables {
 public:
  explicit Page(HostObjects& host);
  virtual ~Page();
  Page(const Page&) = delete;
  Page& operator=(const Page&) = delete;

  // The page body.
  virtual void AspClassInit() = 0;

  // The body frame: runs AspClassInit; ends silently on PageEndedSignal;
  // any other failure is logged with the body context and ends the body.
  void Run();

  // "loginchk", "admin/sqladmin": the address this page is registered under.
  const std::string& Address() const { return address_; }
  // "\loginchk", "\admin\sqladmin": the address as the error log writes it.
  std::string LogPath() const;

  // The host objects of this request.
  tarvenix::Request& Request;
  tarvenix::Response& Response;
  tarvenix::Server& Server;
  tarvenix::Session& Session;
  tarvenix::Application& Application;

  // The last failure skipped in resume mode: PageEndedSignal::kNumber for
  // the signal, kFailureNumber for any other failure.
  static constexpr int64_t kFailureNumber = 1;
  struct ErrObject {
    int64_t Number = 0;
    std::string Description;
    void Clear() {
      Number = 0;
      Description.clear();
    }
  } Err;

  // For a page whose writes have no failure message of their own: when a
  // write of the body is refused by the disk or its turn does not come
  // (IsStorageFailure), the failure is logged once, what the page wrote is
  // dropped and `answer` writes the page's answer instead. Such a failure
  // passes procedure frames up to the body frame, so that no later step
  // answers success for what was not stored.
  void AnswerWhenNotStored(std::function<void()> answer) { not_stored_answer_ = std::move(answer); }

  // The procedure frame. Runs `body`; PageEndedSignal passes up to the
  // caller (and so does a failure AnswerWhenNotStored answers); any other failure is logged as "\page:name  description" and the
  // procedure returns as if it had finished (a function gives a
  // default-constructed result, or the `result` it had set before the
  // failure, in the second form).
  template <class F>
  auto Procedure(std::string_view name, F&& body) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    try {
      return body();
    } catch (const PageEndedSignal&) {
      throw;
    } catch (const std::exception& e) {
      if (AnswersNotStored(e)) throw;
      LogProcedureFailure(name, e.what());
    } catch (...) {
      LogProcedureFailure(name, kUnknownFailure);
    }
    if constexpr (!std::is_void_v<R>) return R{};
  }
  template <class R, class F>
  R ProcedureWithResult(std::string_view name, R& result, F&& body) {
    try {
      body();
    } catch (const PageEndedSignal&) {
      throw;
    } catch (const std::exception& e) {
      if (AnswersNotStored(e)) throw;
      LogProcedureFailure(name, e.what());
    } catch (...) {
      LogProcedureFailure(name, kUnknownFailure);
    }
    return result;
  }

  // Resume mode: each statement runs on its own; a statement that fails
  // (PageEndedSignal included) is skipped without a log line, its failure
  // kept in Err, and the next one runs.
  void Resume(std::initializer_list<std::function<void()>> statements);
  // One statement in resume mode; returns false when it failed.
  bool ResumeOne(const std::function<void()>& statement);

  // Failures the page has skipped or logged so far: a block that met none
  // gave what it gives when all goes well.
  uint64_t FailuresSoFar() const { return failures_; }

  // "\loginchk: AspClassInit   description"
  void LogBodyFailure(std::string_view description) const;
  // "\loginchk:closedb  description"
  void LogProcedureFailure(std::string_view procedure, std::string_view description) const;
  // Any other line of this request's error log: held, like the two above, to
  // the bound of lines for the visitor's address (WriteClientLog).
  void LogLine(std::string_view text) const;

 private:
  // The description logged for a failure that is not a std::exception.
  static constexpr std::string_view kUnknownFailure = "unknown failure";

  // Whether `failure` is one the page's AnswerWhenNotStored answers.
  bool AnswersNotStored(const std::exception& failure) const;

  std::string address_;
  std::function<std::string()> client_address_;  // empty: REMOTE_ADDR
  Page* previous_page_;
  std::function<void()> not_stored_answer_;
  mutable uint64_t failures_ = 0;  // counted where they are logged, too
};

// The page object created last on this thread, while its request runs.
Page* CurrentPage();

}  // namespace tarvenix
