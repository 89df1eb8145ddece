#include "pages/posting/notice_posting.h"

#include <cstdint>

#include "includes/errdick.h"
#include "pages/props/prop_stock.h"
#include "platform/db/connection.h"

namespace tarvenix {
namespace {

// Lowers one stock by `amount` when the member still has that much; the
// props used earn their points.
bool Spend(Connection& conn, char stock, int64_t amount, const std::string& username) {
  const std::string column(1, stock);
  return conn.Execute("UPDATE [user] SET " + column + " = " + column + " - ?, jf = jf + " + PointsForUseSql(stock) +
                          " WHERE username = ? AND " + column + " >= ?",
                      {amount, amount, username, amount}) == 1;
}

// The pin days as a count a stock can be compared with; anything beyond
// any stock counts as too many.
int64_t PinDays(double days) {
  constexpr double kMoreThanAnyStock = 9.0e18;
  return days >= kMoreThanAnyStock ? INT64_MAX : static_cast<int64_t>(days);
}

}  // namespace

PostingResult PostNotice(Connection& conn, const NewNotice& notice) {
  Connection::Transaction transaction(conn);
  if (conn.Scalar("SELECT COUNT(*) FROM [user] WHERE username = ?", {notice.username}).Integer() == 0)
    throw ScriptError("no member row for the name of the login state");

  const bool colour = !notice.colour.empty();
  if (colour && !Spend(conn, 'a', 1, notice.username)) return {errdick_message::kNoColourProp, 0};
  // A negative count would raise the stock and store a negative pin.
  if (notice.pin_days < 0) return {errdick_message::kNoPinProp, 0};
  const int64_t pin_days = PinDays(notice.pin_days);
  if (pin_days > 0 && !Spend(conn, 'b', pin_days, notice.username)) return {errdick_message::kNoPinProp, 0};
  if (notice.picture && !Spend(conn, 'c', 1, notice.username)) return {errdick_message::kNoPictureProp, 0};
  if (notice.approval && !Spend(conn, 'd', 1, notice.username)) return {errdick_message::kNoApprovalProp, 0};

  conn.Execute(
      "INSERT INTO xinxi (username, class1, class2, biaoti, leixing, jiage, sheng, shi, dizhi, qq, memo, name, "
      "email, dianhua, a, b, c, yz, fbsj, dqsj, ip) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
      {notice.username, notice.class1, notice.class2, notice.biaoti, notice.leixing, notice.jiage, notice.sheng,
       notice.shi, notice.dizhi, notice.qq, notice.memo, notice.name, notice.email, notice.dianhua,
       colour ? notice.colour : std::string("0"), pin_days, notice.picture ? 1 : 0, notice.approval ? 1 : 0,
       notice.fbsj, notice.dqsj, notice.ip});
  const int64_t id = conn.LastInsertId();
  transaction.Commit();
  return {0, id};
}

}  // namespace tarvenix
