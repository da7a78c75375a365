#include "assets/cattle/cattle_print.h"

namespace hrb::assets {

std::int64_t value_of(const form::Program& p, const char* name, std::int64_t modulo) {
  return p.field(name).value().to_int() % modulo;
}

CattleRange range_of(const form::Program& p, std::function<bool(const DGKS::Rec&)> wanted) {
  return CattleRange{value_of(p, "GI-EDBCD", 10000), value_of(p, "GI-EDBCDH", 100), value_of(p, "GI-STACD", 10000),
                     value_of(p, "GI-EDACD", 10000), std::move(wanted)};
}

bool run_cattle_print(form::Program& p, files::KeyedFile& gks, CattleRange range, const CattlePrint& how) {
  // The job opens before the animals are looked for (a run that finds none closes it empty).
  common::ReportJob job;
  job.open();
  DGKS::Rec k = DGKS::new_animal();
  const std::int64_t bcd = value_of(p, "GI-STBCD", 10000), bcdh = value_of(p, "GI-STBCDH", 100);
  k.set(DGKS::GKS_BCD, bcd);
  k.set(DGKS::GKS_BCDH, bcd == 0 && bcdh == 0 ? 1 : bcdh);
  CattleReader reader(gks, std::move(range));
  const DGKS::Rec* first = nullptr;
  if (!gks.is_open() || !gks.start(k, files::Rel::GE).ok())
    p.message_box(sj("印刷データが有りません"));
  else if (!(first = reader.next()))
    p.message_box(sj("印刷データが有りません1"));
  if (!first) {
    job.close();
    p.field("GI-STBCD").set_focus();
    return false;
  }
  if (common::ask_paper(p, common::Paper::A4PlainFormal, how.title)) {
    p.label("PRMSG").set_visible(true);
    std::string page(how.page_size, ' ');
    bool taken = false;
    fill_pages_of<DGKS::Rec>(
        page, how.lines, [&]() -> const DGKS::Rec* { return std::exchange(taken, true) ? reader.next() : first; },
        how.line, how.total, [&](std::string& pg, int no) {
          how.head(pg, no);
          job.write(how.form, "ALLF", pg);
        });
    p.label("PRMSG").set_visible(false);
  }
  job.close();
  return true;
}

}  // namespace hrb::assets
