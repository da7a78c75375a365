// The special-deduction limit's hand-over file: its record, one file per company, and what
// counts as no limit saved.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>

#include "common/file_ids.h"
#include "runtime/testing/harness.h"
#include "statements/HRB150/deduction_limit.h"

namespace hrb::hrb150 {
namespace {

// Reads the raw bytes past the code under test. Binary mode keeps every byte as stored, and a file
// that cannot be opened gives an empty string.
std::string host_bytes(const testing::Harness& h, std::string_view rel) {
  std::ifstream in(h.path(rel), std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Replaces the whole file, so a shorter case keeps no tail of the one before. The temporary stream
// closes at the end of the statement, before the limit is read.
void put_bytes(const testing::Harness& h, std::string_view rel, std::string_view bytes) {
  std::ofstream(h.path(rel), std::ios::binary) << bytes;
}

// The limit read from `path`: the limit, or none when none is saved (a read that failed fails the test).
std::optional<std::int64_t> limit_of(std::string_view path) {
  // A read can end in a value, in none saved or in a failure. Only failed() tells the last two
  // apart, as both come back as nullopt here.
  const files::Got<std::int64_t> got = read_deduction_limit(path);
  EXPECT_FALSE(got.failed()) << got.status().str();
  return got ? std::optional<std::int64_t>(*got) : std::nullopt;
}

TEST(DeductionLimit, RecordRoundTrip) {
  testing::Harness h{{.mkinstall = false}};
  const std::string nul11(11, '\0');
  struct Case { std::int64_t yen; std::string first7; };
  // Seven digits of yen, the last one carrying the sign: 650,000 is 0650000, stored as "065000"
  // and 0x40 for a plus zero.
  const Case cases[] = {
      {650'000, std::string("065000") + '\x40'},
      {0, std::string("000000") + '\x40'},
      {990'000, std::string("099000") + '\x40'},
      {100'000, std::string("010000") + '\x40'},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.yen);
    ASSERT_TRUE(write_deduction_limit("DATA\\D0001EX.DAT", c.yen));
    const std::string bytes = host_bytes(h, "DATA/D0001EX.DAT");
    // Seven digit bytes and eleven NULs make the 18 compared; what follows them is not checked.
    EXPECT_EQ(bytes.substr(0, 18), c.first7 + nul11);
    EXPECT_EQ(limit_of("DATA\\D0001EX.DAT"), c.yen);
  }
  EXPECT_EQ(deduction_limit_units(650'000), 65);
  EXPECT_EQ(deduction_limit_units(std::nullopt), std::nullopt);
}

TEST(DeductionLimit, WhatIsNoLimit) {
  testing::Harness h{{.mkinstall = false}};
  EXPECT_EQ(limit_of("DATA\\D0001EX.DAT"), std::nullopt);   // missing
  EXPECT_EQ(limit_of(""), std::nullopt);                    // no company
  // Each of these must read as none saved, not as a failed read. The last holds 2,345,678, which
  // is both above the range and no multiple of 10,000.
  const std::pair<const char*, std::string> files[] = {
      {"empty", ""},
      {"short", "0650"},
      {"letters", "06A000@"},
      {"negative", std::string("010000") + '\x50'},
      {"beyond the range", std::string("100000") + '\x40'},   // 1,000,000
      {"not whole 10,000", std::string("065001") + '\x40'},
      {"cut seven digits", std::string("234567") + '\x48'},   // what a 12,345,678 once became
  };
  for (const auto& [what, bytes] : files) {
    put_bytes(h, "DATA/D0001EX.DAT", bytes);
    EXPECT_EQ(limit_of("DATA\\D0001EX.DAT"), std::nullopt) << what;
  }
  put_bytes(h, "DATA/D0001EX.DAT", "0350000\r\n");   // a plain last digit reads as plus
  EXPECT_EQ(limit_of("DATA\\D0001EX.DAT"), 350'000);
}

TEST(DeductionLimit, RefusedLimitsLeaveTheFile) {
  testing::Harness h{{.mkinstall = false}};
  ASSERT_TRUE(write_deduction_limit("DATA\\D0001EX.DAT", 550'000));
  // Below zero, one step above the highest limit of 990,000, far above it, and within the range
  // but 65.5 units.
  for (std::int64_t yen : {-10'000LL, 1'000'000LL, 12'345'678LL, 655'000LL})
    EXPECT_FALSE(write_deduction_limit("DATA\\D0001EX.DAT", yen)) << yen;
  EXPECT_FALSE(write_deduction_limit("", 550'000));
  EXPECT_EQ(limit_of("DATA\\D0001EX.DAT"), 550'000);
}

TEST(DeductionLimit, EachCompanyItsOwn) {
  testing::Harness h{{.mkinstall = false}};
  common::FileIds ids;
  const std::string a = ids.path_for(kDeductionLimitId, 1), b = ids.path_for(kDeductionLimitId, 2);
  EXPECT_EQ(a, "DATA\\D0001EX.DAT");
  ASSERT_TRUE(write_deduction_limit(a, 650'000));
  // Asked before the second company has a file, so a limit shared between companies would show
  // here.
  EXPECT_EQ(limit_of(b), std::nullopt);
  ASSERT_TRUE(write_deduction_limit(b, 100'000));
  EXPECT_EQ(limit_of(a), 650'000);
  EXPECT_EQ(limit_of(b), 100'000);
}

}  // namespace
}  // namespace hrb::hrb150
