// The depreciation-rate tables as the engine reads them: the old-rate table (one row per useful
// life, for assets acquired before April 2007) and the sets of the new-rate table (one set per
// application year-month, one row per life).  Rates are whole thousandths (250 = 0.250), the
// guarantee rate whole hundred-thousandths (6249 = 0.06249), exactly as the files hold them.
//
//   files::KeyedFile kr(SKR::decl()), krs(SKRS::decl());   // both open for input
//   assets::FileRateTables tables(kr, krs);
//   auto set = tables.newest_set(200910);                   // 200704: the set in force then
//   if (set) auto row = tables.new_rate(*set, 10);          // else none() or failed()
//
// Every lookup is one or two keyed reads, and gives what it found, that there is none, or that
// the file could not answer (files::Got): a read that failed is never a row missing.  Tests feed
// the engine from MemoryRateTables.
#pragma once

#include <map>
#include <utility>

#include "runtime/files/got.h"
#include "runtime/files/keyed_file.h"

namespace hrb::assets {

struct OldRate {
  int life = 0;
  int straight = 0;   // 旧定額法, thousandths
  int declining = 0;  // 旧定率法, thousandths
};

struct NewRate {
  int set_ym = 0;     // the year-month from which the set applies
  int life = 0;
  int straight = 0;   // 定額法, thousandths
  int declining = 0;  // 定率法, thousandths
  int revised = 0;    // 改定償却率, thousandths
  int guarantee = 0;  // 保証率, hundred-thousandths
};

class RateTables {
 public:
  virtual ~RateTables() = default;
  virtual files::Got<OldRate> old_rate(int life) const = 0;
  // The application year-month of the newest set that applies in `ym` (the greatest one not
  // after it); none when every set applies from a later month.
  virtual files::Got<int> newest_set(int ym) const = 0;
  virtual files::Got<NewRate> new_rate(int set_ym, int life) const = 0;
};

// Over the two rate files, opened for input by the caller and left open.  A read that fails
// for another reason than a missing record is failed() with its status.
class FileRateTables : public RateTables {
 public:
  FileRateTables(files::KeyedFile& old_rates, files::KeyedFile& new_rates) : kr_(old_rates), krs_(new_rates) {}
  files::Got<OldRate> old_rate(int life) const override;
  files::Got<int> newest_set(int ym) const override;
  files::Got<NewRate> new_rate(int set_ym, int life) const override;

 private:
  files::KeyedFile& kr_;
  files::KeyedFile& krs_;
};

// Rows held in memory (tests, the benchmark's generator).
class MemoryRateTables : public RateTables {
 public:
  void add(const OldRate& r) { old_[r.life] = r; }
  void add(const NewRate& r) { new_[{r.set_ym, r.life}] = r; }
  files::Got<OldRate> old_rate(int life) const override;
  files::Got<int> newest_set(int ym) const override;
  files::Got<NewRate> new_rate(int set_ym, int life) const override;

 private:
  std::map<int, OldRate> old_;
  std::map<std::pair<int, int>, NewRate> new_;
};

}  // namespace hrb::assets
