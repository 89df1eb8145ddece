// Small checks the member pages' tests share: a stored time that is "now",
// the member row's counters.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/text/script.h"
#include "platform/text/variant.h"

namespace tarvenix::testing {

// Whether a stored date-time text lies within a minute of the clock.
inline ::testing::AssertionResult IsAboutNow(const Variant& stored) {
  DateTime when;
  if (!DateTime::Parse(stored.Text(), when)) return ::testing::AssertionFailure() << "not a time: " << stored.Text();
  const int64_t off = Now().Serial() - when.Serial();
  if (off < -60 || off > 60) return ::testing::AssertionFailure() << stored.Text() << " is not now";
  return ::testing::AssertionSuccess();
}

}  // namespace tarvenix::testing
