/*
 * Converts a company saved by the older generation, a set of flat fixed-length files that may run
 * over several volumes, into the keyed work files of a new company. Reader delivers the records
 * and asks for the next volume when the identification file says a file goes on there; convert()
 * runs the steps for the master, accounts, journal and descriptions, and convert_depreciation()
 * those for assets and cattle. The steps share the new company master: its calendar kind decides
 * how dates are widened and its corporation mark how accounts are named, so it has to be built
 * before the files that depend on it. Account codes pass through CodeTable on the way. The first
 * failure stops the run and comes back as a Failure with the text to show.
 */
#include "data/HRB240/older.h"

#include <cstring>
#include <fstream>
#include <system_error>

#include "common/company_file_records.h"
#include "common/failure_text.h"
#include "common/records/dgks.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/sktm.h"
#include "common/records/snr.h"
#include "common/tq.h"
#include "runtime/decimal/decimal.h"
#include "runtime/decimal/edit.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/files/keyed_file.h"
#include "runtime/text/text.h"
#include "store/companyset/companyset.h"

namespace hrb::hrb240::older {

namespace fs = std::filesystem;
namespace st = files::status;

// Name, record length and the code by which the identification file refers to the file. The table
// is indexed by File values, so its order has to follow that enumeration. The length is used to
// check file sizes and as the read buffer's size.
const FileInfo kFiles[kFileCount] = {
    {"NR.ID", 32, ""},  {"DFJM", 512, ""},  {"DFKM", 416, "KM"}, {"DFMT", 32, "MT"}, {"DFST", 30, "ST"},
    {"DFTM", 27, "TM"}, {"DFTK", 512, "TK"}, {"DFMS", 256, "MS"}, {"DFTB", 32, "TB"}, {"DFS1", 256, "S1"},
};

namespace {

// Uses the overload with an error code, so a medium that cannot be queried counts as not holding
// the file instead of throwing.
bool present(const fs::path& p) {
  std::error_code ec;
  return fs::exists(p, ec);
}

// Takes the low four bits of each byte, so '7' gives 7 and a blank (0x20) gives 0: the field "
// 12" reads as 12 and a blank field as 0. Nothing is checked, and other characters yield some
// number too.
std::int64_t digits(const char* p, int n) {
  std::int64_t v = 0;
  for (int i = 0; i < n; ++i) v = v * 10 + (static_cast<unsigned char>(p[i]) & 0x0F);
  return v;
}

// Writes right to left with leading zeros; digits beyond the width are dropped, so 1234 in three
// places becomes 234. The value must not be negative.
void put_digits(char* p, int n, std::int64_t v) {
  for (int i = n - 1; i >= 0; --i, v /= 10) p[i] = static_cast<char>('0' + v % 10);
}

// Every full-width space of a field becomes two half-width ones (a pair at the last byte is not one).
void half_spaces(char* p, std::size_t n) {
  // Two bytes replace two bytes, so the field keeps its length and everything after it its place.
  // The bound i + 1 < n keeps the look at the second byte inside the field.
  for (std::size_t i = 0; i + 1 < n;) {
    if (static_cast<unsigned char>(p[i]) == 0x81 && static_cast<unsigned char>(p[i + 1]) == 0x40) {
      p[i] = p[i + 1] = ' ';
      i += 2;
    } else {
      ++i;
    }
  }
}

// A date on 28 February becomes the 29th whatever the year, so 19970228 gives 19970229. Other
// dates pass unchanged.
std::int64_t feb29(std::int64_t d8) { return d8 % 10000 == 228 ? d8 + 1 : d8; }

using Kind = files::FailedCall::Kind;

// A call of the file `what` (UTF-8, as label_of names it) at `path` (as the screens name files: a
// work file of the company converted, a model) that failed in a step of the conversion (`made`:
// the call that gave the failure, the open of the file for the step, a read, a write): told by
// the file's name and path, the kind of the call and its code (common::step_failure_text), in
// `own` words (UTF-8, before the code; empty: none) for a call of the step's kind (a read where
// the call made was a read, else a write), the conversion's closing line after them.
std::string fail_text(std::string_view what, std::string_view path, std::string_view own, files::FileStatus s,
                      Kind made = Kind::Write) {
  return common::step_failure_text({.what = what, .path = path, .status = s, .made = made,
                                    .step = made == Kind::Read ? Kind::Read : Kind::Write, .own = own,
                                    .stopped = "変換登録を中止します。"});
}

// The same of a company file under its work name (work_failure_text).
std::string work_fail_text(const company::NewCompany& nc, std::string_view fid, std::string_view own, files::FileStatus s,
                           Kind made = Kind::Write) {
  // Only the kind of the step is settled here: a failed read is told as a read, and an open or a
  // write as part of a writing step.
  return work_failure_text(nc, fid, s, made, made == Kind::Read ? Kind::Read : Kind::Write, own);
}

}  // namespace

// A medium without the identification file is accepted: the result is true and out holds its
// defaults. False means that the file is there but has the wrong size or cannot be read.
bool read_ident(const fs::path& folder, Ident& out) {
  // Reset first, so values of the previous volume cannot survive when this one has no
  // identification file or a bad one.
  out = Ident{};
  const fs::path p = folder / kFiles[kNrId].name;
  if (!present(p)) return true;
  std::error_code ec;
  if (fs::file_size(p, ec) != kFiles[kNrId].len || ec) return false;
  std::ifstream in(p, std::ios::binary);
  char r[32];
  if (!in.read(r, 32)) return false;   // raw read: the older generation's flat identification file
  // The fields lie one after another: four digits for the volume, one byte for the last-volume
  // mark, two for the code of the file that continues, one for kaikei and five for the format
  // mark. The rest of the 32 bytes is not used.
  out.volno = static_cast<int>(digits(r, 4));
  out.last = r[4];
  out.next = std::string(r + 5, 2);
  out.kaikei = r[7];
  out.mark = std::string(r + 8, 5);
  return true;
}

std::string first_record(const fs::path& folder, File f) {
  // Gives a whole record or an empty string. A missing file and one shorter than a record look the
  // same to the caller, and company_master() reports both as a read error.
  std::ifstream in(folder / kFiles[f].name, std::ios::binary);
  std::string r(kFiles[f].len, '\0');
  // raw read: the older generation's flat file, its first record's bytes
  if (!in.read(r.data(), static_cast<std::streamsize>(r.size()))) return {};
  return r;
}

// ---------------------------------------------------------------- the conversion table

bool CodeTable::load(const fs::path& file) {
  // Emptied before the open, so a failed load leaves a table without lines, and convert() then
  // returns codes unchanged.
  lines_.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::string line;
  while (std::getline(in, line)) {
    // The file is opened in binary, so the carriage return of a Windows line end is still there
    // and has to be removed.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The last column read is at offset 21, so padding to 22 characters keeps the reads below
    // inside the string. A missing column is then blank and counts as 0.
    line.resize(std::max<std::size_t>(line.size(), 22), ' ');
    // A line starting with E ends the table; lines starting with neither D nor E are skipped.
    if (line[0] == 'E') break;
    if (line[0] != 'D') continue;
    if (lines_.size() == 200) break;   // the table holds 200 lines; the rest is not read
    // From offset 0 the columns are: old main code at 2, old sub code at 6, new main code at 13,
    // new sub code at 17 (three digits apiece) and a one-digit flag at 21.
    lines_.push_back({static_cast<int>(digits(line.data() + 2, 3)), static_cast<int>(digits(line.data() + 6, 3)),
                      static_cast<int>(digits(line.data() + 13, 3)), static_cast<int>(digits(line.data() + 17, 3)),
                      static_cast<int>(digits(line.data() + 21, 1))});
  }
  // Reaching the end of the file sets the fail state as well, so only a real read error, shown by
  // bad(), counts as a failure.
  return !in.bad();
}

// Replaces a code in place by the first line that fits and returns that line's flag, or 0 with the
// code unchanged if none fits. A line with old sub code 0 fits every sub code and changes the main
// code alone: with 131-0 to 135, the code 131-5 becomes 135-5. A line for one particular sub code
// therefore has to stand before the general line of the same main code.
int CodeTable::convert(int& main, int& sub) const {
  for (const Line& l : lines_) {
    if (l.old_main != main || (l.old_sub != 0 && l.old_sub != sub)) continue;
    main = l.new_main;
    if (l.old_sub != 0) sub = l.new_sub;
    // Returning at the first hit also keeps a converted code from being converted again by a later
    // line.
    return l.flag;
  }
  return 0;
}

bool capital_balance(const fs::path& folder) {
  std::ifstream in(folder / kFiles[kDfkm].name, std::ios::binary);
  char r[416];
  // raw read: the older generation's flat account file, for the question's proposal only
  while (in.read(r, sizeof r)) {
    // The account is looked up under its older code, 400-000, because this runs on the older file
    // and without the conversion table.
    if (digits(r + 8, 3) != 400 || digits(r + 11, 3) != 0) continue;
    // The account's side decides the sign: credit less debit for a credit account, debit less
    // credit otherwise.
    const bool credit = r[42] != '0';
    auto pair = [&](int debit_off, int credit_off) {
      // Eleven packed digits and a sign fill six bytes, so a debit and a credit amount together
      // take twelve. That is the step between the pairs below.
      const std::int64_t d = codec::packed_get_int(r + debit_off, 11, 0), c = codec::packed_get_int(r + credit_off, 11, 0);
      return credit ? c - d : d - c;
    };
    // The pair at 50 and 56 is added to the fourteen that follow from 62. What counts is whether
    // the total differs from 0; a missing file or account gives false.
    std::int64_t sum = pair(50, 56);
    for (int i = 0; i < 14; ++i) sum += pair(62 + 12 * i, 68 + 12 * i);
    return sum != 0;
  }
  return false;
}

// ---------------------------------------------------------------- dates and the company master

int calendar_kind(const char* dfjm) {
  // An explicit mark in byte 510 decides if it is 1 or 2.
  if (dfjm[510] == '1' || dfjm[510] == '2') return dfjm[510] - '0';
  // Otherwise the two-digit year at offset 183 decides: below 90 it is taken as an era year (kind
  // 1), from 90 on as a Western year (kind 2). So 09 gives 1 and 97 gives 2.
  return digits(dfjm + 183, 2) < 90 ? 1 : 2;
}

// Widens a six-digit date by a century. In kind 2 years above 50 belong to 19 and the others to
// 20, so 970401 becomes 19970401 and 050331 becomes 20050331. In kind 1 the century is 00, and
// 090401 is later written as 00090401.
std::int64_t eight_digits(std::int64_t yymmdd, int kind) {
  const std::int64_t yy = yymmdd / 10000 % 100;
  const std::int64_t cc = kind == 2 ? (yy > 50 ? 19 : 20) : 0;
  return cc * 1000000 + yymmdd % 1000000;
}

// Builds the new master from one older record of 512 bytes, which the caller must supply in full.
// The record is filled by position, not by field name, so any change to the DJM layout has to be
// followed here by hand.
DJM::Rec convert_master(const char* in, bool corporation, std::int64_t today) {
  // Works on a copy, because the fields missing from older formats are filled in place below.
  std::string o(in, 512);
  if (digits(o.data() + 504, 4) < 9505) {   // the fields added with format 9505 are not there
    std::memset(o.data() + 278, ' ', 20);
    std::memset(o.data() + 298, '0', 14);
    std::memset(o.data() + 312, ' ', 8);
  }
  DJM::Rec jm;
  char* r = jm.data();
  // The whole record is blanked first, so positions that nothing below writes hold blanks.
  std::memset(r, ' ', DJM::kSize);
  // Positions in copy() and text() count from 1, while the direct uses of r count from 0: text(12,
  // ...) writes r[11].
  auto copy = [&](int pos, int from, int len) { std::memcpy(r + pos - 1, o.data() + from - 1, static_cast<std::size_t>(len)); };
  auto text = [&](int pos, std::string_view v) { std::memcpy(r + pos - 1, v.data(), v.size()); };
  text(1, "1");
  text(2, "0   ");
  put_digits(r + 5, 6, digits(o.data() + 1, 6));
  text(12, "1");
  copy(13, 8, 40);
  copy(53, 48, 20);
  copy(73, 279, 20);
  copy(93, 68, 36);
  copy(165, 104, 40);
  copy(205, 144, 40);
  const int kind = calendar_kind(o.data());
  // Kept in the record because journal() and convert_depreciation() read the kind back from this
  // byte to widen their own dates.
  r[244] = static_cast<char>('0' + kind);
  put_digits(r + 245, 8, eight_digits(digits(o.data() + 183, 6), kind));
  std::int64_t symd[21] = {};
  // Fourteen period-end dates lie six bytes apart from offset 189; the array is used from index 1
  // so that it matches the period number.
  for (int i = 1; i <= 14; ++i) symd[i] = feb29(eight_digits(digits(o.data() + 189 + 6 * (i - 1), 6), kind));
  // The older record has no dates for periods 15 to 20. They are the dates of periods 1 to 6 moved
  // on by one year: 19970430 in period 1 gives 19980430 in period 15.
  for (int i = 15; i <= 20; ++i) {
    const std::int64_t d = symd[i - 14];
    std::int64_t cc = d / 1000000, yy = d / 10000 % 100 + 1;
    // The year is held in two digits apart from the century, so a step past 99 has to carry:
    // 19990430 becomes century 20, year 00, that is 20000430.
    if (yy == 100) {
      yy = 0;
      cc = (cc + 1) % 100;
    }
    symd[i] = feb29(cc * 1000000 + yy * 10000 + d % 10000);
  }
  for (int i = 1; i <= 20; ++i) put_digits(r + 253 + 8 * (i - 1), 8, symd[i]);
  text(414, "1000");
  copy(418, 274, 5);
  put_digits(r + 422, 8, today);
  put_digits(r + 430, 8, 0);
  text(439, "1");
  text(448, "0");
  // For era dates the era name is stored along with 1988, the number that turns a Heisei year into
  // a Western one (9 + 1988 = 1997). Western dates need no shift and get 0, the name staying
  // blank.
  if (kind == 1) {
    text(449, sj("平成"));
    codec::zoned_put(r + 452, 4, 0, true, Decimal(1988LL));
  } else {
    codec::zoned_put(r + 452, 4, 0, true, Decimal(0LL));
  }
  text(457, "001");
  for (int b = 0; b < 9; ++b) text(460 + 14 * b, "00");
  // accounts() reads this mark back to decide whether an individual's account names apply.
  r[585] = corporation ? '1' : '2';
  // The second of these zeros, offset 587, is changed to 1 by convert_depreciation() when cattle
  // records were converted.
  text(587, "000000");
  text(593, "0 000");
  put_digits(r + 597, 8, 0);
  // Done last, on the text fields already in place. The positions are those of the copies above,
  // so a field moved there has to be moved here as well.
  for (auto [pos, len] : {std::pair{13, 40}, {53, 20}, {73, 20}, {93, 36}, {165, 40}, {205, 40}})
    half_spaces(r + pos - 1, static_cast<std::size_t>(len));
  return jm;
}

// ---------------------------------------------------------------- the reader over volumes

std::string Reader::check_medium() const {
  // Returns the name of the first file whose size does not fit, or an empty string if all fit.
  // Files that are absent are passed over, since a volume need not hold them all; the others must
  // be a whole number of records, and the identification file exactly one.
  const fs::path folder = folder_();
  for (const FileInfo& f : kFiles) {
    const fs::path p = folder / f.name;
    if (!present(p)) continue;
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(p, ec);
    if (ec || size % f.len != 0 || (&f == &kFiles[kNrId] && size != f.len)) return std::string(f.name);
  }
  return {};
}

// Feeds one file's records to take, going on over as many volumes as the file covers. The volume
// and identification reached stay in the reader, so the next file is looked for from there and not
// from the first volume. False comes back for a read error, for a take that stops and for a
// cancelled change of volume; only the last sets cancelled.
bool Reader::read(File f, const std::function<bool(const char*)>& take, bool* cancelled) {
  const FileInfo& info = kFiles[f];
  // One buffer serves every record, so take has to use or copy the bytes before it returns.
  std::vector<char> rec(info.len);
  for (;;) {
    // The folder is asked for again on each pass, because it may be another one after a change of
    // volume. A volume without the file simply adds no records.
    const fs::path p = folder_() / info.name;
    if (present(p)) {
      files::SequentialFile in(info.len);
      if (!in.open(files::HostPath{p}, files::OpenMode::Input).ok()) return false;
      for (;;) {
        const files::FileStatus s = in.read(rec.data());   // raw read: a sequential flat file of the set
        if (s == st::kAtEnd) break;
        // A read error and a take that refuses the record end alike. The caller tells them apart
        // by whether its own take has already noted a failure.
        if (s != st::kOk || !take(rec.data())) {
          files::ignore(in.close(), "read only");
          return false;
        }
      }
      files::ignore(in.close(), "read only");
    }
    // The file is complete if this is the last volume, or if the file that continues on the next
    // one is a different file.
    if (ident.last == 'L' || ident.next != info.code) return true;
    if (!ui_.next_volume(volume + 1)) {
      if (cancelled) *cancelled = true;
      return false;
    }
    ++volume;
    // The new volume's identification replaces the old, and its files are checked before anything
    // is read from them. A bad volume returns false without setting cancelled, so it is reported
    // as a read error.
    if (!read_ident(folder_(), ident) || !check_medium().empty()) return false;
  }
}

// ---------------------------------------------------------------- the conversion

namespace {

// One run of the conversion. It refers to the caller's objects and owns just the Failure. A step
// that fails fills f and returns false, so steps can be chained with && and the first failure is
// the one kept. The struct is filled by a brace list in convert(), which ties the order of its
// members.
struct Convert {
  Reader& reader;
  company::NewCompany& nc;
  common::FileIds& ids;
  const CodeTable& table;
  bool corporation;
  Ui& ui;
  DJM::Rec& master;
  Failure f;

  // What a step made of one older record: stored (counted), passed over as not used (not
  // counted), or the conversion failed.
  enum class Took { Stored, PassedOver, Failed };

  // Returns false so that a step can note the failure and leave in one statement.
  bool failed(std::string message) {
    f.failed = true;
    f.message = std::move(message);
    return false;
  }
  // A record's conversion that stops the step, told by `message`.
  Took refused(std::string message) {
    failed(std::move(message));
    return Took::Failed;
  }
  // A record count shown every tenth record.
  void counted(std::int64_t& n) {
    if (++n % 10 == 0) ui.count(n);
  }
  void done(std::int64_t n, std::string_view utf8) { ui.line(sj("件数＝") + zero6(n) + sj(utf8)); }
  static std::string zero6(std::int64_t n) {
    // Pads to six digits, 42 becoming 000042; a longer number is left whole rather than cut.
    std::string d = std::to_string(n);
    if (d.size() < 6) d.insert(0, 6 - d.size(), '0');
    return d;
  }
  bool read(File file, const std::function<bool(const char*)>& take) {
    bool cancelled = false;
    // If take has already noted a failure, its message stands and is not replaced by the general
    // read error below.
    if (reader.read(file, take, &cancelled) || f.failed) return !f.failed;   // raw read: the set's flat files
    f.failed = true;
    f.cancelled = cancelled;
    if (cancelled) f.message = sj("登録処理を中断しました。");
    else f.message = sj(std::string(kFiles[file].name)) + sj(" の読込に保存装置(USB)等エラーが発生しました。");
    return false;
  }

  // Names an individual's accounts take by their main code.
  static void individual_names(DKM::Rec& k) {
    // The sub code is divided off, 412003 giving 412, so a sub account is named by its main
    // account's code. The codes with an empty case have their names blanked, and codes not listed
    // keep what they have.
    const int main = static_cast<int>(k.get_int(DKM::KM_KMCD) / 1000);
    std::string_view name, short_name;
    switch (main) {
      case 130: case 253: case 315: case 355: case 403: case 404: case 406: case 410: case 411: break;
      case 407: name = "元　　　入　　　金"; short_name = "元　入　金"; break;
      case 412: name = "店　　主　　貸"; short_name = "店　主　貸"; break;
      case 413: name = "店　　主　　借"; short_name = "店　主　借"; break;
      default: return;
    }
    k.set(DKM::KM_NAM, name.empty() ? std::string() : sj(name));
    k.set(DKM::KM_RNAM, short_name.empty() ? std::string() : sj(short_name));
  }

  // A call of the company file `fid` under its work name that failed (see work_fail_text).
  std::string work_text(std::string_view fid, std::string_view own, files::FileStatus s, Kind made = Kind::Write) const {
    return work_fail_text(nc, fid, own, s, made);
  }
  bool work_failed(std::string_view fid, std::string_view own, files::FileStatus s, Kind made = Kind::Write) {
    return failed(work_text(fid, own, s, made));
  }
  // A model of the system files that could not be opened or read for the step (the model, not the
  // company file made from it, named).
  bool model_failed(std::string_view fid, files::FileStatus s, Kind made) {
    return failed(fail_text(common::label_of(fid), text::rtrim(ids.fget_prc(fid)), {}, s, made));
  }

  // MAKE-MASTER-DOS: the twelve files a registration writes whole (the company master and the
  // files it restores record by record) made empty, the accounts and the fixed-asset table from
  // the models.
  bool make_masters() {
    for (const companyset::SetFile& f : companyset::kFiles) {
      if (f.restore != companyset::Restore::Master && f.restore != companyset::Restore::Whole) continue;
      // Opening the writer and closing it again with no records leaves a valid empty file under
      // the work name. The two results are kept apart because an open can succeed and the close
      // still fail.
      common::CompanyFileWriter k(*f.company(), 0);
      const files::FileStatus s = k.open(nc.work_path(f.fid));
      const files::FileStatus cl = k.close();
      // The file made and committed empty: a write in the step's words, an open that the system
      // refused as the open it was.
      const std::string own = "データファイルの作成エラー。（" + std::string(common::label_of(f.fid)) + "）";
      if (s != st::kOk) return work_failed(f.fid, own, s);
      if (cl != st::kOk) return work_failed(f.fid, own, cl);
    }
    ui.line(sj("データファイルを作成中．．．"));
    files::KeyedFile model(SNR::decl("SNR1")), km(DKM::decl());
    if (const files::FileStatus s = model.open(ids.fget_prc("SNR1"), files::OpenMode::Input); s != st::kOk)
      return model_failed("SNR1", s, Kind::Open);
    if (const files::FileStatus s = km.open(nc.work_path("DKM "), files::OpenMode::IO); s != st::kOk) {
      files::ignore(model.close(), "read only");
      return work_failed("DKM ", "科目マスタ書込エラー。", s, Kind::Open);
    }
    files::FileStatus w = model.read_parts({}, [&](std::size_t, const char* m) {
      // A model record with code 0 is not an account. Returning true goes on to the next record.
      if (digits(m, 6) == 0) return true;
      DKM::Rec k;
      k.initialize();
      // Only the leading 77 bytes come from the model; the rest, including the amounts accounts()
      // adds to, keeps its initial values.
      std::memcpy(k.data(), m, 77);
      k.data()[11] = '0';
      half_spaces(k.data() + DKM::KM_NAM.off, DKM::KM_NAM.len);
      half_spaces(k.data() + DKM::KM_RNAM.off, DKM::KM_RNAM.len);
      if (!corporation) individual_names(k);
      files::ignore(km.write(k), "a model record whose code repeats is passed over");
      return true;
    });
    files::ignore(model.close(), "read only");
    // Both files are closed before either result is looked at, so a failed read of the model does
    // not leave the account file open.
    const files::FileStatus c = km.close();
    if (w != st::kOk) return model_failed("SNR1", w, Kind::Read);
    if (c != st::kOk) return work_failed("DKM ", "科目マスタ書込エラー。", c);
    files::KeyedFile tm(SKTM::decl()), kt(DKT::decl());
    if (const files::FileStatus s = tm.open(ids.fget_prc("SKTM"), files::OpenMode::Input); s != st::kOk)
      return model_failed("SKTM", s, Kind::Open);
    if (const files::FileStatus s = kt.open(nc.work_path("DKT "), files::OpenMode::IO); s != st::kOk) {
      files::ignore(tm.close(), "read only");
      return work_failed("DKT ", "固定資産テーブル書込エラー。", s, Kind::Open);
    }
    w = tm.read_parts({}, [&](std::size_t, const char* m) {
      DKT::Rec t;
      // The model's records begin with the layout of the target and are copied as they are.
      std::memcpy(t.data(), m, DKT::kSize);
      files::ignore(kt.write(t), "a model record whose code repeats is passed over");
      return true;
    });
    files::ignore(tm.close(), "read only");
    const files::FileStatus c2 = kt.close();
    if (w != st::kOk) return model_failed("SKTM", w, Kind::Read);
    if (c2 != st::kOk) return work_failed("DKT ", "固定資産テーブル書込エラー。", c2);
    return true;
  }

  // REST-JM-DOS.
  bool company_master(std::int64_t today) {
    // Only the first record is used: a set holds one company. The result goes into the caller's
    // master, which the later steps and the depreciation conversion read.
    const std::string r = first_record(reader_folder(), kDfjm);
    if (r.empty()) return failed(sj("DFJM 事業所マスタ読み込みエラー"));
    master = convert_master(r.data(), corporation, today);
    files::KeyedFile jm(DJM::decl());
    if (const files::FileStatus o = jm.open(nc.work_path("DJM "), files::OpenMode::Output); o != st::kOk)
      return work_failed("DJM ", "事業所マスタ書込エラー。", o, Kind::Open);
    files::FileStatus s = jm.write(master);
    const files::FileStatus c = jm.close();
    // The result of the close counts only if the write succeeded, so the earlier failure is the
    // one told.
    if (s == st::kOk) s = c;
    if (s != st::kOk) return work_failed("DJM ", "事業所マスタ書込エラー。", s);
    ui.line(sj("事業所マスタ登録完了"));
    return true;
  }
  fs::path reader_folder() const;

  // One conversion step: the older file's records, each handed to `each` with the company file
  // (its work file, opened for update), those stored counted and shown; the completion line at
  // the end.  An
  // older file the medium does not hold stops the conversion with `open_failure` (UTF-8): a
  // company converted without its journal or its descriptions would pass for a whole one.
  bool step(File file, std::string_view fid, const files::FileDecl& decl, std::string_view label, std::string_view open_failure,
            std::string_view failure, std::string_view completion, const std::function<Took(files::KeyedFile&, const char*)>& each,
            std::int64_t* count = nullptr) {
    ui.step(sj(label));
    if (!present(reader_folder() / kFiles[file].name)) return failed(sj(open_failure));
    files::KeyedFile out(decl);
    if (files::FileStatus s = out.open(nc.work_path(fid), files::OpenMode::IO); s != st::kOk) return work_failed(fid, failure, s, Kind::Open);
    std::int64_t n = 0;
    // Records passed over are not counted, yet reading goes on; only Failed ends it. By then each
    // has set the message through refused().
    const bool ok = read(file, [&](const char* o) {
      const Took t = each(out, o);
      if (t == Took::Stored) counted(n);
      return t != Took::Failed;
    });
    // Closed on every path, before the read's result is tested, so a stopped step does not leave
    // the work file open.
    const files::FileStatus c = out.close();
    if (!ok) return false;
    if (c != st::kOk) return work_failed(fid, failure, c);
    // Set on success alone; after a failure the caller keeps the value it had.
    if (count) *count = n;
    done(n, completion);
    return true;
  }

  // REST-KM-DOS.
  bool accounts() {
    // Needs the converted master, so company_master() has to run before this step.
    const bool individual = master.data()[585] == '2';
    return step(kDfkm, "DKM ", DKM::decl(), "科目マスタ", "DFKM 科目マスタ読み込みエラー", "科目マスタ書込エラー。", "：科目マスタ登録完了", [&](files::KeyedFile& km, const char* o) {
      int main = static_cast<int>(digits(o + 8, 3)), sub = static_cast<int>(digits(o + 11, 3));
      if (main == 0) return Took::PassedOver;
      const int flag = table.convert(main, sub);
      // Tested a second time because the table may turn a code into main code 0, which drops the
      // account.
      if (main == 0) return Took::PassedOver;
      const std::string code = "(" + edited("999", main) + "-" + edited("999", sub) + ")";
      DKM::Rec k;
      // The main account must already exist from the models in make_masters(), even when the older
      // record is a sub account. An unreadable file and a missing account are told apart: the
      // first carries a file status, the second just the code.
      k.set(DKM::KM_KMCD, main * 1000);
      auto got = km.get(k);
      if (got.failed()) return refused(work_text("DKM ", "科目マスタ読み込みエラー。 " + code, got.status(), Kind::Read));
      if (!got) return refused(sj("科目マスタ読み込みエラー。 ｺｰﾄﾞ") + code + "\r\r" + sj("変換登録を中止します。"));
      k = *got;
      if (sub > 0) {
        if (k.get_int(DKM::KM_HJKB) == 0) {
          // The main account is marked 1 once it has a sub account. It is rewritten before k is
          // turned into the sub account's record, since both use the same variable.
          k.set(DKM::KM_HJKB, 1);
          files::ignore(km.rewrite(k), "as the main account's mark was always set");
        }
        k.set(DKM::KM_HJKB, 2);
        // Main and sub code form one number: 131 and 5 give 131005.
        k.set(DKM::KM_KMCD, main * 1000 + sub);
        // The sub account starts as a copy of its main account, so the amounts copied along are
        // cleared before its own are added.
        for (const files::Packed& p : {DKM::KM_KSZR, DKM::KM_KSZS, DKM::KM_ZSKR.at(1), DKM::KM_ZSKS.at(1)}) k.set(p, 0);
        for (int i = 1; i <= 14; ++i)
          for (const files::Packed& p : {DKM::KM_TTKR.at(i), DKM::KM_TTKS.at(i), DKM::KM_ZZKR(1, i), DKM::KM_ZZKS(1, i)}) k.set(p, 0);
      }
      k.set(DKM::KM_TSSW, (o[42] & 0x0F) == 0 && main == 412 ? 1 : (o[42] & 0x0F));
      std::string old_name(o + 22, 20);
      half_spaces(k.data() + DKM::KM_NAM.off, DKM::KM_NAM.len);
      half_spaces(old_name.data(), old_name.size());
      const bool old_blank = old_name.find_first_not_of(' ') == std::string::npos;
      const bool model_blank = k.get(DKM::KM_NAM).find_first_not_of(' ') == std::string_view::npos;
      // A sub account takes the older name. For a main account the table's flag decides: with 1
      // the older name wins unless it is blank, otherwise the model's name stays unless that is
      // blank.
      if (sub > 0 || (flag == 1 ? !old_blank : model_blank)) {
        k.set(DKM::KM_NAM, old_name);
        std::string short_name;
        // The short name is the first 12 bytes of the older name with the blanks left out.
        for (char c : old_name)
          if (c != ' ' && short_name.size() < 12) short_name += c;
        k.set(DKM::KM_RNAM, short_name);
      }
      if (individual) individual_names(k);
      // Amounts are added and not set, because the table may lead several older main accounts to
      // one new code: 1,000 from the first and 500 from the second make 1,500.
      auto add = [&](const files::Packed& p, int off) { k.set(p, k.get_int(p) + codec::packed_get_int(o + off, 11, 0)); };
      add(DKM::KM_KSZR, 50);
      add(DKM::KM_KSZS, 56);
      add(DKM::KM_ZSKR.at(1), 230);
      add(DKM::KM_ZSKS.at(1), 236);
      // Fourteen periods of debit and credit pairs, twelve bytes apart, in two blocks starting at
      // 62 and 242. Period 14 of the second block ends at offset 409, inside the record of 416.
      for (int i = 1; i <= 14; ++i) {
        add(DKM::KM_TTKR.at(i), 62 + 12 * (i - 1));
        add(DKM::KM_TTKS.at(i), 68 + 12 * (i - 1));
        add(DKM::KM_ZZKR(1, i), 242 + 12 * (i - 1));
        add(DKM::KM_ZZKS(1, i), 248 + 12 * (i - 1));
      }
      // A main account is already in the file from the models and is rewritten; a sub account is
      // new. Two older sub accounts that lead to the same new code would therefore stop the run at
      // the second write.
      const files::FileStatus w = sub > 0 ? km.write(k) : km.rewrite(k);
      if (w != st::kOk)
        return refused(work_text("DKM ", "科目マスタ書込エラー。 " + code, w));
      return Took::Stored;
    });
  }

  std::string staging() const {
    std::string p = nc.work_path("DMT ");
    // The staging file is placed beside the journal's work file; the separator is kept, and a path
    // without one gives the bare name.
    const std::size_t slash = p.find_last_of("\\/");
    return (slash == std::string::npos ? std::string() : p.substr(0, slash + 1)) + "DFST2.NEW";
  }

  // REST-MT-DOS.
  bool journal(std::int64_t& written) {
    const int kind = master.data()[244] - '0';
    return step(kDfmt, "DMT ", DMT::decl(), "元帳データ", "DFMT 元帳データ読み込みエラー", "元帳データ書込エラー。", "：元帳データ登録完了", [&](files::KeyedFile& mt, const char* o) {
      // A posting with slip number 0 is passed over and not counted.
      if (digits(o + 15, 5) == 0) return Took::PassedOver;
      int main = static_cast<int>(digits(o + 2, 3)), sub = static_cast<int>(digits(o + 5, 3));
      table.convert(main, sub);
      // The counter account is one packed number of which the last six digits are used: 131005
      // splits into main 131 and sub 5. It goes through the table just like the posting's own
      // account.
      const std::int64_t counter = codec::packed_get_int(o + 20, 9, 0) % 1000000;
      int cmain = static_cast<int>(counter / 1000), csub = static_cast<int>(counter % 1000);
      table.convert(cmain, csub);
      DMT::Rec p;
      p.initialize();
      p.set(DMT::MT_KMCD, main * 1000 + sub);
      p.set(DMT::MT_SWDT, eight_digits(digits(o + 8, 6), kind));
      p.set(DMT::MT_KIND, digits(o + 14, 1));
      p.set(DMT::MT_SWNO, digits(o + 15, 5));
      p.set(DMT::MT_TKMC, cmain * 1000 + csub);
      // The amount is packed in the same six bytes in both layouts, so it is copied without being
      // decoded.
      std::memcpy(p.data() + DMT::MT_AMOUNT.off, o + 25, 6);
      const files::FileStatus w = mt.write(p);
      if (w != st::kOk) return refused(work_text("DMT ", "元帳データ書込エラー。", w));
      return Took::Stored;
    }, &written);
  }

  // REST-ST-DOS: the older descriptions of the journal into the staging file.
  bool stage_descriptions() {
    ui.step(sj("仕訳摘要データ"));
    if (!present(reader_folder() / kFiles[kDfst].name)) return failed(sj("DFST 仕訳摘要データ読み込みエラー"));
    files::SequentialFile out(30);
    // Names the staging file in the message. An open that failed is told as an open, while
    // failures of the writes and of the close are told as writes.
    const auto staging_failed = [&](files::FileStatus s, Kind made) {
      return failed(fail_text("一時仕訳摘要データ", staging(), "DFST2 一時仕訳摘要データ書込エラー。", s, made));
    };
    if (files::FileStatus s = out.open(staging(), files::OpenMode::Output); s != st::kOk) return staging_failed(s, Kind::Open);
    std::int64_t n = 0;
    const bool ok = read(kDfst, [&](const char* o) {
      // The records are staged unchanged. They can thus be read from the medium before the journal
      // is, and be applied once the postings exist.
      if (files::FileStatus w = out.write(o); w != st::kOk) return staging_failed(w, Kind::Write);
      counted(n);
      return true;
    });
    const files::FileStatus c = out.close();
    if (!ok) return false;
    if (c != st::kOk) return staging_failed(c, Kind::Write);
    done(n, "：仕訳摘要データ登録完了");
    return true;
  }

  // UPDATE-ST-DOS: the staged descriptions into the postings of their slips; the staging file goes.
  bool apply_descriptions() {
    ui.step(sj("仕訳摘要データ"));
    files::SequentialFile in(30);
    if (in.open(staging(), files::OpenMode::Input) != st::kOk) return failed(sj("DFST 仕訳摘要データ読み込みエラー"));
    files::KeyedFile mt(DMT::decl());
    if (files::FileStatus s = mt.open(nc.work_path("DMT "), files::OpenMode::IO); s != st::kOk) {
      files::ignore(in.close(), "read only");
      return work_failed("DMT ", "元帳データ書込エラー。", s, Kind::Open);
    }
    std::int64_t n = 0;
    char r[30];
    bool ok = true;
    for (;;) {
      const files::FileStatus s = in.read(r);   // raw read: the staged flat description file
      if (s == st::kAtEnd) break;
      if (s != st::kOk) {
        ok = failed(sj("DFST 仕訳摘要データ読み込みエラー"));
        break;
      }
      const std::int64_t slip = digits(r, 5);
      if (slip != 0) {
        // The older text has 24 bytes and is padded to 80, so both cuts below stay inside the
        // string.
        const std::string text = std::string(r + 5, 24) + std::string(56, ' ');
        // The first line takes 20 bytes, or 19 when kindchar() returns 1 for position 20. The
        // second line starts at the cut, so the 5 or 4 bytes left over go there and nothing is
        // lost.
        const std::size_t cut = tq::kindchar(text, 20) == 1 ? 19 : 20;
        const std::string line1 = text.substr(0, cut), line2 = text.substr(cut, 20);
        // Postings are keyed by kind before slip number, so the slip is looked for once under kind
        // 0 and once under kind 1.
        for (int kind = 0; kind <= 1 && ok; ++kind) {
          DMT::Rec p;
          p.initialize();
          p.set(DMT::MT_KIND, kind);
          p.set(DMT::MT_SWNO, slip);
          // A slip with no posting of the kind has none to change; a read that fails stops the
          // run, never taken for the slip's end with its descriptions half set.
          if (const files::FileStatus s = mt.start(p, files::Rel::GE); s != st::kOk) {
            if (s != st::kNotFound) ok = work_failed("DMT ", "元帳データ読込エラー。", s, Kind::Read);
            continue;
          }
          for (;;) {
            auto got = mt.next<DMT::Rec>();
            if (!got) {
              if (got.failed()) ok = work_failed("DMT ", "元帳データ読込エラー。", got.status(), Kind::Read);
              break;
            }
            p = *got;
            // The start may land on a later slip when this one has no posting of the kind; the
            // comparison then ends the loop before anything is changed.
            if (p.get_int(DMT::MT_SWNO) != slip) break;
            p.set(DMT::MT_DESC1, line1);
            p.set(DMT::MT_DESC2, line2);
            if (files::FileStatus w = mt.rewrite(p); w != st::kOk) {
              ok = work_failed("DMT ", "元帳データ書込エラー。", w);
              break;
            }
          }
        }
        // Leaves before the count, so a slip whose update failed is not counted.
        if (!ok) break;
        counted(n);   // a staged description of slip 00000 is passed over, uncounted
      }
    }
    files::ignore(in.close(), "read only");
    const files::FileStatus c = mt.close();
    if (!ok) return false;
    if (c != st::kOk) return work_failed("DMT ", "元帳データ書込エラー。", c);
    (void)files::delete_file(staging());   // one left behind is swept with the work files at the next start
    done(n, "：仕訳摘要データ登録完了");
    return true;
  }

  // REST-TM-DOS.
  bool descriptions() {
    return step(kDftm, "DTM ", DTM::decl("DTM"), "摘要マスタ", "DFTM 摘要マスタ読み込みエラー", "摘要マスタ書込エラー。", "：摘要マスタ登録完了", [&](files::KeyedFile& tm, const char* o) {
      DTM::Rec t;
      // No account code is involved, so the record goes over byte for byte without the table.
      std::memcpy(t.data(), o, 23);
      if (files::FileStatus w = tm.write(t); w != st::kOk) return refused(work_text("DTM ", "摘要マスタ書込エラー。", w));
      return Took::Stored;
    });
  }

  // REST-TK-DOS.
  bool account_descriptions() {
    return step(kDftk, "DTK ", DTK::decl("DTK"), "科目別摘要マスタ", "DFTK 科目別摘要マスタ読み込みエラー", "科目別摘要マスタ書込エラー。", "：科目別摘要マスタ登録完了",
                [&](files::KeyedFile& tk, const char* o) {
                  int main = static_cast<int>(digits(o, 3)), sub = static_cast<int>(digits(o + 3, 3));
                  table.convert(main, sub);
                  DTK::Rec t;
                  t.initialize();
                  t.set(DTK::TK_KMCD, main * 1000 + sub);
                  // Twenty descriptions lie 24 bytes apart from offset 6, and the first 20 bytes
                  // of each are taken: the second comes from offsets 30 to 49.
                  for (int i = 1; i <= 20; ++i) t.set(DTK::TK_NAME.at(i), std::string(o + 6 + 24 * (i - 1), 20));
                  if (files::FileStatus w = tk.write(t); w != st::kOk) {
                    const std::string code = "(" + edited("999", main) + "-" + edited("999", sub) + ")";
                    return refused(work_text("DTK ", "科目別摘要マスタ書込エラー。 " + code, w));
                  }
                  return Took::Stored;
                });
  }
};

}  // namespace

fs::path Reader::folder() const { return folder_(); }
// Asked for at each use and not kept, because the folder can change with the volume.
fs::path Convert::reader_folder() const { return reader.folder(); }

// Runs the whole conversion apart from the depreciation data. On success the returned Failure has
// failed unset, master holds the new company master and journal the number of postings. After a
// failure master may already be filled although the company is incomplete, so the Failure has to
// be tested first.
Failure convert(Reader& reader, company::NewCompany& nc, common::FileIds& ids, const CodeTable& table, bool corporation,
                std::int64_t today, Ui& ui, DJM::Rec& master, std::int64_t& journal) {
  Convert c{reader, nc, ids, table, corporation, ui, master, {}};
  journal = 0;
  // These three come first in both formats: the accounts need the model accounts from
  // make_masters() and the corporation mark in the master.
  if (!c.make_masters() || !c.company_master(today) || !c.accounts()) return c.f;
  if (reader.ident.mark == "*SV3*") {
    // The reader moves forward through the volumes and not back, so the files are asked for in the
    // order that goes with the format. Here the journal's descriptions are read before the
    // journal, which is why they are staged; they are applied last. The result of the last step
    // needs no test, since c.f holds any failure.
    if (c.descriptions() && c.account_descriptions() && c.stage_descriptions() && c.journal(journal)) c.apply_descriptions();
  } else {
    if (c.journal(journal) && c.stage_descriptions() && c.apply_descriptions() && c.descriptions()) c.account_descriptions();
  }
  // A conversion that stopped takes its staged journal descriptions with the work files.
  if (c.f.failed) (void)files::delete_file(c.staging());
  return c.f;
}

// ---------------------------------------------------------------- the depreciation data

namespace {

// One field of a converted record: `width` bytes at `to` (1-based) from `from` of the older record,
// or a date made of a century and the older six digits ('D': century 00; 'C': the cattle rule),
// a constant digit ('0'), blanks (' '), or 00 and the older four digits ('M').
struct Move {
  // The source position counts from 1 as well, and is 0 for the kinds that use no source. Without
  // a kind the bytes are copied as they are.
  int to, width, from;
  char kind = '=';
};

// The targets run from 1 to 190 without a gap. That matters because the asset step reuses one
// buffer: a position left out would keep the previous record's bytes. The entry {63, 8, 69, 'D'}
// turns 090401 into 00090401.
constexpr Move kAsset[] = {
    {1, 3, 8},     {4, 1, 0, '0'}, {5, 3, 11},    {8, 1, 14},    {9, 30, 15},   {39, 16, 45},  {55, 2, 61},
    {57, 3, 63},   {60, 3, 66},    {63, 8, 69, 'D'}, {71, 6, 75}, {77, 6, 81},   {83, 6, 87},   {89, 6, 93},
    {95, 1, 99},   {96, 2, 100},   {98, 6, 102},  {104, 6, 108}, {110, 2, 114}, {112, 2, 116}, {114, 6, 118},
    {120, 2, 124}, {122, 2, 126},  {124, 6, 128}, {130, 6, 134}, {136, 6, 140}, {142, 8, 146, 'D'}, {150, 6, 152},
    {156, 6, 158}, {162, 3, 164},  {165, 6, 167}, {171, 20, 0, ' '},
};
// Position 22 is not covered here; the step that uses this table sets it itself.
constexpr Move kTable[] = {{1, 3, 4}, {4, 12, 10}, {16, 3, 22}, {19, 3, 25}, {23, 5, 28}};
// Covers positions 2 to 256 without a gap; position 1 is set by the cattle step. The entry {113,
// 6, 108, 'M'} widens four digits by 00 in front, 0903 becoming 000903.
constexpr Move kCattle[] = {
    {2, 6, 2},     {8, 4, 8},     {12, 3, 12},   {15, 1, 0, '0'}, {16, 3, 15},   {19, 30, 18},  {49, 8, 48, 'C'},
    {57, 12, 54},  {69, 6, 66},   {75, 6, 72},   {81, 4, 78},     {85, 2, 82},   {87, 8, 84, 'C'}, {95, 6, 90},
    {101, 6, 96},  {107, 6, 102}, {113, 6, 108, 'M'}, {119, 8, 112, 'C'}, {127, 12, 118}, {139, 6, 130}, {145, 6, 136},
    {151, 6, 142}, {157, 6, 148}, {163, 6, 154}, {169, 2, 160},  {171, 40, 162}, {211, 40, 202}, {251, 5, 0, ' '},
    {256, 1, 256},
};
// Just six fields are carried over; the others keep the values the record was initialised with.
constexpr Move kSettings[] = {{19, 4, 12}, {23, 2, 16}, {25, 4, 18}, {29, 4, 22}, {33, 3, 26}, {36, 3, 29}};

template <std::size_t N>
void apply(const Move (&moves)[N], const char* in, char* out, int kind) {
  for (const Move& m : moves) {
    char* to = out + m.to - 1;
    switch (m.kind) {
      case '0': std::memset(to, '0', static_cast<std::size_t>(m.width)); break;
      case ' ': std::memset(to, ' ', static_cast<std::size_t>(m.width)); break;
      case 'M':
        std::memcpy(to, "00", 2);
        std::memcpy(to + 2, in + m.from - 1, 4);
        break;
      case 'D':
      case 'C': {
        const std::int64_t six = digits(in + m.from - 1, 6);
        std::int64_t cc = 0;
        // The century is supplied only for the cattle rule, in Western dates, and for a date that
        // is not 0: 970401 becomes 19970401, while an empty date stays 00000000. For 'D' the
        // century is 00 whatever the calendar.
        if (m.kind == 'C' && kind == 2 && six != 0) cc = six / 10000 > 50 ? 19 : 20;
        put_digits(to, 8, cc * 1000000 + six);
        break;
      }
      default: std::memcpy(to, in + m.from - 1, static_cast<std::size_t>(m.width)); break;
    }
  }
}

}  // namespace

// Converts assets, asset table and cattle, in that order, stopping at the first failure. The
// master must already be converted, since its calendar kind is read here. master_written says
// whether the company file already holds the master, and so whether a changed one is rewritten or
// written new.
Failure convert_depreciation(Reader& reader, company::NewCompany& nc, Ui& ui, DJM::Rec& master, bool master_written) {
  Failure f;
  auto failed = [&](std::string m) {
    f.failed = true;
    f.message = std::move(m);
    return false;
  };
  // A call of the company file `fid` under its work name that failed (see work_fail_text).
  auto work_failed = [&](std::string_view fid, std::string_view own, files::FileStatus s, Kind made = Kind::Write) {
    return failed(work_fail_text(nc, fid, own, s, made));
  };
  const int kind = master.data()[244] - '0';
  // One step: the target emptied, the older records converted into it.
  auto step = [&](File file, std::string_view fid, const files::FileDecl& decl, std::string_view label, std::string_view open_failure,
                  std::string_view write_failure, std::string_view completion,
                  const std::function<bool(const char*, std::string&)>& build, std::int64_t* count) {
    ui.step(sj(label));
    if (!present(reader.folder() / kFiles[file].name)) return failed(sj(open_failure));
    files::KeyedFile out(decl);
    // Opening for output empties the target, and it is then reopened for the writes. Without this
    // the entries make_masters() copied into the asset table from its model would still be there
    // and clash with the converted ones.
    if (const files::FileStatus o = out.open(nc.work_path(fid), files::OpenMode::Output); o != st::kOk)
      return work_failed(fid, write_failure, o, Kind::Open);
    if (const files::FileStatus c = out.close(); c != st::kOk) return work_failed(fid, write_failure, c);
    if (const files::FileStatus o = out.open(nc.work_path(fid), files::OpenMode::IO); o != st::kOk)
      return work_failed(fid, write_failure, o, Kind::Open);
    std::int64_t n = 0;
    // The same string is handed to build for every record, so build has to set each position that
    // may differ from the record before.
    std::string rec(decl.record_len, ' ');
    bool cancelled = false;
    // raw read: the set's flat files, through the older generation's reader
    const bool ok = reader.read(file, [&](const char* o) {
      // A build that returns false passes the record over: it is neither written nor counted, and
      // reading goes on.
      if (!build(o, rec)) return true;
      const files::FileStatus w = out.write(rec.data());
      // A further key of the cattle that repeats ("02") is no failure.
      if (w != st::kOk && w != st::kDuplicateAlternate) return work_failed(fid, write_failure, w);
      if (++n % 10 == 0) ui.count(n);
      return true;
    }, &cancelled);
    const files::FileStatus c = out.close();
    if (!ok) {
      // If f is already set, the write's own message stands; otherwise the reader stopped, by
      // cancellation or by a read error.
      if (!f.failed) {
        f.failed = true;
        f.cancelled = cancelled;
        f.message = cancelled ? sj("登録処理を中断しました。") : sj(std::string(kFiles[file].name)) + sj(" の読込に保存装置(USB)等エラーが発生しました。");
      }
      return false;
    }
    if (c != st::kOk) return work_failed(fid, write_failure, c);
    std::string d = std::to_string(n);
    if (d.size() < 6) d.insert(0, 6 - d.size(), '0');
    ui.line(sj("件数＝") + d + sj(completion));
    if (count) *count = n;
    return true;
  };
  std::int64_t cattle = 0;
  const bool ok =
      step(kDfms, "DKS ", DKS::decl(), "固定資産マスタ", "DFMS 固定資産マスタ読み込みエラー", "固定資産マスタ書込エラー。", "：固定資産マスタ登録完了",
           [&](const char* o, std::string& r) {
             // Records whose code is 0 are not assets and are passed over.
             if (digits(o + 7, 3) == 0) return false;
             apply(kAsset, o, r.data(), kind);
             return true;
           },
           nullptr) &&
      step(kDftb, "DKT ", DKT::decl(), "固定資産テーブル", "DFTB 固定資産テーブル読み込みエラー", "固定資産テーブル書込エラー。",
           "：固定資産テーブル登録完了",
           [&](const char* o, std::string& r) {
             if (o[1] == '1') return false;
             // Fills position 22, the one gap that kTable leaves.
             r[21] = '\0';
             apply(kTable, o, r.data(), kind);
             return true;
           },
           nullptr) &&
      step(kDfs1, "DGKS", DGKS::decl(), "乳用牛マスタ", "DFS1 乳用牛マスタ読み込みエラー  ｺｰﾄﾞ=35", "乳用牛マスタ書込エラー。",
           "：乳用牛マスタ登録完了",
           [&](const char* o, std::string& r) {
             // A fresh record is built each time and replaces the buffer whole, because a settings
             // record fills few fields and would otherwise keep bytes of the cattle before it.
             DGKS::Rec g;
             g.initialize();
             g.data()[0] = ' ';
             // This value stays for a settings record; for cattle, kCattle overwrites it with the
             // older record's byte 256.
             g.data()[255] = '0';
             // The record with number 0 holds settings instead of an animal and has a layout of
             // its own, so it gets a different table. It is written and counted like the others.
             if (digits(o + 1, 6) == 0) apply(kSettings, o, g.data(), kind);
             else apply(kCattle, o, g.data(), kind);
             r.assign(g.data(), DGKS::kSize);
             return true;
           },
           &cattle);
  if (!ok) return f;
  // The master is touched only if the cattle file gave at least one record; otherwise the file
  // stays as it was and nothing is opened.
  if (cattle > 0) {
    master.data()[587] = '1';
    files::KeyedFile jm(DJM::decl());
    // If the master has not been written yet, opening for output creates the file and the record
    // is written; otherwise the existing record is rewritten in place.
    if (const files::FileStatus o = jm.open(nc.work_path("DJM "), master_written ? files::OpenMode::IO : files::OpenMode::Output);
        o != st::kOk) {
      work_failed("DJM ", "事業所マスタ書込エラー。", o, Kind::Open);
      return f;
    }
    files::FileStatus s = master_written ? jm.rewrite(master) : jm.write(master);
    const files::FileStatus c = jm.close();
    // As in company_master(), a failed write takes precedence over the result of the close.
    if (s == st::kOk) s = c;
    if (s != st::kOk) work_failed("DJM ", "事業所マスタ書込エラー。", s);
  }
  return f;
}

}  // namespace hrb::hrb240::older

namespace hrb::hrb240 {

std::string work_failure_text(const company::NewCompany& nc, std::string_view fid, files::FileStatus s,
                              files::FailedCall::Kind made, files::FailedCall::Kind step, std::string_view own) {
  // The local string keeps the work path alive for the whole call below. Both conversions get
  // their texts for work files from here, so the label, the path and the closing line read alike
  // in each.
  const std::string path = nc.work_path(fid);
  return common::step_failure_text({.what = common::label_of(fid), .path = path, .status = s, .made = made, .step = step,
                                    .own = own, .stopped = "変換登録を中止します。"});
}

}  // namespace hrb::hrb240
