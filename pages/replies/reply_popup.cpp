/*
 * Runs a reply window from its checks to the stored reply, while the derived class supplies the
 * form. AspClassInit fixes `id` and the login first, and dick relies on both. Each refusal ends
 * the answer through popup::EndWith, so the write is reached only when every check has passed.
 */
#include "pages/replies/reply_popup.h"

#include <string>

#include "includes/fragments.h"
#include "includes/window_close.h"
#include "includes/write_limits.h"
#include "pages/replies/popup.h"
#include "runtime/refused_write.h"

namespace tarvenix::replies {

void ReplyPopup::AspClassInit() {
  fragment::conn(*this);
  id = popup::PopupIdCheck(*this, popup::kBadParameter, kReplyDelay);
  popup::LoginOfferCheck(*this);
  if (Request("dick") == "chk") {
    dick();
    // dick returns normally after a stored reply; ending here keeps the form from being written
    // below the answer.
    Response.End();
  }
  WriteForm();
}

void ReplyPopup::dick() {
  Procedure("dick", [&] {
    popup::RefuseCrossSite(*this, kReplyDelay);
    const std::string neirong = Trim(Request("neirong"));
    if (Len(neirong) < 2) popup::EndWith(*this, "<li>恢复内容没有填写！", kReplyDelay);
    // The signed name, as the login wrote it.
    const std::string username = Request.Cookies("dick", "username");
    // Asked last, so a cross-site or too short reply is refused before it gets to the rate limit.
    if (!TakeWriteTurn(*this, WriteKind::kReply, username)) {
      popup::EndWith(*this,
                     "<li>系统保护：你提交数据太快，系统中止运行，请等待" +
                         std::to_string(WriteIntervalSeconds(WriteKind::kReply)) + "秒钟！",
                     kReplyDelay);
    }
    WriteOrSayNotStored(
        *this,
        [&] {
          // The reply and its count go together: no reply stands uncounted.
          Connection::Transaction reply(conn);
          conn.Execute("INSERT INTO hf (xxid, username, neirong) VALUES (?, ?, ?)", {id, username, neirong});
          // `id` passed PopupIdCheck before dick runs, so std::stoll is given a canonical id.
          conn.Execute("UPDATE xinxi SET hfcs = hfcs + 1 WHERE id = ?", {Variant(std::stoll(id))});
          reply.Commit();
        },
        [&] { popup::EndWith(*this, "<li>系统忙，回复没有发表，请稍后再试！", kReplyDelay); });
    closedb();
    Response.Write("<li>回复成功！");
    cl();
  });
}

void ReplyPopup::cl() { fragment::cl(*this, kReplyDelay); }

void ReplyPopup::closedb() { fragment::closedb(*this); }

}  // namespace tarvenix::replies
