// The company data set: a set written and read back, over one medium and over two; an earlier set
// that survives every failure; a killed writer finished or swept; the lock of a location; the
// checks of a location and of what it holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <tuple>
#include <set>
#include <string>
#include <vector>

#include "common/records/dka170.h"
#include "common/records/dks170.h"
#include "common/records/dksj.h"
#include "common/records/dpb.h"
#include "store/companyset/companyset.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"
#include "runtime/files/file.h"
#include "runtime/files/path_map.h"
#include "runtime/testing/fail_calls.h"
#include "runtime/testing/harness.h"

namespace hrb::companyset {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;

std::string bytes_of(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}
// Bytes the files below a folder take.
std::int64_t used(const fs::path& dir) {
  std::int64_t n = 0;
  for (const auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file()) n += static_cast<std::int64_t>(e.file_size());
  return n;
}
void put_bytes(const fs::path& p, const std::string& b) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << b;
}

// Records of a set file: n records of the file's length, each telling its number.
std::vector<std::string> records(int index, int n, std::uint32_t len = 0) {
  if (len == 0) len = kFiles[static_cast<std::size_t>(index)].record_len();
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) {
    std::string r(len, static_cast<char>('a' + index));
    const std::string tag = std::to_string(index) + ":" + std::to_string(i);
    r.replace(0, tag.size(), tag);
    out.push_back(r);
  }
  return out;
}

class CompanySet : public ::testing::Test {
 protected:
  testing::Harness h{{.mkinstall = false}};
  fs::path one = h.path("media/one"), two = h.path("media/two");

  void SetUp() override {
    fs::create_directories(one);
    fs::create_directories(two);
    files::path_map().set_drive('E', one);
  }
  void TearDown() override { files::clear_faults(); }

  std::string master(char fill = 'J') const { return std::string(kMasterLen, fill); }

  // The set of a small company: `mt` journal records, the rest a few records each, no dairy cattle.
  std::map<int, std::vector<std::string>> company(int mt = 25) const {
    std::map<int, std::vector<std::string>> c;
    for (int i = kKM; i <= kGKS; ++i) c[i] = records(i, i == kMT ? mt : (i == kKR || i == kGKS ? 0 : 3));
    return c;
  }

  // Writes the company's set; the files without records are missing company files.
  Outcome save(std::string_view location, const std::map<int, std::vector<std::string>>& c, WriterOptions o = {}) {
    Writer w(location, std::move(o));
    if (Outcome b = w.begin(); !b) return b;
    return write_set(w, c);
  }
  // The same with `w` begun.
  Outcome write_set(Writer& w, const std::map<int, std::vector<std::string>>& c) {
    if (Outcome m = w.put_master(master().data()); !m) return m;
    for (const auto& [index, recs] : c) {
      Outcome r;
      if (recs.empty()) {
        r = w.put_company_file(index, "DATA\\NOSUCH.DAT");
      } else {
        r = w.put_records(index, [&](const Writer::Take& take) {
          for (const std::string& rec : recs)
            if (!take(rec.data())) break;
          return files::FileStatus(files::status::kOk);
        });
      }
      if (!r) return r;
    }
    return w.finish();
  }

  std::map<std::string, std::string> folder_bytes(const fs::path& dir) const {
    std::map<std::string, std::string> m;
    for (const auto& e : fs::directory_iterator(dir)) m[e.path().filename().string()] = e.is_directory() ? "<dir>" : bytes_of(e.path());
    return m;
  }
};

TEST_F(CompanySet, OneMediumHoldsFourteenFilesInOrderAndReadsBack) {
  auto c = company();
  c[kGKS] = records(kGKS, 2);
  ASSERT_TRUE(save("E:", c));
  const auto files = folder_bytes(one);
  EXPECT_EQ(files.size(), 15u);   // the fourteen and their checksums, no staging left
  EXPECT_EQ(files.count(std::string(kSums)), 1u);
  EXPECT_EQ(files.at("WINNRID.FDD"), std::string("0001LGS0WSV1 S") + std::string(18, ' '));
  EXPECT_EQ(files.at("JM.FDD"), master());
  EXPECT_EQ(files.at("KR.FDD"), "");
  EXPECT_EQ(files.at("MT.FDD").size(), 25u * 100);

  Reader r("E:");
  ASSERT_TRUE(r.open());
  EXPECT_EQ(r.master(), master());
  for (int i = kKM; i <= kGKS; ++i) {
    std::vector<std::string> got;
    const std::uint32_t len = r.record_len(i);
    ASSERT_TRUE(r.read(i, [&](const char* rec) { got.emplace_back(rec, len); return true; })) << i;
    EXPECT_EQ(got, c[i]) << i;
  }
}

TEST_F(CompanySet, LastCodeIsTheLastFileCopiedAndTheOlderAssetLayoutIsMarked) {
  WriterOptions o;
  o.old_asset_layout = true;
  ASSERT_TRUE(save("E:", company(), o));
  const std::string id = bytes_of(one / "WINNRID.FDD");
  EXPECT_EQ(id.substr(0, 13), "0001LKS1WSV1 ");
  EXPECT_EQ(bytes_of(one / "KS.FDD"), records(kKS, 3)[0].substr(0, 170) + records(kKS, 3)[1].substr(0, 170) +
                                          records(kKS, 3)[2].substr(0, 170));
  Reader r("E:");
  ASSERT_TRUE(r.open());
  EXPECT_EQ(r.record_len(kKS), 170u);
}

TEST_F(CompanySet, EveryFailureLeavesTheEarlierSetAsItWas) {
  ASSERT_TRUE(save("E:", company(10)));
  const auto before = folder_bytes(one);

  // A write that fails part way through the journal (a full disk).
  files::inject_fault(files::HostPath{one / std::string(kStaging) / "MT.FDD"}, files::Op::Write, 5, files::FileStatus("94"));
  Outcome o = save("E:", company(40));
  EXPECT_EQ(o.error, Error::WriteFailed);
  EXPECT_EQ(o.file, "元帳データ");
  EXPECT_EQ(folder_bytes(one), before);

  // A source that cannot be read.
  {
    Writer w("E:", {});
    ASSERT_TRUE(w.begin());
    ASSERT_TRUE(w.put_master(master('X').data()));
    Outcome r = w.put_records(kKM, [](const Writer::Take& take) {
      take(records(kKM, 1)[0].data());
      return files::FileStatus("92");
    });
    EXPECT_EQ(r.error, Error::SourceUnreadable);
    EXPECT_EQ(r.file, "科目マスタ");
  }
  EXPECT_EQ(folder_bytes(one), before);

  // A staged journal changed after its bytes were written (one byte in the first 64 KB, which the
  // file has written out): the read-back finds it and nothing is put in place.
  {
    Writer w("E:", {});
    ASSERT_TRUE(w.begin());
    ASSERT_TRUE(w.put_master(master().data()));
    const auto mt = records(kMT, 1000);
    for (int i = kKM; i <= kGKS; ++i) {
      ASSERT_TRUE(w.put_records(i, [&](const Writer::Take& take) {
        if (i != kMT) return files::FileStatus(files::status::kOk);
        for (const std::string& rec : mt) take(rec.data());
        std::fstream f(one / std::string(kStaging) / "MT.FDD", std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(150);
        f.put('#');
        return files::FileStatus(files::status::kOk);
      }));
    }
    o = w.finish();
    EXPECT_EQ(o.error, Error::VerifyFailed);
    EXPECT_EQ(o.file, "元帳データ");
  }
  EXPECT_EQ(folder_bytes(one), before);

  // A user who gives up at the readiness question before the room is measured.
  WriterOptions giving_up;
  giving_up.ready = [] { return false; };
  o = save("E:", company(), giving_up);
  EXPECT_EQ(o.error, Error::Cancelled);
  EXPECT_EQ(folder_bytes(one), before);
}

TEST_F(CompanySet, AnEarlierSetFileThatCannotBeRemovedStopsBeforeAnythingIsWritten) {
  fs::create_directories(one / "TM.FDD" / "inside");
  const auto before = folder_bytes(one);
  const Outcome o = save("E:", company());
  EXPECT_EQ(o.error, Error::OldSetLocked);
  EXPECT_EQ(o.file, "TM.FDD");
  EXPECT_EQ(folder_bytes(one), before);
}

TEST_F(CompanySet, AKilledWriterIsFinishedWhenItsMediumWasCompleteAndSweptOtherwise) {
  ASSERT_TRUE(save("E:", company(10)));
  const auto earlier = folder_bytes(one);
  const fs::path staging = one / std::string(kStaging);

  // Killed while copying: a staging without READY.
  fs::create_directories(staging);
  put_bytes(staging / "MT.FDD", std::string(300, 'z'));
  put_bytes(staging / "SAVE.LCK", "");
  Medium m = inspect("E:");
  EXPECT_FALSE(m.busy);
  EXPECT_EQ(folder_bytes(one), earlier);

  // Killed after READY: while the earlier set went aside (two of its files moved), and while
  // the new one went in (the earlier set aside whole, the new one's KM.FDD in place).  The next
  // one finishes the move either way.
  ASSERT_TRUE(save("E:", company(20)));
  const auto newer = folder_bytes(one);
  const fs::path aside = one / std::string(kAside);
  for (int moved_in : {0, 1}) {
    SCOPED_TRACE(moved_in);
    ASSERT_TRUE(save("E:", company(10)));
    const auto older = folder_bytes(one);
    fs::create_directories(staging);
    fs::create_directories(aside);
    for (const auto& [name, b] : newer) put_bytes(staging / name, b);
    put_bytes(staging / "READY", "");
    if (moved_in) {
      for (const auto& [name, b] : older) fs::rename(one / name, aside / name);
      put_bytes(staging / "ASIDE", "");
      fs::rename(staging / "KM.FDD", one / "KM.FDD");
    } else {
      fs::rename(one / "WINNRID.FDD", aside / "WINNRID.FDD");
      fs::rename(one / "JM.FDD", aside / "JM.FDD");
    }
    EXPECT_EQ(settle(one).state, Settled::Done);
    EXPECT_EQ(folder_bytes(one), newer);
  }
}

// Every call the save makes in the location failing in turn (an input-output error: each open,
// write, sync, rename, removal and folder made, one at a time), over an earlier set: the location
// is left as a kill at that call leaves it.  A save told that nothing is in place leaves the
// earlier set; a step of putting the set in place that fails is tried once more with the rest of
// the move, and the save ends saved with its set in place; and the next save puts its own set
// there with nothing of the others left (no staging, nothing aside).  A step that fails again is
// told PlaceFailed, naming its file (its medium marked ready), and the next reader puts the new
// set in place.  Then a reader of a move left half done meets a failing call of its own: it is
// told the file, and the next reader finishes the move.
TEST_F(CompanySet, ACallThatFailsAsASetIsSavedLeavesWhatAKillThereLeaves) {
  using hrb::testing::FailCalls;
  const unsigned kinds = hrb::testing::kOpen | hrb::testing::kWrite | hrb::testing::kSync | hrb::testing::kRename |
                         hrb::testing::kUnlink | hrb::testing::kMkdir;
  // Each set's files as a save leaves them alone (saved at F:, a folder of its own).
  files::path_map().set_drive('F', two);
  auto alone = [&](int mt) {
    fs::remove_all(two);
    fs::create_directories(two);
    EXPECT_TRUE(save("F:", company(mt)));
    return folder_bytes(two);
  };
  const auto earlier = alone(10), newer = alone(20), next = alone(30);
  auto put_back = [&](const std::map<std::string, std::string>& files) {
    fs::remove_all(one);
    fs::create_directories(one);
    for (const auto& [name, b] : files) put_bytes(one / name, b);
  };
  const std::string part = one.string();
  std::map<Error, int> told;
  int placed_later = 0;
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    put_back(earlier);
    FailCalls::fail(kinds, part, n, EIO);
    const Outcome o = save("E:", company(20));
    const int failed = FailCalls::failed();
    const std::vector<std::string> calls = FailCalls::calls();
    FailCalls::off();
    if (failed == 0) {
      ASSERT_TRUE(o);
      ASSERT_GT(n, 40);   // every call of the save was failed once
      break;
    }
    std::string call;
    for (const std::string& c : calls)
      if (c.find(" FAILED ") != std::string::npos) call = c;
    SCOPED_TRACE(call);
    if (!o) {
      ++told[o.error];
      EXPECT_FALSE(o.file.empty());
      // Every failure of the medium is told as one, with the file (never WINNRID.FDD for another).
      if (o.error != Error::VerifyFailed) {
        EXPECT_EQ(o.status, files::status::kIoError);
      }
    }
    // A step of the move failing once is tried again: never left to the next.
    EXPECT_NE(o.error, Error::PlaceFailed) << o.file;
    if (o && call.find("rename") != std::string::npos) ++placed_later;
    // Read back as the next reader finds it: the earlier set, or the new one, whole.
    Reader r("E:");
    ASSERT_TRUE(r.open());
    EXPECT_EQ(folder_bytes(one), o ? newer : earlier);
    // The next save over what is left (after some of the failures, which leave no staging: the
    // check above).
    if (n % 4 == 0) {
      ASSERT_TRUE(save("E:", company(30)));
      EXPECT_EQ(folder_bytes(one), next);
    }
  }
  EXPECT_GT(told[Error::WriteFailed], 0);
  EXPECT_GT(placed_later, 5);   // renames of the move that failed once, and the save done
  // A step of the move that fails again: told with its file (never the identification record for
  // all of them), the new set marked ready, which the next reader puts in place.
  for (const auto& [kind, file, named_as] :
       {std::tuple{hrb::testing::kRename, std::string(kAside) + "/KM.FDD", std::string("KM.FDD")},
        {hrb::testing::kRename, "one/MT.FDD", "MT.FDD"},
        {hrb::testing::kUnlink, std::string(kStaging) + "/READY", std::string(kStaging) + "\\READY"}}) {
    SCOPED_TRACE(file);
    put_back(earlier);
    FailCalls::fail(kind, file, 1, EIO, 2);
    const Outcome o = save("E:", company(20));
    EXPECT_EQ(FailCalls::failed(), 2);
    FailCalls::off();
    EXPECT_EQ(o.error, Error::PlaceFailed);
    EXPECT_EQ(o.file, named_as);
    ASSERT_TRUE(Reader("E:").open());
    EXPECT_EQ(folder_bytes(one), newer);
  }

  // The READY of a move done that cannot be removed, again as the next save begins: that save
  // stages nothing beside it, where it would pass for a set to put in place.
  put_back(earlier);
  FailCalls::fail(hrb::testing::kUnlink, std::string(kStaging) + "/READY", 1, EIO, 2);
  ASSERT_EQ(save("E:", company(20)).error, Error::PlaceFailed);
  FailCalls::fail(hrb::testing::kUnlink, std::string(kStaging) + "/READY", 1, EIO, 1 << 20);
  const Outcome stuck = save("E:", company(30));
  FailCalls::off();
  EXPECT_EQ(stuck.error, Error::Unsettled);
  EXPECT_EQ(stuck.file, "WINNRSV.TMP\\READY");
  EXPECT_TRUE(Reader("E:").open());
  EXPECT_EQ(folder_bytes(one), newer);

  // A move left half done (the earlier set's files partly aside), then a reader whose call fails.
  put_back(earlier);
  FailCalls::fail(hrb::testing::kRename, std::string(kAside) + "/KM.FDD", 1, EIO, 2);
  ASSERT_EQ(save("E:", company(20)).error, Error::PlaceFailed);
  FailCalls::off();
  const fs::path left = h.path("left");
  fs::copy(one, left, fs::copy_options::recursive);
  for (int n = 1;; ++n) {
    SCOPED_TRACE(n);
    fs::remove_all(one);
    fs::copy(left, one, fs::copy_options::recursive);
    FailCalls::fail(kinds, part, n, EIO);
    Reader r("E:");
    const ReadOutcome o = r.open();
    const int failed = FailCalls::failed();
    const std::vector<std::string> calls = FailCalls::calls();
    FailCalls::off();
    SCOPED_TRACE(::testing::PrintToString(calls));
    if (failed == 0) {
      ASSERT_TRUE(o);
      break;
    }
    // A move it could not finish is told by the file and the code; a failure after the move (as
    // the set is read) is the set's read, the move done.
    if (o.error == ReadError::Unsettled) {
      EXPECT_FALSE(o.file.empty());
      EXPECT_EQ(o.status, files::status::kIoError);
    }
    Reader again("E:");
    ASSERT_TRUE(again.open()) << static_cast<int>(o.error) << " " << o.file << " " << ::testing::PrintToString(FailCalls::calls());
    EXPECT_EQ(folder_bytes(one), newer);
  }
}

// A file changed after the save (a byte flipped, a file cut or swapped): the reader's check finds
// it against the checksums beside the set and names it; a set without them reads as before.
TEST_F(CompanySet, AChangedFileIsFoundByItsChecksum) {
  // A set that passes the medium's check: a company code in its master, keys that ascend.
  std::map<int, std::vector<std::string>> c = company(10);
  for (auto& [index, recs] : c)
    for (std::size_t i = 0; i < recs.size(); ++i) {
      const SetFile& f = kFiles[static_cast<std::size_t>(index)];
      const std::string key = std::to_string(1000000000 + i).substr(10 - f.key_len);
      recs[i].replace(f.key_offset, f.key_len, key);
    }
  std::string jm = master();
  jm.replace(5, 6, "000101");
  {
    Writer w("E:", {});
    ASSERT_TRUE(w.begin());
    ASSERT_TRUE(w.put_master(jm.data()));
    for (const auto& [index, recs] : c)
      ASSERT_TRUE(w.put_records(index, [&](const Writer::Take& take) {
        for (const std::string& rec : recs)
          if (!take(rec.data())) break;
        return files::FileStatus(files::status::kOk);
      }));
    ASSERT_TRUE(w.finish());
  }
  ReaderOptions checked;
  checked.check = true;
  for (const char* file : {"MT.FDD", "KM.FDD", "JM.FDD"}) {
    SCOPED_TRACE(file);
    std::string b = bytes_of(one / file);
    const std::string kept = b;
    b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x01);
    put_bytes(one / file, b);
    Reader r("E:", checked);
    const ReadOutcome o = r.open();
    EXPECT_EQ(o.error, ReadError::Checksum);
    EXPECT_EQ(o.file, file);
    put_bytes(one / file, kept);
  }
  Reader whole("E:", checked);
  EXPECT_TRUE(whole.open());

  // Damage to the checksums themselves, with a byte of the journal changed as well: refused
  // naming WINNRSUM.FDD, never read as a set without checksums or blamed on a whole file.
  const fs::path sums = one / std::string(kSums);
  const std::string kept_sums = bytes_of(sums), kept_mt = bytes_of(one / "MT.FDD");
  auto line_of = [&](const std::string& file) { return kept_sums.find(file + " "); };
  struct Damage {
    const char* what;
    std::function<void()> spoil;
    ReadError error;
  };
  const Damage damages[] = {
      {"removed", [&] { fs::remove(sums); }, ReadError::Missing},
      {"cut to nothing", [&] { put_bytes(sums, ""); }, ReadError::Checksum},
      {"cut in its last line", [&] { put_bytes(sums, kept_sums.substr(0, kept_sums.size() - 5)); }, ReadError::Checksum},
      {"unreadable", [&] { fs::remove(sums); fs::create_directory(sums); }, ReadError::Unreadable},
      {"a line that does not parse",
       [&] {
         std::string b = kept_sums;
         b[line_of("KM.FDD") + 7] = 'x';
         put_bytes(sums, b);
       },
       ReadError::Checksum},
      {"a flipped byte in TK.FDD's checksum",
       [&] {
         std::string b = kept_sums;
         const std::size_t at = b.find("\r\n", line_of("TK.FDD")) - 1;
         b[at] = b[at] == '0' ? '1' : '0';
         put_bytes(sums, b);
       },
       ReadError::Checksum},
      {"a flipped byte in JM.FDD's size",
       [&] {
         std::string b = kept_sums;
         b[line_of("JM.FDD") + 7] = '2';
         put_bytes(sums, b);
       },
       ReadError::Checksum},
      {"its own line gone", [&] { put_bytes(sums, kept_sums.substr(0, line_of(std::string(kSums)))); }, ReadError::Checksum},
  };
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    d.spoil();
    std::string b = kept_mt;
    b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x01);
    put_bytes(one / "MT.FDD", b);
    Reader r("E:", checked);
    const ReadOutcome o = r.open();
    EXPECT_EQ(o.error, d.error);
    EXPECT_EQ(o.file, kSums);
    fs::remove_all(sums);
    put_bytes(sums, kept_sums);
    put_bytes(one / "MT.FDD", kept_mt);
  }

  // A set an earlier save wrote: without checksums (nor the mark that it has them) a changed
  // byte passes the medium's check (the registration's own checks of the books find it then);
  // with checksums of that save (no line of their own) they are checked as before.
  Ident id = Ident::decode(bytes_of(one / "WINNRID.FDD"));
  id.sums = ' ';
  put_bytes(one / "WINNRID.FDD", id.encode());
  std::string earlier = kept_sums.substr(0, line_of(std::string(kSums)));
  const std::size_t id_line = line_of("WINNRID.FDD");
  earlier.erase(id_line, earlier.find('\n', id_line) + 1 - id_line);   // the mark changed its checksum
  put_bytes(sums, earlier);
  std::string b = kept_mt;
  b[b.size() / 2] = static_cast<char>(b[b.size() / 2] ^ 0x01);
  put_bytes(one / "MT.FDD", b);
  Reader with_earlier_sums("E:", checked);
  EXPECT_EQ(with_earlier_sums.open().file, "MT.FDD");
  put_bytes(sums, earlier.substr(0, earlier.size() - 3));
  Reader cut("E:", checked);
  EXPECT_EQ(cut.open().file, kSums);
  fs::remove(sums);
  Reader older("E:", checked);
  EXPECT_TRUE(older.open());
}

TEST_F(CompanySet, ALocationIsHeldWhileItIsWritten) {
  Writer w("E:", {});
  ASSERT_TRUE(w.begin());
  EXPECT_TRUE(inspect("E:").busy);
  Writer second("E:", {});
  EXPECT_EQ(second.begin().error, Error::Busy);
  Reader r("E:");
  EXPECT_EQ(r.open().error, ReadError::Busy);
}

// Two at a location's staging at once (two saves, or a save and a look at the location as the save
// screen and the registration take it), a staging a killed save left there: the second stopped
// having opened its lock file by the name, while the first sweeps that staging, the lock file
// with it, and makes its own.  The second is told the location is in use and leaves the first's
// staging alone, whose set goes in whole.  (Before, the second locked the file the first had
// removed and swept the first's staging as a killed save's: the first save failed its next write,
// and the second, a save, saved.)
TEST_F(CompanySet, OfTwoAtAStagingAtOnceOneHoldsItAndTheOtherIsToldItIsInUse) {
  const fs::path staging = one / std::string(kStaging);
  for (const bool second_saves : {true, false}) {
    SCOPED_TRACE(second_saves ? "a second save" : "a look at the location");
    fs::create_directories(staging);
    put_bytes(staging / "MT.FDD", std::string(300, 'z'));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::setenv("HRB_STOP_AT", "save.staging", 1);
      const bool busy = second_saves ? save("E:", company(5)).error == Error::Busy : inspect("E:").busy;
      ::_exit(busy ? 0 : 1);
    }
    int ws = 0;
    ASSERT_EQ(::waitpid(child, &ws, WUNTRACED), child);
    ASSERT_TRUE(WIFSTOPPED(ws));
    Writer first("E:", {});
    ASSERT_TRUE(first.begin());
    ::kill(child, SIGCONT);
    ASSERT_EQ(::waitpid(child, &ws, 0), child);
    ASSERT_TRUE(WIFEXITED(ws));
    EXPECT_EQ(WEXITSTATUS(ws), 0) << "the second was not told the location is in use";
    EXPECT_TRUE(fs::exists(staging / "WINNRID.FDD")) << "the first's staging was swept";
    ASSERT_TRUE(write_set(first, company(7)));
    EXPECT_FALSE(fs::exists(staging));
    EXPECT_EQ(fs::file_size(one / "MT.FDD"), 7u * 100);
    Reader r("E:");
    EXPECT_TRUE(r.open());
  }
}

// A medium of `records` journal records of room, whose drive letter is moved to the second
// folder at the medium question.
TEST_F(CompanySet, ASetOverTwoMediaContinuesWhereTheIdentificationRecordsSay) {
  std::vector<int> asked;
  WriterOptions o;
  o.free_bytes = [&](const Location& l) -> std::int64_t {
    if (l.folder != one) return 1 << 30;
    return kHeldBack + 716 * 3 + 1024 + 32 + 100 * 12 - used(one);
  };
  o.change_medium = [&](int n) {
    asked.push_back(n);
    files::path_map().set_drive('E', two);
    return true;
  };
  const auto c = company(30);
  ASSERT_TRUE(save("E:", c, o));
  EXPECT_EQ(asked, std::vector<int>{2});
  const std::string id1 = bytes_of(one / "WINNRID.FDD");
  EXPECT_EQ(id1.substr(0, 13), std::string("0001") + '\0' + "MT0WSV1 ");
  EXPECT_EQ(bytes_of(two / "WINNRID.FDD").substr(0, 8), "0002LKS0");
  EXPECT_EQ(bytes_of(one / "MT.FDD").size(), 1200u);
  EXPECT_FALSE(fs::exists(one / "FS.FDD"));
  EXPECT_EQ(bytes_of(two / "JM.FDD"), master());
  EXPECT_FALSE(fs::exists(two / "KM.FDD"));

  files::path_map().set_drive('E', one);
  std::vector<std::pair<int, bool>> requests;
  ReaderOptions ro;
  ro.next_medium = [&](int n, bool wrong) {
    requests.emplace_back(n, wrong);
    // The first time the first medium is still in the drive.
    if (requests.size() == 2) files::path_map().set_drive('E', two);
    return true;
  };
  Reader r("E:", ro);
  ASSERT_TRUE(r.open());
  for (int i = kKM; i <= kGKS; ++i) {
    std::vector<std::string> got;
    const std::uint32_t len = r.record_len(i);
    ASSERT_TRUE(r.read(i, [&](const char* rec) { got.emplace_back(rec, len); return true; })) << i;
    EXPECT_EQ(got, c.at(i)) << i;
  }
  EXPECT_EQ(requests, (std::vector<std::pair<int, bool>>{{2, false}, {2, true}}));
}

TEST_F(CompanySet, AMediumEndingWithAFileGivesAnEmptyContinuationAndCancelStops) {
  WriterOptions o;
  o.free_bytes = [&](const Location& l) -> std::int64_t {
    if (l.folder != one) return 1 << 30;
    return kHeldBack + 716 * 3 + 1024 + 32 - used(one);   // exactly the account master
  };
  o.change_medium = [&](int) {
    files::path_map().set_drive('E', two);
    return true;
  };
  ASSERT_TRUE(save("E:", company(), o));
  EXPECT_EQ(bytes_of(one / "WINNRID.FDD").substr(4, 3), std::string("\0KM", 3));
  EXPECT_EQ(bytes_of(two / "KM.FDD"), "");
  EXPECT_EQ(bytes_of(two / "MT.FDD").size(), 2500u);

  // The user gives up at the medium question: the first medium is written, nothing else.
  fs::remove_all(two);
  fs::create_directories(two);
  files::path_map().set_drive('E', one);
  o.change_medium = [](int) { return false; };
  EXPECT_EQ(save("E:", company(), o).error, Error::Cancelled);
  EXPECT_TRUE(fs::is_empty(two));
}

TEST_F(CompanySet, AMediumThatCannotHoldBothSetsAsksBeforeTheEarlierOneIsCleared) {
  ASSERT_TRUE(save("E:", company(20)));
  const auto earlier = folder_bytes(one);
  int asked = 0;
  bool answer = false;
  WriterOptions o;
  o.free_bytes = [&](const Location&) -> std::int64_t { return kHeldBack + 20000 - used(one); };
  o.clear_earlier_set = [&] {
    ++asked;
    return answer;
  };
  EXPECT_EQ(save("E:", company(20), o).error, Error::Cancelled);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(folder_bytes(one), earlier);
  answer = true;
  ASSERT_TRUE(save("E:", company(21), o));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(bytes_of(one / "MT.FDD").size(), 2100u);
  EXPECT_EQ(bytes_of(one / "WINNRID.FDD")[4], 'L');
}

TEST_F(CompanySet, InspectRefusesAFileOfTheWrongSizeAndReadsTheRest) {
  ASSERT_TRUE(save("E:", company()));
  Medium m = inspect("E:");
  EXPECT_TRUE(m.bad_file.empty());
  ASSERT_TRUE(m.ident.read());
  EXPECT_EQ(m.ident->fdno, 1);
  ASSERT_TRUE(m.master.read());
  EXPECT_EQ(*m.master, master());
  put_bytes(one / "TM.FDD", "short");
  EXPECT_EQ(inspect("E:").bad_file, "TM.FDD");
  put_bytes(one / "WINNRID.FDD", "0001L");
  EXPECT_EQ(inspect("E:").bad_file, "WINNRID.FDD");
  put_bytes(one / "NR.ID", "");
  EXPECT_TRUE(inspect("E:").older_generation);
}

// A read of the identification record or the master that the medium fails is that read, with the
// status of its call, in the scan and in the reader alike: never a medium without them, of
// another number or of no set, and a further medium whose record fails is not asked for again as
// the wrong one.
TEST_F(CompanySet, AReadTheMediumFailsIsThatReadNeverAnotherSet) {
  ASSERT_TRUE(save("E:", company()));
  struct Case {
    const char* file;
    unsigned kinds;
  };
  for (const Case& c : {Case{"WINNRID.FDD", hrb::testing::kRead}, Case{"JM.FDD", hrb::testing::kRead},
                        Case{"WINNRID.FDD", hrb::testing::kOpen}, Case{"JM.FDD", hrb::testing::kOpen}}) {
    SCOPED_TRACE(std::string(c.file) + " " + std::string(hrb::testing::call_kind_name(c.kinds)));
    const hrb::testing::FailingCalls fault(c.kinds, c.file, 1, EIO, 1000);
    const Medium m = inspect("E:");
    const files::Got<Ident>& ident = m.ident;
    const bool of_ident = std::string_view(c.file) == "WINNRID.FDD";
    EXPECT_EQ(of_ident ? ident.failed() : m.master.failed(), true);
    EXPECT_EQ(of_ident ? ident.status() : m.master.status(), files::status::kIoError);
    EXPECT_EQ(of_ident ? m.master.read() : ident.read(), true);   // the other still read
    EXPECT_EQ(m.bad_file, c.file);
    EXPECT_EQ(m.bad_status, files::status::kIoError);
    Reader r("E:");
    const ReadOutcome o = r.open();
    EXPECT_EQ(o.error, ReadError::Unreadable);
    EXPECT_EQ(o.file, c.file);
    EXPECT_EQ(o.status, files::status::kIoError);
  }
  // A further medium: its identification record failing to read ends the read, told as that read.
  WriterOptions w;
  w.free_bytes = [&](const Location& l) -> std::int64_t {
    if (l.folder != one) return 1 << 30;
    return kHeldBack + 716 * 3 + 1024 + 32 + 100 * 12 - used(one);
  };
  w.change_medium = [&](int) {
    files::path_map().set_drive('E', two);
    return true;
  };
  fs::remove_all(one);
  fs::create_directories(one);
  ASSERT_TRUE(save("E:", company(30), w));
  files::path_map().set_drive('E', one);
  std::vector<std::pair<int, bool>> requests;
  ReaderOptions ro;
  ro.next_medium = [&](int n, bool wrong) {
    requests.emplace_back(n, wrong);
    files::path_map().set_drive('E', two);
    hrb::testing::FailCalls::fail(hrb::testing::kRead, "two/WINNRID.FDD", 1, EIO, 1000);
    return true;
  };
  Reader r("E:", ro);
  ASSERT_TRUE(r.open());
  ReadOutcome o;
  for (int i = kKM; i <= kGKS && o; ++i) o = r.read(i, [](const char*) { return true; });
  hrb::testing::FailCalls::off();
  EXPECT_EQ(o.error, ReadError::Unreadable);
  EXPECT_EQ(o.file, "WINNRID.FDD");
  EXPECT_EQ(o.status, files::status::kIoError);
  EXPECT_EQ(requests, (std::vector<std::pair<int, bool>>{{2, false}}));
}

TEST_F(CompanySet, LocationsAreCheckedAsTyped) {
  fs::create_directories(h.path("DATA"));
  fs::create_directories(one / "SUB");
  files::path_map().set_drive('P', h.dir());
  struct Case {
    const char* typed;
    LocationFault fault;
  } cases[] = {
      {"E:", LocationFault::Ok},
      {"E:\\SUB", LocationFault::Ok},
      {"e:\\sub\\", LocationFault::Ok},
      {"", LocationFault::NotUsable},
      {"A", LocationFault::NotUsable},
      {"\\\\server\\share", LocationFault::NotUsable},
      {"E:\\My Data", LocationFault::BlankOrComma},
      {"E:\\A,B", LocationFault::BlankOrComma},
      {"P:\\DATA", LocationFault::InsideInstallation},
      {"P:\\", LocationFault::InsideInstallation},
      {"P:\\media", LocationFault::Ok},
      {"E:\\..\\..", LocationFault::Unmappable},
  };
  for (const Case& c : cases) EXPECT_EQ(check_location(c.typed, h.path("DATA"), h.dir()), c.fault) << c.typed;

  EXPECT_EQ(readiness("E:"), Readiness::Ready);
  EXPECT_EQ(readiness("E:\\SUB"), Readiness::Ready);
  EXPECT_EQ(readiness("E:\\NONE"), Readiness::NoFolder);
  // A drive whose folder is missing: a medium that is not set where the folder is one outside
  // the installation (a medium's), a folder that is not there where it is the installation's own
  // (the default drives\G, which nobody sets a medium into).
  files::path_map().set_drive('F', h.dir().parent_path() / (h.dir().filename().string() + "-absent"));
  EXPECT_EQ(readiness("F:"), Readiness::NoMedium);
  EXPECT_EQ(installation_drive('F'), fs::path());
  EXPECT_EQ(readiness("G:"), Readiness::NoFolder);
  EXPECT_EQ(installation_drive('G'), fs::path("drives/G"));
  EXPECT_TRUE(fs::is_empty(one / "SUB"));
}

// The probes in a folder (of every test: "_DSKRDY_." and a name of each test's own).
std::vector<std::string> probes_in(const fs::path& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder))
    if (e.path().filename().string().rfind("_DSKRDY_.", 0) == 0) out.push_back(e.path().filename().string());
  return out;
}

// A probe killed before it removed its file leaves it behind; the next test removes it (and the
// probe earlier programs all made under one name) and never takes it for a sign that the folder is
// writable: a folder that takes no probe of the test's own is read-only, whatever is left there.
TEST_F(CompanySet, AProbeFileLeftBehindIsRemovedAndNeverTrusted) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("HRB_KILL_AT", "save.probe", 1);
    (void)readiness("E:");
    ::_exit(0);
  }
  int ws = 0;
  ASSERT_EQ(::waitpid(child, &ws, 0), child);
  ASSERT_TRUE(WIFEXITED(ws));
  EXPECT_EQ(WEXITSTATUS(ws), 9);
  ASSERT_EQ(probes_in(one).size(), 1u);
  put_bytes(one / "_DSKRDY_._8_", "");
  EXPECT_EQ(readiness("E:"), Readiness::Ready);
  EXPECT_TRUE(probes_in(one).empty());
  // Anything else under a probe's name (a folder with a file in it) stays, and is no probe.
  const fs::path other = one / "_DSKRDY_._8_";
  fs::create_directories(other);
  put_bytes(other / "x", "x");
  EXPECT_EQ(readiness("E:"), Readiness::Ready);
  EXPECT_TRUE(fs::exists(other / "x"));
  fs::remove_all(other);
  if (::geteuid() != 0) {
    // A stale probe in a folder made read-only since.
    put_bytes(other, "");
    fs::permissions(one, fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(readiness("E:"), Readiness::ReadOnly);
    fs::permissions(one, fs::perms::owner_all);
  }
}

// Two tests of one location at the same moment (two saves into it): one stopped with its probe
// made, the other tests meanwhile.  Each finds the folder ready, neither removes the other's
// probe, and nothing is left.  (Before, both made and removed one name, and the one whose probe
// the other had removed was told the medium was write-protected.)
TEST_F(CompanySet, TwoTestsAtOnceNeverTakeEachOthersProbeForWriteProtection) {
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::setenv("HRB_STOP_AT", "save.probe", 1);
    ::_exit(readiness("E:") == Readiness::Ready ? 0 : 1);
  }
  int ws = 0;
  ASSERT_EQ(::waitpid(child, &ws, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(ws));
  const std::vector<std::string> stopped = probes_in(one);
  ASSERT_EQ(stopped.size(), 1u);
  EXPECT_EQ(readiness("E:"), Readiness::Ready);
  EXPECT_EQ(probes_in(one), stopped);
  ::kill(child, SIGCONT);
  ASSERT_EQ(::waitpid(child, &ws, 0), child);
  ASSERT_TRUE(WIFEXITED(ws));
  EXPECT_EQ(WEXITSTATUS(ws), 0) << "the stopped test was told the folder is read-only";
  EXPECT_TRUE(probes_in(one).empty());
}

// Every file of a company has its set file, under a name and a continuation code of its own.
// Other installations read sets: each file keeps its name, code, record length, key and, for a
// file added since the first sets, the place of its layout mark in the identification record.
TEST(SetFiles, EveryCompanyFileHasOneSetFileAsSetsAlwaysNamedIt) {
  for (const common::CompanyFile& c : common::kCompanyFiles) {
    int found = 0;
    for (const SetFile& f : kFiles) found += f.fid == c.fid && f.company() == &c;
    EXPECT_EQ(found, 1) << c.fid;
  }
  EXPECT_EQ(kFiles[kIdent].company(), nullptr);
  std::set<std::string_view> names, codes;
  for (const SetFile& f : kFiles) {
    EXPECT_TRUE(names.insert(f.name).second) << f.name;
    if (!f.code.empty()) {
      EXPECT_TRUE(codes.insert(f.code).second) << f.code;
    }
  }
  struct Row {
    const char* fid;
    const char* name;
    const char* code;
    std::uint32_t len, key_offset, key_len;
    int mark_at;   // the layout mark's offset in WINNRID.FDD; -1: the first sets' file has none
  };
  const Row kRows[] = {
      {"", "WINNRID.FDD", "", 32, 0, 0, -1},      {"DJM ", "JM.FDD", "", 1024, 0, 1, -1},
      {"DKM ", "KM.FDD", "KM", 716, 0, 6, -1},    {"DMT ", "MT.FDD", "MT", 100, 14, 9, -1},
      {"DFS ", "FS.FDD", "FS", 50, 0, 5, -1},     {"DTM ", "TM.FDD", "TM", 23, 0, 3, -1},
      {"DTK ", "TK.FDD", "TK", 806, 0, 6, -1},    {"DTX ", "TX.FDD", "TX", 758, 0, 2, -1},
      {"DTX2", "TX2.FDD", "TY", 46, 0, 2, -1},    {"DTX3", "TX3.FDD", "TZ", 1082, 0, 2, -1},
      {"DKT ", "KT.FDD", "KT", 27, 0, 3, -1},     {"DKR ", "KR.FDD", "KR", 9, 0, 3, -1},
      {"DKS ", "KS.FDD", "KS", 190, 0, 7, -1},    {"DGKS", "GKS.FDD", "GS", 256, 1, 6, -1},
      {"DKA ", "KA.FDD", "KA", 9135, 0, 1, 14},   {"DKSJ", "KSJ.FDD", "SJ", 20, 0, 1, 15},
      {"DEX ", "EX.FDD", "EX", 18, 0, 0, 16},     {"DPA ", "PA.FDD", "PA", 116, 0, 0, 17},
      {"DPB ", "PB.FDD", "PB", 164, 0, 5, 18},
  };
  ASSERT_EQ(std::size(kRows), kFiles.size());
  for (std::size_t i = 0; i < kFiles.size(); ++i) {
    const Row& row = kRows[i];
    const SetFile& f = kFiles[i];
    SCOPED_TRACE(row.name);
    EXPECT_EQ(f.fid, row.fid);
    EXPECT_EQ(f.name, row.name);
    EXPECT_EQ(f.code, row.code);
    EXPECT_EQ(f.record_len(), row.len);
    EXPECT_EQ(f.key_offset, row.key_offset);
    EXPECT_EQ(f.key_len, row.key_len);
    if (!f.code.empty()) {
      EXPECT_EQ(index_of_code(f.code), static_cast<int>(i));
    }
    if (row.mark_at < 0) {
      EXPECT_LT(static_cast<int>(i), kFirstAdded);
      continue;
    }
    Ident id;
    id.set_added_layout(static_cast<int>(i), 1);
    EXPECT_EQ(id.encode().find('1', Ident::kLayoutsAt), static_cast<std::size_t>(row.mark_at));
    EXPECT_EQ(Ident::decode(id.encode()).added_layout(static_cast<int>(i)), 1);
  }
  // An added keyed file's records ascend in the prime key of its current layout.
  for (int i = kFirstAdded; i < kFileCount; ++i) {
    const SetFile& f = kFiles[static_cast<std::size_t>(i)];
    if (f.company()->organisation != common::FileOrganisation::Keyed) continue;
    const files::FileDecl& d = f.company()->layouts[0].decl();
    ASSERT_FALSE(d.keys.empty()) << f.name;
    const bool one_segment = d.keys[0].segments.size() == 1;
    EXPECT_EQ(f.key_offset, one_segment ? d.keys[0].segments[0].off : 0u) << f.name;
    EXPECT_EQ(f.key_len, one_segment ? d.keys[0].segments[0].len : 0u) << f.name;
  }
}

// A company's files as a screen names them: DATA\D0001xx.DAT.
std::string company_path(std::string_view fid) {
  return "DATA\\" + std::string(text::rtrim(fid).substr(0, 1)) + "0001" + std::string(text::rtrim(fid).substr(1)) + ".DAT";
}

// The files added to sets since the first ones, each in its own organisation and layout: a
// farm's statement data (the third layout), the closing-journal marker, the deduction limit
// (a line file with X'00' bytes), two link work lines (a sequential file); no link work
// data.  They are saved, checked, and restored into files of the same records.
class AddedFiles : public CompanySet {
 protected:
  void SetUp() override {
    CompanySet::SetUp();
    fs::create_directories(h.path("DATA"));
    farm = std::string(8070, ' ');
    farm.replace(0, 2, "13");
    keyed(DKA170::decl(), company_path("DKA "), {farm});
    keyed(DKSJ::decl(), company_path("DKSJ"), {std::string("1000072024129900000000", 20)});
    limit = std::string("006500") + char{0x30} + std::string(11, '\0');
    files::LineFile ex(18);
    ASSERT_TRUE(ex.open(company_path("DEX "), files::OpenMode::Output).ok());
    ASSERT_TRUE(ex.write(limit.data()).ok());
    ASSERT_TRUE(ex.close().ok());
    files::SequentialFile pa(116);
    ASSERT_TRUE(pa.open(company_path("DPA "), files::OpenMode::Output).ok());
    for (const char* n : {"00001", "00002"}) {
      std::string r(116, 'p');
      r.replace(0, 5, n);
      link.push_back(r);
      ASSERT_TRUE(pa.write(r.data()).ok());
    }
    ASSERT_TRUE(pa.close().ok());
  }

  void keyed(const files::FileDecl& d, const std::string& path, const std::vector<std::string>& recs) {
    files::KeyedFile f(d);
    ASSERT_TRUE(f.open(path, files::OpenMode::Output).ok());
    for (const std::string& r : recs) ASSERT_TRUE(f.write(r.data()).ok());
    ASSERT_TRUE(f.close().ok());
  }

  // The set of the small company with the added files taken from their company files (without
  // them: as a save wrote it before they were added).
  void save_all(bool added = true) {
    std::string jm = master();
    jm.replace(5, 6, "000101");
    Writer w("E:", {});
    ASSERT_TRUE(w.begin());
    ASSERT_TRUE(w.put_master(jm.data()));
    for (int i = kKM; i < (added ? kFileCount : kFirstAdded); ++i) {
      if (i >= kFirstAdded) {
        ASSERT_TRUE(w.put_company_file(i, company_path(kFiles[static_cast<std::size_t>(i)].fid))) << i;
        continue;
      }
      // Keys that ascend, as the medium's check wants them.
      std::vector<std::string> recs = records(i, i == kKR || i == kGKS ? 0 : 3);
      const SetFile& f = kFiles[static_cast<std::size_t>(i)];
      for (std::size_t k = 0; k < recs.size(); ++k)
        recs[k].replace(f.key_offset, f.key_len, std::to_string(1000000000 + k).substr(10 - f.key_len));
      ASSERT_TRUE(w.put_records(i, [&](const Writer::Take& take) {
        for (const std::string& rec : recs) take(rec.data());
        return files::FileStatus(files::status::kOk);
      }));
    }
    ASSERT_TRUE(w.finish());
  }

  std::string farm, limit;
  std::vector<std::string> link;
};

TEST_F(AddedFiles, TravelInTheirLayoutsAndComeBackAsTheyWere) {
  save_all();
  const int ka = index_of_fid("DKA "), pb = index_of_fid("DPB ");
  // The statement data in the farm's layout, the link work data told missing.
  EXPECT_EQ(bytes_of(one / "WINNRID.FDD").substr(14, 5), "2000 ");
  EXPECT_EQ(bytes_of(one / "KA.FDD"), farm);
  EXPECT_EQ(bytes_of(one / "EX.FDD"), limit);
  EXPECT_EQ(bytes_of(one / "PB.FDD"), "");
  EXPECT_NE(bytes_of(one / std::string(kSums)).find("KSJ.FDD 20 "), std::string::npos);

  ReaderOptions checked;
  checked.check = true;
  Reader r("E:", checked);
  const ReadOutcome opened = r.open();
  ASSERT_TRUE(opened) << opened.file;
  EXPECT_EQ(r.layout(ka), 2);
  EXPECT_EQ(r.record_len(ka), 8070u);
  EXPECT_EQ(r.layout(pb), -1);
  fs::create_directories(h.path("BACK"));
  auto back = [](std::string_view fid) { return "BACK\\" + company_path(fid).substr(5); };
  for (int i = kKM; i < kFileCount; ++i) {
    if (i < kFirstAdded) {
      ASSERT_TRUE(r.read(i, [](const char*) { return true; })) << i;
      continue;
    }
    ASSERT_TRUE(r.holds(i)) << i;
    const Reader::Restored got = r.restore(i, back(kFiles[static_cast<std::size_t>(i)].fid));
    ASSERT_TRUE(got) << i;
    EXPECT_EQ(got.made, i != pb) << i;
  }
  EXPECT_FALSE(h.exists("BACK/D0001PB.DAT"));
  EXPECT_EQ(files::stored_decl(h.path("BACK/D0001KA.DAT")).record_len, 8070u);
  files::KeyedFile f(DKA170::decl());
  ASSERT_TRUE(f.open(back("DKA "), files::OpenMode::Input).ok());
  DKA170::Rec rec;
  ASSERT_TRUE(f.read_next(rec).ok());
  EXPECT_EQ(rec.str(), farm);
  ASSERT_TRUE(f.close().ok());
  // The flat files byte for byte.
  EXPECT_EQ(h.bytes("BACK/D0001EX.DAT"), h.bytes("DATA/D0001EX.DAT"));
  EXPECT_EQ(h.bytes("BACK/D0001PA.DAT"), link[0] + link[1]);
}

// Other installations read the sets this one writes, and this one reads theirs: a company saved
// (the fixture's, every file of it) gives the bytes sets have always had, each file's size and
// checksum as its save recorded them beside it.
TEST_F(AddedFiles, ASavedSetHasTheBytesSetsAlwaysHad) {
  save_all();
  // The last file copied the link work lines; the statement data in its third layout, the closing
  // journal's marker, the limit and the link work lines in their first; no link work data.
  EXPECT_EQ(bytes_of(one / "WINNRID.FDD"), "0001LPA0WSV1 S2000" + std::string(14, ' '));
  const char* const kLines[] = {
      "WINNRID.FDD 32 b89415e27c662ce3", "JM.FDD 1024 3b88fd9b90e78d45",  "KM.FDD 2148 2f519f8722d8c3f2",
      "MT.FDD 300 f56275c6ab763935",     "FS.FDD 150 92992c7a97229287",   "TM.FDD 69 a5c55ae845be944b",
      "TK.FDD 2418 7b5e997fb4c6a08b",    "TX.FDD 2274 d7c2e7a2ae93e49a",  "TX2.FDD 138 4491bcc13ed9554a",
      "TX3.FDD 3246 771b47f46598429c",   "KT.FDD 81 c68cca4a3955e050",    "KR.FDD 0 c2eb17ec95102382",
      "KS.FDD 570 dc5890ad25ba0a58",     "GKS.FDD 0 c2eb17ec95102382",    "KA.FDD 8070 02398f324bca20dd",
      "KSJ.FDD 20 0e2f09f35df5be0d",     "EX.FDD 18 09ff504a5bd12da2",    "PA.FDD 232 4c686eea1e41207a",
      "PB.FDD 0 c2eb17ec95102382",       "WINNRSUM.FDD 555 3c3eafd23977bfc1",
  };
  std::string sums;
  for (const char* line : kLines) sums += std::string(line) + "\r\n";
  EXPECT_EQ(bytes_of(one / std::string(kSums)), sums);
}

// A set that loses one of the added files, or whose identification record contradicts one, is
// refused naming it; so is one whose save told that the company had none of a file that holds
// records since.
TEST_F(AddedFiles, ASetThatLosesOneOrContradictsItsMarkIsRefused) {
  save_all();
  const std::string kept_id = bytes_of(one / "WINNRID.FDD"), kept_ka = bytes_of(one / "KA.FDD");
  ReaderOptions checked;
  checked.check = true;
  struct Damage {
    const char* what;
    std::function<void()> spoil;
    ReadError error;
  };
  auto with_mark = [&](char mark) {
    Ident id = Ident::decode(kept_id);
    id.layouts[0] = mark;
    id.sums = ' ';   // and its checksums gone: a set without them, read file by file
    return id.encode();
  };
  const Damage damages[] = {
      {"the statement data removed", [&] { fs::remove(one / "KA.FDD"); }, ReadError::Missing},
      {"a layout the file has not", [&] { put_bytes(one / "WINNRID.FDD", with_mark('7')); }, ReadError::BadSize},
      {"the statement data removed with the checksums", [&] { fs::remove(one / "KA.FDD"); put_bytes(one / "WINNRID.FDD", with_mark('2')); },
       ReadError::Missing},
  };
  const fs::path sums = one / std::string(kSums);
  const std::string kept_sums = bytes_of(sums);
  for (const Damage& d : damages) {
    SCOPED_TRACE(d.what);
    d.spoil();
    // The identification record's own line agrees with what it now holds.
    if (bytes_of(one / "WINNRID.FDD") != kept_id) fs::remove(sums);
    Reader r("E:", checked);
    const ReadOutcome o = r.open();
    EXPECT_EQ(o.error, d.error);
    EXPECT_EQ(o.file, "KA.FDD");
    put_bytes(one / "WINNRID.FDD", kept_id);
    put_bytes(one / "KA.FDD", kept_ka);
    put_bytes(sums, kept_sums);
  }

  // Saved without statement data (its mark a blank, its checksums listing KA.FDD empty), then
  // given some.
  ASSERT_EQ(files::delete_file(company_path("DKA ")), files::FsResult::Ok);
  save_all();
  ASSERT_EQ(bytes_of(one / "KA.FDD"), "");
  put_bytes(one / "KA.FDD", kept_ka);
  Reader r("E:", checked);
  const ReadOutcome o = r.open();
  EXPECT_EQ(o.error, ReadError::BadSize);
  EXPECT_EQ(o.file, "KA.FDD");
}

// A set written before the files were added has none of them: it passes the medium's check and
// holds none, and restores none.  So also when it was saved into a folder where a later save had
// left its set: the earlier program clears and writes only the fourteen files it knows (and its
// checksums, where it wrote them), so the later save's added files, and its checksums where the
// earlier program had none, still lie beside it; they are no part of the set.
TEST_F(AddedFiles, AnEarlierSetReadsAsBeforeWhateverALaterSaveLeftBesideIt) {
  save_all();
  std::map<std::string, std::string> later;   // what the later save left that an earlier one does not clear
  for (int i = kFirstAdded; i < kFileCount; ++i) {
    const std::string name(kFiles[static_cast<std::size_t>(i)].name);
    later[name] = bytes_of(one / name);
  }
  ASSERT_NE(later.at("KA.FDD"), "");
  const fs::path sums = one / std::string(kSums);
  const std::string later_sums = bytes_of(sums);
  const struct {
    const char* what;
    bool beside;       // the later save's added files left beside it
    bool own_sums;     // the earlier save wrote checksums
    bool later_sums;   // the later save's checksums left beside it (an earlier save without its own)
  } cases[] = {
      {"alone", false, true, false},
      {"with checksums of its own", true, true, false},
      {"without checksums", true, false, false},
      {"without checksums, the later save's beside it", true, false, true},
  };
  ReaderOptions checked;
  checked.check = true;
  fs::create_directories(h.path("BACK"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    save_all(false);
    ASSERT_FALSE(fs::exists(one / "KA.FDD"));
    if (c.beside)
      for (const auto& [name, bytes] : later) put_bytes(one / name, bytes);
    if (!c.own_sums) {
      Ident id = Ident::decode(bytes_of(one / "WINNRID.FDD"));
      id.sums = ' ';
      put_bytes(one / "WINNRID.FDD", id.encode());
      fs::remove(sums);
      if (c.later_sums) put_bytes(sums, later_sums);
    }
    EXPECT_EQ(bytes_of(one / "WINNRID.FDD").substr(Ident::kLayoutsAt), std::string(kIdentLen - Ident::kLayoutsAt, ' '));
    Reader r("E:", checked);
    const ReadOutcome opened = r.open();
    ASSERT_TRUE(opened) << static_cast<int>(opened.error) << " " << opened.file;
    for (int i = kKM; i < kFileCount; ++i) {
      const SetFile& f = kFiles[static_cast<std::size_t>(i)];
      if (i < kFirstAdded) {
        ASSERT_TRUE(r.read(i, [](const char*) { return true; })) << f.name;
        continue;
      }
      EXPECT_FALSE(r.holds(i)) << f.name;
      const std::string back = "BACK\\" + company_path(f.fid).substr(5);
      const Reader::Restored got = r.restore(i, back);
      EXPECT_TRUE(got) << f.name;
      EXPECT_FALSE(got.made) << f.name;
      EXPECT_EQ(got.count, 0) << f.name;
      EXPECT_EQ(files::file_exists(back), files::FsResult::NotFound) << f.name;
    }
  }
}

// An added file the set says the company has is made also when it holds no record: the company
// had it empty, and has it so again (a file that is not there is a different state of the books).
// A company file whose records are of no layout the set may carry stops the save, naming it: the
// first sets' fixed assets in the older layout (the recovery converts them first), a sequential
// file cut inside a record, a keyed file made with a record length of none of its layouts.
TEST_F(AddedFiles, ACompanyFileOfNoLayoutTheSetCarriesStopsTheSave) {
  struct Case {
    const char* what;
    std::function<void()> make;
    std::string_view fid;
    const char* label;
  };
  const Case kCases[] = {
      {"older fixed assets", [&] { keyed(DKS170::decl(), company_path("DKS "), {std::string(170, '1')}); }, "DKS ", "固定資産マスタ"},
      {"link work lines cut short", [&] { put_bytes(h.path("DATA/D0001PA.DAT"), std::string(120, 'p')); }, "DPA ", "会計リンクワーク"},
      {"link work data of another length",
       [&] {
         files::FileDecl d = DPB::decl();
         d.record_len = 170;
         keyed(d, company_path("DPB "), {std::string(170, '1')});
       },
       "DPB ", "会計リンクワークデータ"},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    c.make();
    Writer w("E:", {});
    ASSERT_TRUE(w.begin());
    ASSERT_TRUE(w.put_master(master().data()));
    const Outcome o = w.put_company_file(index_of_fid(c.fid), company_path(c.fid));
    EXPECT_EQ(o.error, Error::SourceUnreadable);
    EXPECT_EQ(o.file, c.label);
  }
}

TEST_F(AddedFiles, AFileTheSetSaysTheCompanyHasIsMadeAlsoWithoutRecords) {
  // The link work lines emptied: the company has the file, without a line.
  files::SequentialFile pa(116);
  ASSERT_TRUE(pa.open(company_path("DPA "), files::OpenMode::Output).ok());
  ASSERT_TRUE(pa.close().ok());
  save_all();
  const int index = index_of_fid("DPA ");
  ASSERT_EQ(bytes_of(one / "PA.FDD"), "");
  ReaderOptions checked;
  checked.check = true;
  Reader r("E:", checked);
  ASSERT_TRUE(r.open());
  for (int i = kKM; i < index; ++i) ASSERT_TRUE(r.read(i, [](const char*) { return true; })) << i;
  EXPECT_TRUE(r.holds(index));
  EXPECT_EQ(r.layout(index), 0);
  fs::create_directories(h.path("BACK"));
  const Reader::Restored got = r.restore(index, "BACK\\D0001PA.DAT");
  ASSERT_TRUE(got);
  EXPECT_TRUE(got.made);
  EXPECT_EQ(got.count, 0);
  EXPECT_TRUE(h.exists("BACK/D0001PA.DAT"));
  EXPECT_EQ(h.bytes("BACK/D0001PA.DAT"), "");
}

TEST(Ident, EncodesAndDecodesEveryField) {
  Ident id;
  id.fdno = 12;
  id.last = '\0';
  id.file = "TY";
  const std::string r = id.encode();
  ASSERT_EQ(r.size(), 32u);
  EXPECT_EQ(r, std::string("0012") + '\0' + "TY0WSV1 " + std::string(19, ' '));
  const Ident back = Ident::decode(r);
  EXPECT_EQ(back.fdno, 12);
  EXPECT_EQ(back.last, '\0');
  EXPECT_EQ(back.file, "TY");
  EXPECT_EQ(index_of_code("TY"), kTX2);
  EXPECT_EQ(index_of_code("  "), -1);
}

}  // namespace
}  // namespace hrb::companyset
