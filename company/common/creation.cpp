// The creation of a new company (DATASAKUSEI of the department step).
#include <filesystem>

#include "common/records/account_model.h"
#include "common/records/cmk.h"
#include "common/records/dfs.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "common/records/dtk.h"
#include "common/records/dtm.h"
#include "common/records/snr.h"
#include "common/era.h"
#include "common/failure_text.h"
#include "store/companies/new_company.h"
#include "store/companies/registration.h"
#include "company/common/fields.h"
#include "company/common/hrb310c.h"
#include "runtime/files/file_system.h"
#include "runtime/files/flat_file.h"
#include "runtime/platform/clock.h"
#include "runtime/text/text.h"
#include "company/common/work310.h"

namespace hrb::company {

// What this creation has made so far, so that a failure can take it back: the new company made
// under work names (store/companies/new_company.h), which the list and the control file name only
// once its files are in place, and the era it added to the management file.
struct HRB310C::Undo {
  std::unique_ptr<NewCompany> company;
  bool cms_changed = false;
  SCMS::Rec old_cms;
};

namespace {

// Positions a keyed file before its first record (keys compare as raw bytes, so all X'00' is
// below every key).
// The file positioned before its first record: "00", or what the start met ("23" a file without
// records; a lock or a read the disk failed, which the read next after it would only tell as a
// read without a position).
files::FileStatus rewind(files::KeyedFile& f) {
  std::string low(f.decl().record_len, '\0');
  return f.start(low.data(), files::Rel::GE);
}

bool blank_name(std::string_view name) {
  // Full-width spaces count as blanks, and so do NUL bytes.
  for (std::size_t i = 0; i < name.size();) {
    std::size_t n = text::char_len(name, i);
    if (n == 2 && static_cast<unsigned char>(name[i]) == 0x81 && static_cast<unsigned char>(name[i + 1]) == 0x40) {
      i += 2;
      continue;
    }
    if (name[i] != ' ' && name[i] != '\0') return false;
    i += n;
  }
  return true;
}

// A file of the new company not made, written or committed (`path`, status `st`): a failure of
// the file (a full disk, an input-output error, the file or folder not writable) told as the file
// not made (`unmade`) with its code and its kind (common::file_failure_text), else (a record
// refused, a file of another kind) the screen's own text `own`.
std::string not_made(std::string_view fid, const std::string& path, files::FileStatus st, const char* unmade, const char* own) {
  return files::unusable(st) ? common::file_failure_text(sj(unmade), common::label_of(fid), path, st) : sj(own);
}
std::string not_made(std::string_view fid, const std::string& path, files::FileStatus st, const char* own) {
  return not_made(fid, path, st, own, own);
}

// A model or the management file that could not be opened or read (`path`, status `st`): a call
// the system failed (a lock, an open or a read the disk failed) told by its kind and code
// (common::read_failure_text), what the file holds as the screen's own text `own`.
std::string not_read(const std::string& path, files::FileStatus st, const char* own) {
  return common::read_failure_text(common::file_label(path), st, path, sj(own));
}

// The new company's lock that the system failed (NewCompany::Result::LockFailed): the lock file
// and the code, in the words of a file that failed.
// A lock the system failed to take, told as that lock of its file, by its name and path with the
// code and the line of its kind (never as a write), as the registration tells it.
std::string lock_failed(const NewCompany& nc) {
  const std::string what = common::file_label(nc.path());
  return common::step_failure_text(
      {.what = what, .path = nc.path(), .status = nc.cause().status, .made = files::FailedCall::Kind::Lock});
}

}  // namespace

bool HRB310C::department_check() {
  if (int_value(field("BUMONKBN")) != 2) return true;
  form::Control& b = grid("BUMONTBL");
  int counted = 0, error = 0;
  for (int r = 1; r <= 9; ++r) {
    const std::string name = b.cell(r, 1, 12);
    const std::int64_t code = b.cell_value(r, 2).to_int();
    const bool blank = blank_name(name);
    if (blank && code == 0) continue;
    ++counted;
    if (blank) error = 1;
    else if (code == 0) error = 2;
    for (int o = 1; o <= 9 && code != 0; ++o)
      if (o != r && b.cell_value(o, 2).to_int() == code) error = 3;
  }
  auto to_departments = [this, &b](const char* text) {
    message_box(sj(text));
    b.set_focus();
    b.select_cell(1, 1);
    return false;
  };
  if (counted == 0) return to_departments("部門を入力して下さい！");
  if (error == 1) return to_departments("部門名を設定して下さい！");
  if (error == 2) return to_departments("部門コードを設定して下さい！");
  if (error == 3) return to_departments("部門コードが重複しています！");
  form::Control& g = grid("KAMOKUTBL");
  bool marked = false;
  for (int r = 1; r <= listed_; ++r) marked = marked || g.cell_value(r, 3) == 1;
  if (!marked) {
    message_box(sj("部門管理する科目を指定して下さい！"));
    g.set_focus();
    g.select_cell(1, 3);
    return false;
  }
  take_departments();
  return true;
}

// The rows with a code into the master's table of departments, in their order.
void HRB310C::take_departments() {
  const form::Control& b = grid("BUMONTBL");
  int entry = 0;
  for (int r = 1; r <= 9; ++r)
    if (b.cell_value(r, 2).to_int() > 0) form::take_cells(*this, kDepartmentCells, jm_, r, ++entry);
}

void HRB310C::datasakusei() {
  // The copy as the screen holds it before this attempt: a registration that fails leaves the
  // screen open, and the departments stored below must not outlive the attempt (a retry with
  // choice 1 would otherwise write them into the master of a company without department accounts).
  const DJM::Rec before = jm_;
  if (!department_check()) return;
  jm_.set(DJM::JM_STDT, platform::now().yyyymmdd());
  Undo undo;
  if (!lsfile_set(undo)) {
    take_back(undo);
    jm_ = before;
    return;                          // the screen stays open as it was
  }
  label("LABEL30").set_visible(true);
  set_screen_enabled(false);
  if (!create_files(undo)) return;   // reported and taken back
  set_screen_enabled(true);
  label("LABEL30").set_visible(false);
  close_myself();                    // the return code stays 5: created
}

// The new company's number; nothing is registered yet.
bool HRB310C::lsfile_set(Undo& undo) {
  undo.company = std::make_unique<NewCompany>(ids_);
  switch (undo.company->choose()) {
    case NewCompany::Result::Ok: return true;
    case NewCompany::Result::Full: message_box(sj("事業所登録数が上限に達しました。")); return false;
    case NewCompany::Result::OldFilesStay:
      // Files of the company set left under the number by earlier data would belong to the new
      // company at once.
      // Told with the removal's code and its kind, naming the file.
      failed_text(common::file_failure_text(sj("前のデータのファイルを削除出来ませんでした"), common::file_label(undo.company->path()),
                                            undo.company->path(), undo.company->cause().status) +
                      "\n" + std::string(text::rtrim(undo.company->path())),
                  undo);
      return false;
    case NewCompany::Result::ListInUse:
      message_box(common::in_use_retry_text(common::file_label(undo.company->path())));
      return false;
    case NewCompany::Result::LockFailed: message_box(lock_failed(*undo.company)); return false;
    default: {
      // With the code and kind of the call that failed, where one did (common::failure_text).
      const files::FileStatus why = undo.company->cause().status;
      message_box(why.ok() ? sj("登録リストファイルのオープンに失敗しました。")
                           : common::failure_text(why, common::label_of("SLS "), sj("登録リストファイルのオープンに失敗しました。"), {},
                                                  files::FailedCall::Kind::Open));
      return false;
    }
  }
}

void HRB310C::failed(const char* text, Undo& undo) { failed_text(sj(text), undo); }

void HRB310C::failed_text(const std::string& text, Undo& undo) {
  message_box(text);
  take_back(undo);
  set_screen_enabled(true);
  label("LABEL30").set_visible(false);
  set_work310_code(0);
  close_myself();
}

bool HRB310C::create_files(Undo& undo) {
  NewCompany& nc = *undo.company;
  const std::string cms_path = ids_.fget_prc("SCMS");

  // Company master.
  {
    const std::string path = nc.work_path("DJM ");
    files::KeyedFile jm(DJM::decl());
    if (const files::FileStatus o = jm.open(path, files::OpenMode::Output); !o.ok())
      return failed_text(not_made("DJM ", path, o, "事業所マスタを作成出来ませんでした", "事業所マスタが異常です！"), undo), false;
    jm_.set(DJM::JM_KEY, 1);
    jm_.set(DJM::JM_GASSANKB, 0);
    jm_.set(DJM::JM_ZEIRITU, 10);
    files::FileStatus st = jm.write(jm_);
    if (st.ok()) st = jm.close();
    else files::ignore(jm.close(), "the failure is already reported");
    if (!st.ok()) return failed_text(not_made("DJM ", path, st, "事業所マスタを作成出来ませんでした"), undo), false;
  }

  // The company's era in the management file's era table.
  {
    files::KeyedFile cms(SCMS::decl());
    if (const files::FileStatus o = cms.open(cms_path, files::OpenMode::IO); !o.ok())
      return failed_text(not_read(cms_path, o, "管理ファイル（ＣＭＳ）が異常です！"), undo), false;
    SCMS::Rec key;
    key.set(SCMS::CMS_KEY, 1);
    // A record that was not read is never written back: that would overwrite the era table.
    const files::Got<SCMS::Rec> got = cms.get(key);
    if (!got) {
      files::ignore(cms.close(), "nothing was written");
      return failed_text(not_read(cms_path, got.status(), "管理ファイル（ＣＭＳ）読込エラー！"), undo), false;
    }
    SCMS::Rec r = *got;
    const SCMS::Rec before = r;
    common::EraTable eras(r);
    if (eras.add(jm_.get(DJM::JM_NENGOUNM), jm_.get_int(DJM::JM_NENDIF), 5) > 0) eras.store(r);
    files::FileStatus st = cms.rewrite(r);
    if (st.ok()) st = cms.close();
    else files::ignore(cms.close(), "the failure is already reported");
    if (!st.ok()) return failed_text(not_made("SCMS", cms_path, st, "管理ファイル（ＣＭＳ）を更新出来ませんでした"), undo), false;
    if (!(r == before)) {
      undo.cms_changed = true;
      undo.old_cms = before;
    }
  }

  if (!create_account_master(undo)) return false;
  if (!copy_model(t1_, "DTM ", DTM::decl("DTM"), undo, "摘要マスタが異常です！", "摘要モデルが異常です！",
                  "摘要マスタの作成に失敗しました"))
    return false;
  if (!copy_model(*t2_, "DTK ", DTK::decl("DTK"), undo, "科目別摘要マスタが異常です！", "科目別摘要モデルが異常です！",
                  "科目別摘要マスタの作成に失敗しました"))
    return false;
  if (!copy_model(ktm_, "DKT ", DKT::decl(), undo, "固定資産テーブルが異常です！", "固定資産テーブルモデルが異常です！",
                  "固定資産テーブルの作成に失敗しました"))
    return false;
  close_models();
  if (!create_empty("DKS ", DKS::decl(), undo, "固定資産マスタの作成に失敗しました")) return false;
  if (!create_empty("DMT ", DMT::decl(), undo, "元帳データの作成に失敗しました")) return false;
  if (!create_empty("DFS ", DFS::decl(), undo, "付箋データの作成に失敗しました")) return false;

  // In place, registered and current, the company master last.
  SLS::Rec e = blank_entry(nc.number());
  copy_master_fields(e, jm_);
  e.set(SLS::LS_SAISYUBI, jm_.get(DJM::JM_STDT));
  e.set(SLS::LS_DELKB, 0);
  switch (nc.commit(e, true)) {
    case NewCompany::Result::Ok: return true;
    case NewCompany::Result::DoneRestAtStart:
      // The company is made, listed and current; only its commit's marker is left, which the next
      // start removes.
      message_box(common::rest_at_next_start_text("事業所の作成を完了しました。", common::file_label(nc.path()), nc.path(),
                                                  nc.cause().status));
      return true;
    case NewCompany::Result::ListUnusable:
      return failed_text(not_made("SLS ", nc.path(), nc.cause().status, "登録リストファイルの更新に失敗しました。"), undo), false;
    case NewCompany::Result::InUse:
    case NewCompany::Result::ListInUse: return failed_text(common::in_use_retry_text(common::file_label(nc.path())), undo), false;
    case NewCompany::Result::LockFailed: return failed_text(lock_failed(nc), undo), false;
    case NewCompany::Result::ControlUnusable:
      // Record 1 read, or rewritten, as the commit's step says.
      return failed_text(common::control_record_failure_text(ids_, nc.cause().status, nc.cause().step, {},
                                                             "コントロールファイル(ｸﾗｲｱﾝﾄ)を更新出来ませんでした"),
                         undo),
             false;
    case NewCompany::Result::MoveFailed:
      // A file of the company not put in place is told as its own making, by its name, as the
      // files made before it are; the company master's in the master's words.
      if (const std::string what = common::file_label(nc.path()); what != common::label_of("DJM ") &&
                                             what != std::filesystem::path(nc.path()).filename().string())
        return failed_text(common::file_failure_text(sj(what + "の作成に失敗しました"), what, nc.path(), nc.cause().status), undo),
               false;
      [[fallthrough]];
    default:   // the marker, or the company master not put in place
      return failed_text(not_made("DJM ", nc.path(), nc.cause().status, "事業所マスタを作成出来ませんでした"), undo), false;
  }
}

bool HRB310C::create_account_master(Undo& undo) {
  const std::string path = undo.company->work_path("DKM ");
  files::KeyedFile km(DKM::decl());
  if (const files::FileStatus o = km.open(path, files::OpenMode::Output); !o.ok())
    return failed_text(not_made("DKM ", path, o, "科目マスタの作成に失敗しました", "科目モデルが異常です！"), undo), false;
  SNR::Rec m;
  m.set(SNR::NR_KMCD, 0);
  files::FileStatus st = nr_->start(m, files::Rel::GE);
  // The model's next record into `m`, only from a read that succeeded.
  const auto next = [&] {
    const files::Got<SNR::Rec> got = nr_->next<SNR::Rec>();
    if (got) m = *got;
    return got.status();
  };
  if (st == files::status::kOk) st = next();
  while (st == files::status::kOk && records::model_heading(m)) st = next();
  const std::string model = ids_.fget_prc(nr_id_);
  if (st != files::status::kOk) {
    files::ignore(km.close(), "the failure is already reported");
    return failed_text(not_read(model, st, "科目モデルが異常です！"), undo), false;
  }
  const bool departments = int_value(field("BUMONKBN")) == 2;
  const int houjin = jm_.get_int(DJM::JM_HOUJINKBN);
  const form::CellBinding& mark = kMarkCells[0];
  form::Control& g = grid(mark.grid);
  while (st == files::status::kOk) {
    DKM::Rec k = records::account_from_model(m, houjin);
    const int main = m.get_int(SNR::NR_KMCD1);
    const bool plain_main = m.get(SNR::NR_KMSW) == 0;
    if (departments && main > 500 && plain_main) {
      for (int r = 1; r <= listed_; ++r) {
        if (g.cell_value(r, 1) != main) continue;
        if (g.cell_value(r, mark.col) == 1) {
          k.set(DKM::KM_HJKB, 1);
          files::set_number(k.data(), mark.field, Decimal(1));
        }
        break;
      }
    }
    if (const files::FileStatus w = km.write(k); !w.ok()) {
      files::ignore(km.close(), "the failure is already reported");
      return failed_text(not_made("DKM ", path, w, "科目マスタの作成に失敗しました"), undo), false;
    }
    if (departments && main > 500 && k.get(DKM::KM_BUSW) == 1 && plain_main && m.get(SNR::NR_KMCD2) == 0) {
      for (int n = 1; n <= 9; ++n) {
        const std::int64_t code = jm_.get_int(DJM::JM_BUMONCD.at(n));
        if (code <= 0) continue;
        DKM::Rec sub = k;
        sub.set(DKM::KM_HJCD, code);
        sub.set(DKM::KM_HJKB, 2);
        sub.set(DKM::KM_BUSW, 1);
        if (const files::FileStatus w = km.write(sub); !w.ok()) {
          files::ignore(km.close(), "the failure is already reported");
          return failed_text(not_made("DKM ", path, w, "科目マスタの作成に失敗しました"), undo), false;
        }
      }
    }
    st = next();
  }
  // The end of the model ends the account master; any other failure of a read would leave it
  // short, so it stops the creation.
  if (st != files::status::kAtEnd) {
    files::ignore(km.close(), "the failure is already reported");
    return failed_text(not_read(model, st, "科目モデルが異常です！"), undo), false;
  }
  if (const files::FileStatus c = km.close(); !c.ok()) return failed_text(not_made("DKM ", path, c, "科目マスタの作成に失敗しました"), undo), false;
  return true;
}

bool HRB310C::copy_model(files::KeyedFile& model, std::string_view id, const files::FileDecl& decl, Undo& undo,
                         const char* cannot_create, const char* model_bad, const char* write_failed) {
  const std::string path = undo.company->work_path(id);
  files::KeyedFile out(decl);
  if (const files::FileStatus o = out.open(path, files::OpenMode::Output); !o.ok()) {
    files::ignore(model.close(), "the failure is already reported");
    return failed_text(not_made(id, path, o, write_failed, cannot_create), undo), false;
  }
  const files::FileStatus at_start = rewind(model);
  for (;;) {
    const files::Got<std::string> got =
        files::unusable(at_start) ? files::Got<std::string>(at_start, {}) : model.next<std::string>();
    const files::FileStatus st = got.status();
    if (st == files::status::kAtEnd) break;
    if (st != files::status::kOk) {
      const std::string name = model.host_path().string();
      files::ignore(out.close(), "the failure is already reported");
      files::ignore(model.close(), "the failure is already reported");
      return failed_text(not_read(name, st, model_bad), undo), false;
    }
    if (const files::FileStatus w = out.write(got->data()); !w.ok()) {
      files::ignore(out.close(), "the failure is already reported");
      files::ignore(model.close(), "the failure is already reported");
      return failed_text(not_made(id, path, w, write_failed), undo), false;
    }
  }
  if (const files::FileStatus c = out.close(); !c.ok()) return failed_text(not_made(id, path, c, write_failed), undo), false;
  return true;
}

bool HRB310C::create_empty(std::string_view id, const files::FileDecl& decl, Undo& undo, const char* text) {
  const std::string path = undo.company->work_path(id);
  files::KeyedFile f(decl);
  files::FileStatus st = f.open(path, files::OpenMode::Output);
  if (st.ok()) st = f.close();
  if (!st.ok()) return failed_text(not_made(id, path, st, text), undo), false;
  return true;
}

void HRB310C::take_back(Undo& undo) {
  if (undo.company) undo.company->take_back();
  if (undo.cms_changed) {
    files::KeyedFile cms(SCMS::decl());
    if (cms.open(ids_.fget_prc("SCMS"), files::OpenMode::IO) == files::status::kOk) {
      files::ignore(cms.rewrite(undo.old_cms), "taking back is best effort after a reported failure");
      files::ignore(cms.close(), "taking back is best effort after a reported failure");
    }
  }
  undo = Undo();
}

}  // namespace hrb::company
