#include "assets/HRB440/pages.h"

#include "assets/common/masters.h"
#include "common/era.h"
#include "common/opening.h"
#include "common/failure_text.h"
#include "common/records/scms.h"
#include "common/records/djm.h"
#include "common/records/hrb440_common_area.h"
#include "runtime/decimal/day.h"
#include "runtime/decimal/decimal.h"
#include "runtime/files/keyed_file.h"
#include "runtime/shared/shared.h"
#include "runtime/text/text.h"

namespace hrb::assets::cattle {

using A = HRB440_COMMON_AREA;

form::FormDef page_form(std::span<const form::Row> rows, std::span<const std::string_view, 12> keys, int left,
                        std::string_view pf11) {
  using namespace form;
  static constexpr std::string_view kNames[] = {"PF1", "PF2", "PF3", "PF4", "PF5", "PF6",
                                                "PF7", "PF8", "PF9", "PF10", "", "PF12"};
  static constexpr Row kHead[] = {
      field("GJCD", {10, 0, 55, 20}, "9(6)").display_only(),
      label("GJNM", {65, 0, 215, 20}),
      label("LABEL42", {318, 0, 62, 20}, "会計期間"),
      field("GSYMD", {382, 0, 112, 20}, "X(16)").display_only(),
      label("LABEL41", {496, 5, 16, 15}, "～"),
      field("GEYMD", {512, 0, 112, 20}, "X(16)").display_only(),
  };
  FormDef f(rows);
  f.add(kHead);
  for (int k = 0; k < 12; ++k) {
    const RowBuilder b = fkey(k == 10 ? pf11 : kNames[k], static_cast<Key>(static_cast<int>(Key::F1) + k),
                              {left + 50 * k, 402, 50, 23}, keys[k]);
    f.add(keys[k].starts_with("PF") ? b.disabled() : b);
  }
  return f;
}

void refuse_without_master(form::Program& p) {
  p.message_box(sj("乳用牛基本設定がされていません！"));
  p.timer("TIMER1").set_active(true);
}

void bind_timer_close(form::Program& p) {
  p.on("TIMER1-TIMER", std::function<void()>([&p] {
         p.timer("TIMER1").set_active(false);
         p.close_myself();
       }));
}

bool open_page_files(form::Program& p, std::span<const common::NamedOpen> files, const std::function<void()>& close_all) {
  const common::OpenBoxes boxes = common::open_boxes(p);
  if (common::open_in_order(files, close_all, boxes.retry, boxes.tell)) return true;
  p.close_myself();
  return false;
}

common::NamedOpen input_or_missing(files::KeyedFile& f, common::FileIds& ids, const char* fid) {
  return common::named_open(ids, fid, [&f](const std::string& path) {
    const files::FileStatus st = f.open(path, files::OpenMode::Input);
    return st == files::status::kMissing ? files::FileStatus(files::status::kOk) : st;
  });
}

bool open_cattle_master(form::Program& p, files::KeyedFile& gks, common::FileIds& ids) {
  bool missing = false;
  const common::NamedOpen master[] = {common::named_open(ids, "DGKS", [&gks, &missing](const std::string& path) {
    const files::FileStatus st = gks.open(path, files::OpenMode::IO);
    missing = st == files::status::kMissing;
    return missing ? files::FileStatus(files::status::kOk) : st;
  })};
  if (!open_page_files(p, master, [&gks] {
        if (gks.is_open()) files::ignore(gks.close(), "the page is closing");
      }))
    return false;
  if (!missing) return true;
  refuse_without_master(p);
  return false;
}

void show_head(form::Program& p) {
  const A::Rec& a = shared::record<A>();
  p.field("GJCD").set_value(a.get(A::CA_JCD));
  p.label("GJNM").set_caption(a.get(A::CA_JNM));
  p.field("GSYMD").set_text(a.get(A::CA_SYMD_DSP));
  p.field("GEYMD").set_text(a.get(A::CA_EYMD_DSP));
}

std::vector<std::string> offered_eras(const common::EraTable& t) {
  std::vector<std::string> out;
  for (int i = 1; i <= 5; ++i)
    if (!t.entry(i).empty()) out.push_back(t.entry(i).name);
  out.push_back(sj("西暦"));
  return out;
}

namespace {
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}
}  // namespace

bool is_offered(const std::vector<std::string>& offered, std::string_view name) {
  const std::string_view n = trimmed(name);
  if (n.empty()) return false;
  for (const std::string& o : offered)
    if (trimmed(o) == n) return true;
  return false;
}

bool valid_date(std::int64_t date8, char letter) {
  return days::names_a_day(date8, days::Names::YearMonthDay, common::date_years(letter));
}

std::string default_era_name() {
  const A::Rec& a = shared::record<A>();
  if (a.get_int(A::CA_REKIKBN) != 1) return sj("西暦");
  const std::string name(a.get(A::CA_NENGOUNM));
  return common::era_letter(name) == common::kWesternLetter ? std::string{} : name;
}

bool company_year(form::Program& p, common::FileIds& ids, std::optional<FiscalYear>& fy) {
  fy.reset();
  files::KeyedFile jm_file(DJM::decl());
  DJM::Rec jm;
  const common::MasterOpening got = common::open_company_master(p, jm_file, ids, files::OpenMode::Input, jm);
  if (jm_file.is_open()) files::ignore(jm_file.close(), "read only");
  if (got == common::MasterOpening::Failed) {
    p.close_myself();
    return false;
  }
  if (got == common::MasterOpening::Read) fy = fiscal_year(jm);
  return true;
}

std::optional<std::vector<std::string>> offered_eras_at_opening(form::Program& p, files::KeyedFile& cms) {
  SCMS::Rec key;
  key.set(SCMS::CMS_KEY, 1);
  const files::Got<SCMS::Rec> got = cms.is_open() ? cms.get(key) : files::Got<SCMS::Rec>(files::status::kNotFound, key);
  if (!got) {
    static constexpr const char* kOwn = "管理ファイル（ＣＭＳ）読込エラー！";
    p.message_box(got.failed() ? common::own_failure_text(kOwn, "SCMS", got.status(), files::FailedCall::Kind::Read) : sj(kOwn));
    p.close_myself();
    return std::nullopt;
  }
  return offered_eras(common::EraTable(*got));
}

std::optional<DGKS::Rec> stepped_animal(form::Program& p, files::KeyedFile& gks, common::FileIds& ids, const DGKS::Rec& key,
                                        bool next) {
  const files::FileStatus st = gks.start(key, next ? files::Rel::GT : files::Rel::LT, 0, !next);
  const files::Got<DGKS::Rec> r = st.ok() ? gks.next<DGKS::Rec>() : files::Got<DGKS::Rec>(st, key);
  if (told_failed(p, r, "DGKS", ids)) return std::nullopt;
  if (r && r->get(DGKS::GKS_KEY) != DGKS::kSettingsKey) return *r;
  p.message_box(sj(next ? "最後のデータです！" : "最初のデータです！"));
  return std::nullopt;
}

bool told_failed(form::Program& p, const files::Outcome& read, const char* fid, common::FileIds& ids) {
  if (!read.failed()) return false;
  p.message_box(read_failure_text(fid, read.status(), ids.fget_prc(fid)));
  return true;
}

std::int64_t digits(const form::Control& c, int n) { return low_digits(c.value(), n); }

void fill_eras(form::Program& p, const EraPicker& e, const std::vector<std::string>& offered) {
  for (const std::string& n : offered) p.list(e.list).add_item(n);
}

void open_eras(form::Program& p, const EraPicker& e) {
  p.field(e.name).set_visible(false);
  p.button(e.button).set_visible(false);
  p.list(e.list).set_visible(true);
  for (const char* n : e.locked)
    if (n) p.field(n).set_enabled(false);
}

void take_era(form::Program& p, const EraPicker& e, const std::vector<std::string>& offered) {
  const int n = p.list(e.list).selected();
  if (n >= 1) {
    const std::string chosen = p.list(e.list).item(n, 4);
    for (const std::string& o : offered)
      if (o.substr(0, 4) == chosen) p.field(e.name).set_text(o);
  }
  p.list(e.list).set_visible(false);
  p.field(e.name).set_visible(true);
  p.button(e.button).set_visible(true);
  for (const char* c : e.locked)
    if (c) p.field(c).set_enabled(true);
  p.field(e.date).set_focus();
}

bool era_ok(form::Program& p, const EraPicker& e, const std::vector<std::string>& offered) {
  if (is_offered(offered, p.field(e.name).text(4))) return true;
  p.message_box(sj("年号の入力に誤りがあります！"));
  p.field(e.name).set_focus();
  return false;
}

char letter_of(const form::Program& p, const EraPicker& e) { return common::era_letter(p.field(e.name).text(4)); }

bool date_checked(form::Program& p, const EraPicker& e, const std::vector<std::string>& offered) {
  const std::int64_t date = digits(p.field(e.date), 8);
  if (date == 0) return true;
  if (!era_ok(p, e, offered)) return false;
  if (valid_date(date, letter_of(p, e))) return true;
  p.message_box(sj("日付が正しくありません。"));
  p.field(e.date).set_focus();
  return false;
}

}  // namespace hrb::assets::cattle
