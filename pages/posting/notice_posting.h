// Storing a member's new notice together with the props it spends: the
// stocks are lowered and the notice row inserted in one transaction, each
// stock by a statement that only lowers it when enough is left, so that two
// posts at once can never spend the same props, and a refusal or a failure
// leaves the stocks and the notice table as they were.
#pragma once

#include <cstdint>
#include <string>

#include "platform/text/variant.h"

namespace tarvenix {

class Connection;

struct NewNotice {
  std::string username;  // the poster, whose stocks pay for the props
  std::string class1, class2;
  std::string biaoti;
  std::string leixing;  // as posted; a value the column cannot take fails the insert
  double jiage = 0;
  std::string sheng, shi, dizhi, qq, memo, name, email, dianhua;
  // The props chosen. A colour is six characters; pin days are rounded down
  // already and may be negative (a post no stock can pay).
  std::string colour;  // "" when none
  double pin_days = 0;
  bool picture = false;
  bool approval = false;
  DateTime fbsj, dqsj;
  std::string ip;
};

struct PostingResult {
  // 0 when stored; else the message number of the first prop the stock
  // could not pay for (errdick_message::kNoColourProp and the three after it).
  int64_t refusal = 0;
  int64_t id = 0;  // the stored notice
};

// Throws (DatabaseError, ScriptError) on a failure, with nothing changed;
// also when the poster has no member row.
PostingResult PostNotice(Connection& conn, const NewNotice& notice);

}  // namespace tarvenix
