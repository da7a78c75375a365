// Opening the statement data: every way it ends, the kind question before anything is replaced,
// and the file closed whenever there is no record to work on.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "common/records/dka.h"
#include "runtime/files/path_map.h"
#include "runtime/testing/harness.h"
#include "statements/common/statement_file.h"
#include "testing/company/company.h"

namespace hrb::statements {
namespace {

constexpr const char* kFile = "DATA\\D0001KA.DAT";

std::string bytes_of(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct Fixture {
  testing::Harness h{{.mkinstall = false}};
  int asked = 0;
  bool answer = true;
  StatementKind general{DKA::kGeneral,
                        [](std::span<char> r) {
                          DKA::Rec fresh = DKA::initialize();
                          fresh.set(DKA::KA_NAME, "FRESH");
                          std::copy(fresh.view().begin(), fresh.view().end(), r.begin());
                        },
                        [this] { ++asked; return answer; }};

  // A file holding one record "1" of the given kind, with a mark in its name.
  void store(int kind) {
    files::KeyedFile f(DKA::decl());
    ASSERT_EQ(f.open(kFile, files::OpenMode::Output), "00");
    DKA::Rec r = DKA::initialize();
    r.set(DKA::KA_GYOSYU_KBN, std::int64_t{kind});
    r.set(DKA::KA_NAME, "KEPT");
    ASSERT_EQ(f.write(r), "00");
    ASSERT_EQ(f.close(), "00");
  }
  // A file of the farm layout (8070 bytes, kind 3) under the same id.
  void store_other_layout() {
    const files::FileDecl farm{"DKA", 8070, {files::KeyDecl{{{0, 1}}, false}}};
    files::KeyedFile f(farm);
    ASSERT_EQ(f.open(kFile, files::OpenMode::Output), "00");
    std::string r(8070, ' ');
    r[0] = '1';
    r[1] = '3';
    ASSERT_EQ(f.write(r.data()), "00");
    ASSERT_EQ(f.close(), "00");
  }
  // What the file holds after the opening, read on its own handle.
  std::string stored_name() {
    files::KeyedFile f(DKA::decl());
    EXPECT_EQ(f.open(kFile, files::OpenMode::Input), "00");
    DKA::Rec r = DKA::initialize();
    EXPECT_EQ(f.read(r), "00");
    EXPECT_EQ(f.close(), "00");
    return std::string(text::rtrim(r.get(DKA::KA_NAME)));
  }
};

// What the file holds, or "(none)" when it is not there.
std::string held(Fixture& x) {
  return std::filesystem::exists(x.h.path("DATA/D0001KA.DAT")) ? x.stored_name() : "(none)";
}

// Every outcome: the opening writes nothing (the file as it was, or still not there); the store
// that follows puts the record in as the opening found the file, then closes it.
TEST(StatementOpen, MissingCreatedOwnKindReadOtherKindAsked) {
  struct Case {
    const char* name;
    int kind;
    bool answer;
    Opened want;
    Making making;
    int asked;
    const char* before;   // what the file holds after the opening
    const char* stored;   // after the store (nothing stored when the opening gives no record)
    bool open;
  };
  const Case cases[] = {
      {"missing", 0, true, Opened::Created, Making::File, 0, "(none)", "FRESH", false},
      {"own kind", 1, true, Opened::Read, Making::None, 0, "KEPT", "KEPT", true},
      {"farm kind, Yes", 3, true, Opened::Reinitialised, Making::Replace, 1, "KEPT", "FRESH", true},
      {"farm kind, No", 3, false, Opened::Declined, Making::None, 1, "KEPT", "KEPT", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture x;
    x.answer = c.answer;
    if (c.kind) x.store(c.kind);
    files::KeyedFile ka(DKA::decl());
    DKA::Rec rec;
    const StatementOpen got = open_statement(ka, kFile, rec.bytes(), x.general);
    EXPECT_EQ(got.outcome, c.want);
    EXPECT_EQ(got.making, c.making);
    EXPECT_EQ(x.asked, c.asked);
    EXPECT_EQ(ka.is_open(), c.open);
    EXPECT_EQ(held(x), c.before);
    if (c.want != Opened::Declined) {
      EXPECT_EQ(rec.get_int(DKA::KA_GYOSYU_KBN), 1);
      EXPECT_EQ(std::string(text::rtrim(rec.get(DKA::KA_NAME))), c.stored);
      EXPECT_EQ(store_statement(ka, kFile, rec.bytes(), got), "00");
      EXPECT_FALSE(ka.is_open());
    }
    EXPECT_EQ(held(x), c.stored);
  }
}

// A file of another layout (another record length) is not replaced before the user says Yes; No
// leaves every byte of it, and so does Yes until the store, which makes the file anew.
TEST(StatementOpen, AFileOfAnotherLayoutIsAskedAboutFirst) {
  for (const bool yes : {false, true}) {
    SCOPED_TRACE(yes);
    Fixture x;
    x.answer = yes;
    x.store_other_layout();
    const std::string before = bytes_of(x.h.path("DATA/D0001KA.DAT"));
    files::KeyedFile ka(DKA::decl());
    DKA::Rec rec;
    const StatementOpen got = open_statement(ka, kFile, rec.bytes(), x.general);
    EXPECT_EQ(x.asked, 1);
    EXPECT_FALSE(ka.is_open());
    EXPECT_EQ(bytes_of(x.h.path("DATA/D0001KA.DAT")), before);
    if (!yes) {
      EXPECT_EQ(got.outcome, Opened::Declined);
    } else {
      EXPECT_EQ(got.outcome, Opened::Reinitialised);
      EXPECT_EQ(got.making, Making::File);
      EXPECT_EQ(store_statement(ka, kFile, rec.bytes(), got), "00");
      EXPECT_EQ(x.stored_name(), "FRESH");
    }
  }
}

// A file without record "1" gets one with the store; a file that cannot be made is a failure of
// the store, the file closed and nothing left in its place.
TEST(StatementOpen, AnEmptyFileAndAFailedCreation) {
  Fixture x;
  {
    files::KeyedFile f(DKA::decl());
    ASSERT_EQ(f.open(kFile, files::OpenMode::Output), "00");
    ASSERT_EQ(f.close(), "00");
  }
  files::KeyedFile ka(DKA::decl());
  DKA::Rec rec;
  const StatementOpen empty = open_statement(ka, kFile, rec.bytes(), x.general);
  EXPECT_EQ(empty.outcome, Opened::Created);
  EXPECT_EQ(empty.making, Making::Record);
  EXPECT_EQ(store_statement(ka, kFile, rec.bytes(), empty), "00");
  EXPECT_EQ(x.stored_name(), "FRESH");

  constexpr const char* kNowhere = "NOSUCH\\DIR\\D0001KA.DAT";
  files::KeyedFile nowhere(DKA::decl());
  const StatementOpen got = open_statement(nowhere, kNowhere, rec.bytes(), x.general);
  if (got.outcome == Opened::Created)
    EXPECT_NE(store_statement(nowhere, kNowhere, rec.bytes(), got), "00");
  else
    EXPECT_EQ(got.outcome, Opened::Failed);
  EXPECT_FALSE(nowhere.is_open());
  EXPECT_EQ(failure_message(OpenFailure::Create), sj("青色申告決算データを作成出来ませんでした！"));
  EXPECT_EQ(kind_question(), sj("業種が違います　初期化しますか"));
}

// The read-only sibling: one outcome for each state of the file, nothing ever written.
TEST(StatementRead, EveryStateOfTheFile) {
  struct Case { const char* name; int store_kind; bool other_layout; bool empty; Read want; };
  const Case cases[] = {
      {"no file", 0, false, false, Read::NoFile},
      {"no record 1", 0, false, true, Read::NoRecord},
      {"own kind", DKA::kGeneral, false, false, Read::Ok},
      {"another kind", 2, false, false, Read::OtherKind},
      {"another layout", 3, true, false, Read::OtherKind},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fixture x;
    if (c.other_layout) {
      x.store_other_layout();
    } else if (c.empty) {
      files::KeyedFile f(DKA::decl());
      ASSERT_EQ(f.open(kFile, files::OpenMode::Output), "00");
      ASSERT_EQ(f.close(), "00");
    } else if (c.store_kind != 0) {
      x.store(c.store_kind);
    }
    const std::string before = bytes_of(x.h.path("DATA/D0001KA.DAT"));
    DKA::Rec rec;
    EXPECT_EQ(read_statement(DKA::decl(), kFile, rec.bytes(), DKA::kGeneral).outcome, c.want);
    if (c.want == Read::Ok) {
      EXPECT_EQ(text::rtrim(rec.get(DKA::KA_NAME)), "KEPT");
    }
    EXPECT_EQ(bytes_of(x.h.path("DATA/D0001KA.DAT")), before);
  }
}

// Record "1" whose bytes say another key than the one it is stored under: damage, told as the read
// that failed (the file named, its code), never a file without record "1": the opening makes no
// fresh record beside it, and the file stays as it was.
TEST(StatementOpen, ARecordUnderAnotherKeyIsDamageNeverNoRecord) {
  testing::Harness h;
  fixture::make_company();
  const std::string path = fixture::path_of("DKA ");
  {
    files::KeyedFile f(DKA::decl());
    ASSERT_EQ(f.open(path, files::OpenMode::Output), "00");
    DKA::Rec r = DKA::initialize();
    r.set(DKA::KA_GYOSYU_KBN, std::int64_t{DKA::kGeneral});
    ASSERT_EQ(f.write(r), "00");
    ASSERT_EQ(f.close(), "00");
  }
  fixture::garble_record("DKA ", "1", 0, "7");
  const std::filesystem::path host = files::map_name(path).path;
  const std::string before = bytes_of(host);
  int asked = 0;
  const StatementKind general{DKA::kGeneral, [](std::span<char>) {}, [&] { ++asked; return true; }};
  files::KeyedFile f(DKA::decl());
  DKA::Rec rec = DKA::initialize();
  const StatementOpen got = open_statement(f, path, rec.bytes(), general);
  EXPECT_EQ(got.outcome, Opened::Failed);
  EXPECT_EQ(got.failure, OpenFailure::Read);
  EXPECT_EQ(got.status, files::status::kDamaged);
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(f.is_open());
  EXPECT_EQ(bytes_of(host), before);
  EXPECT_THAT(to_utf8(failure_message(got, path)), ::testing::HasSubstr("（D0001KA.DAT）が読めません（ｺｰﾄﾞ=92）。"));
  EXPECT_EQ(read_statement(DKA::decl(), path, rec.bytes(), DKA::kGeneral).outcome, Read::Failed);
}

}  // namespace
}  // namespace hrb::statements
