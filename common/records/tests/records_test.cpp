// Checks of the record layouts: every registered layout is sound (fields and keys inside the
// record, no overlapping fields), every layout's fields and reserved areas tile its record, and
// the byte images of the fields that matter most come out as the files and the other programs
// expect them.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "common/records/cmk.h"
#include "common/records/djm.h"
#include "common/records/dka.h"
#include "common/records/dka160.h"
#include "common/records/dka170.h"
#include "common/records/dfs.h"
#include "common/records/dgks.h"
#include "common/records/dkm.h"
#include "common/records/dks.h"
#include "common/records/dks170.h"
#include "common/records/dkt.h"
#include "common/records/dmt.h"
#include "common/records/dpa.h"
#include "common/records/dpb.h"
#include "common/records/dpb163.h"
#include "common/records/dtk.h"
#include "common/records/dtx.h"
#include "common/records/dtx2.h"
#include "common/records/dtx3.h"
#include "common/records/dtm.h"
#include "common/records/scms.h"
#include "common/records/hrb580_work_common_area.h"
#include "common/records/hrb590_work_common_area.h"
#include "common/records/shared_records.h"
#include "common/records/skr.h"
#include "common/records/skrs.h"
#include "common/records/sktm.h"
#include "common/records/skp.h"
#include "common/records/sls.h"
#include "common/records/snr.h"
#include "common/records/ssj.h"
#include "common/records/szr.h"

namespace hrb {
namespace {

using DataFiles = std::tuple<CMK, DJM, DKM, SCMS, SLS, DMT, SZR, DTM, DTK, DKT, SKTM, DKS, DKS170, SNR, SKR,
                             SKRS, DFS, SSJ, DGKS, DKA, DKA170, DKA160, SKP, DTX, DTX2, DTX3, DPB, DPB163>;
using SharedRecords =
    std::tuple<SYSTEM_WORK_COMMON_EXT_AREA, SYSTEM_WORK_COMMON_EXT2_AREA, WINNR_COMMON_EXTERNAL_WORK,
               ENTRYWORK_COMMON_AREA, HRB290_COMMON_EXTERNAL_WORK, KAMOKUHYOUJI_COMMON_AREA,
               TEKIYOUHYOUJI_COMMON_AREA, JRFIND_COMMON_AREA, JRDICT_COMMON_AREA, ZEIKBN_COMMON_AREA,
               PINNOTE_INTERFACE, HRB010_COMMON_EXTERNAL_WORK, HRB020_COMMON_EXTERNAL_WORK, RB070_INTERFACE,
               HRB010_DTHANI_EXTERNAL_WORK, RB961_410_INTERFACE, HRB150_COMMON_AREA, HRB170_COMMON_AREA,
               HRB160_COMMON_AREA, HRB410_WORK_COMMON_AREA,
               HRB580_WORK_COMMON_AREA, HRB590_WORK_COMMON_AREA, DPA>;

template <class Tuple, class F>
void for_each_layout(F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (f(static_cast<std::tuple_element_t<I, Tuple>*>(nullptr)), ...);
  }(std::make_index_sequence<std::tuple_size_v<Tuple>>{});
}

// How many of the given fields' elements cover each byte of a record of `size` bytes.
std::vector<int> coverage(std::size_t size, std::span<const files::FieldInfo> fields) {
  std::vector<int> count(size, 0);
  for (const files::FieldInfo& f : fields)
    for (std::uint32_t e = 0; e < f.occurs; ++e)
      for (std::uint32_t b = 0; b < f.len; ++b) {
        const std::size_t at = f.off + e * f.stride + b;
        if (at < size) ++count[at];
      }
  return count;
}

std::string hex(std::string_view bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : bytes) {
    if (!out.empty()) out += ' ';
    out += digits[c >> 4];
    out += digits[c & 0x0F];
  }
  return out;
}

// The bytes of a record that a key's segments pick, joined.
std::string key_bytes(std::string_view rec, const files::KeyDecl& key) {
  std::string out;
  for (const files::Segment& s : key.segments) out += rec.substr(s.off, s.len);
  return out;
}

// --- Every registered layout -------------------------------------------------------------

TEST(LayoutRegistry, EveryLayoutIsSound) {
  const auto layouts = files::all_layouts();
  ASSERT_FALSE(layouts.empty());
  for (const files::LayoutInfo* info : layouts) {
    SCOPED_TRACE(std::string(info->id));
    ASSERT_GT(info->size, 0u);
    std::map<std::string_view, const files::FieldInfo*> first_by_name;
    for (const files::FieldInfo& f : info->fields) {
      SCOPED_TRACE(std::string(f.name));
      EXPECT_FALSE(f.name.empty());
      // A name appears once, or as the parts of one table split in two (the previous years'
      // period totals), each part of the same shape.
      auto [it, first] = first_by_name.emplace(f.name, &f);
      if (!first) {
        EXPECT_TRUE(it->second->kind == f.kind && it->second->len == f.len && it->second->occurs == f.occurs)
            << "field declared twice";
      }
      EXPECT_GT(f.len, 0u);
      EXPECT_GE(f.occurs, 1u);
      if (f.occurs > 1) {
        EXPECT_GE(f.stride, f.len) << "elements of a repeated field overlap";
      }
      EXPECT_LE(f.off + f.span_bytes(), info->size) << "field runs past the record";
      if (f.kind == files::Kind::Zoned) {
        EXPECT_EQ(f.len, f.digits);
      }
      if (f.kind == files::Kind::Packed) {
        EXPECT_EQ(f.len, static_cast<std::uint32_t>(f.digits / 2 + 1));
      }
    }
    const std::vector<int> count = coverage(info->size, info->fields);
    for (std::size_t b = 0; b < count.size(); ++b) EXPECT_LE(count[b], 1) << "fields overlap at byte " << b;

    const files::FileDecl* d = info->decl ? info->decl() : nullptr;
    if (d == nullptr) continue;   // a shared record, or the layout of several files
    EXPECT_EQ(d->id, info->id);
    EXPECT_EQ(d->record_len, info->size);
    EXPECT_LE(d->keys.size(), 8u);
    for (std::size_t k = 0; k < d->keys.size(); ++k) {
      SCOPED_TRACE("key " + std::to_string(k));
      const files::KeyDecl& key = d->keys[k];
      EXPECT_GE(key.segments.size(), 1u);
      EXPECT_LE(key.segments.size(), 7u);
      if (k == 0) {
        EXPECT_FALSE(key.duplicates) << "the prime key never admits duplicates";
      }
      for (const files::Segment& s : key.segments) {
        EXPECT_GT(s.len, 0u);
        EXPECT_LE(s.off + s.len, d->record_len) << "key segment runs past the record";
      }
    }
  }
}

TEST(LayoutRegistry, EveryLayoutAndEveryFileIsRegistered) {
  auto check = [](auto* tag) {
    using L = std::remove_pointer_t<decltype(tag)>;
    SCOPED_TRACE(std::string(L::kId));
    const files::LayoutInfo* info = files::find_layout(L::kId);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->size, L::kSize);
    EXPECT_EQ(info->fields.size(), std::size(L::kFields));
    if constexpr (requires { L::kFileIds; }) {
      for (std::string_view id : L::kFileIds) {
        const files::LayoutInfo* file = files::find_layout(id);
        ASSERT_NE(file, nullptr) << id;
        ASSERT_TRUE(file->decl && file->decl()) << id;
        EXPECT_EQ(file->decl()->id, id);
        EXPECT_EQ(&L::decl(id), file->decl());
      }
    } else if constexpr (requires { L::decl(); }) {
      ASSERT_TRUE(info->decl != nullptr);
      EXPECT_EQ(info->decl(), &L::decl());
    } else {
      EXPECT_TRUE(info->decl == nullptr || info->decl() == nullptr) << "a shared record is no file";
    }
  };
  for_each_layout<DataFiles>(check);
  for_each_layout<SharedRecords>(check);
}

// --- Every layout, by its type -----------------------------------------------------------

// The fields and the reserved areas of each data-file record cover every byte exactly once, so
// a mistyped offset or length shows up as a gap or an overlap.
TEST(LayoutTiling, FieldsAndReservedAreasCoverEveryDataRecordExactly) {
  for_each_layout<DataFiles>([](auto* tag) {
    using L = std::remove_pointer_t<decltype(tag)>;
    SCOPED_TRACE(std::string(L::kId));
    std::vector<files::FieldInfo> all(std::begin(L::kFields), std::end(L::kFields));
    if constexpr (requires { L::kFiller; }) all.insert(all.end(), std::begin(L::kFiller), std::end(L::kFiller));
    const std::vector<int> count = coverage(L::kSize, all);
    for (std::size_t b = 0; b < count.size(); ++b) EXPECT_EQ(count[b], 1) << "byte " << b;
  });
}

// A shared record starts as INITIALIZE leaves it (digits "0", texts blank, binaries 0), so every
// one of its bytes must belong to a field.
TEST(LayoutTiling, InitializeSetsEveryByteOfASharedRecord) {
  for_each_layout<SharedRecords>([](auto* tag) {
    using L = std::remove_pointer_t<decltype(tag)>;
    SCOPED_TRACE(std::string(L::kId));
    typename L::Rec r;
    std::fill(r.bytes().begin(), r.bytes().end(), '\xFF');
    r.initialize();
    EXPECT_EQ(r.view().find('\xFF'), std::string_view::npos) << hex(r.view());
  });
}

TEST(SharedRecords, StartAsZeroDigitsBlankTextsAndZeroBinaries) {
  PINNOTE_INTERFACE::Rec pin;
  pin.initialize();
  EXPECT_EQ(pin.str(), std::string("\0\0", 2) + "0" + std::string(40, ' '));

  JRDICT_COMMON_AREA::Rec dict;
  dict.initialize();
  EXPECT_EQ(dict.view().substr(0, 1), "0");
  EXPECT_EQ(hex(dict.view().substr(1, 9)), "30 30 30 00 00 00 00 00 0C");   // line 1: code 000, amount 0
  EXPECT_EQ(dict.get(JRDICT_COMMON_AREA::SWJ_KINGKS.at(7)), Decimal(0));
  EXPECT_EQ(dict.get(JRDICT_COMMON_AREA::SWJ_TEKI1.at(7)), std::string(20, ' '));

  WINNR_COMMON_EXTERNAL_WORK::Rec menu;
  menu.initialize();
  menu.set(WINNR_COMMON_EXTERNAL_WORK::MENU_REQUEST_NO, 2);
  EXPECT_EQ(menu.get(WINNR_COMMON_EXTERNAL_WORK::MENU_REQUEST_NO), 2);
  EXPECT_EQ(menu.get(WINNR_COMMON_EXTERNAL_WORK::MENU_LAST_NO), 0);
}

// --- Keys --------------------------------------------------------------------------------

// A key is the named fields in their order: filled with distinct values, the bytes the key's
// segments pick are those fields' bytes joined.
TEST(Keys, AreTheNamedFieldsInTheirOrder) {
  DMT::Rec mt;
  mt.initialize();
  mt.set(DMT::MT_KMCD, 601005);
  mt.set(DMT::MT_SWDT, 20240331);
  mt.set(DMT::MT_KIND, 1);
  mt.set(DMT::MT_SWNO, 12345);
  mt.set(DMT::MT_LNNO, 7);
  mt.set(DMT::MT_LNSUB, 2);
  mt.set(DMT::MT_SEQN, 42);
  mt.set(DMT::MT_YKFLG, 1);
  const std::string k = "112345072";   // MT-KEY: side, slip, line, posting of the line
  EXPECT_EQ(mt.get(DMT::MT_KEY), k);
  const auto& mk = DMT::decl().keys;
  ASSERT_EQ(mk.size(), 6u);
  EXPECT_EQ(key_bytes(mt.view(), mk[0]), k);
  EXPECT_EQ(key_bytes(mt.view(), mk[1]), "601005" "1" "20240331" + k);
  EXPECT_EQ(key_bytes(mt.view(), mk[2]), "601005" "1" "20240331" "042" "12345" "072" "1");
  EXPECT_EQ(key_bytes(mt.view(), mk[3]), "601" "1" "20240331" + k);
  EXPECT_EQ(key_bytes(mt.view(), mk[4]), "601" "1" "20240331" "042" "12345" "072" "1");
  EXPECT_EQ(key_bytes(mt.view(), mk[5]), "20240331" + k);

  DKM::Rec km;
  km.initialize();
  km.set(DKM::KM_KMCD, 601005);
  km.set(DKM::KM_GBCD, 612);
  EXPECT_EQ(km.get(DKM::KM_SYCD), Decimal(601));
  EXPECT_EQ(km.get(DKM::KM_HJCD), Decimal(5));
  EXPECT_EQ(key_bytes(km.view(), DKM::decl().keys[0]), "601005");
  EXPECT_EQ(key_bytes(km.view(), DKM::decl().keys[1]), "612005");

  SLS::Rec ls;
  ls.initialize();
  ls.set(SLS::LS_FLNO, 12);
  ls.set(SLS::LS_JCOD, 100200);
  ls.set(SLS::LS_KNAM, "ABC");
  ls.set(SLS::LS_KSYMD, 20240101);
  ls.set(SLS::LS_SAISYUBI, 20240601);
  ls.set(SLS::LS_SWNO, 345);
  ls.set(SLS::LS_HZKB, 1);
  ls.set(SLS::LS_HZDT, 20240501);
  ls.set(SLS::LS_DELKB, 1);
  const auto& lk = SLS::decl().keys;
  ASSERT_EQ(lk.size(), 8u);
  const std::vector<std::string> expected = {
      "0012", "100200" "0012", "ABC" + std::string(17, ' ') + "0012", "20240101" "0012",
      "20240601" "0012", "00345" "0012", "1" "20240501" "0012", "1" "0012"};
  for (std::size_t i = 0; i < lk.size(); ++i) EXPECT_EQ(key_bytes(ls.view(), lk[i]), expected[i]) << "key " << i;

  SSJ::Rec sj;
  sj.initialize();
  sj.set(SSJ::SJ_BUN1, "MAJOR");
  sj.set(SSJ::SJ_BUN2, "MINOR");
  const auto& sk = SSJ::decl("SSJ1").keys;
  EXPECT_EQ(key_bytes(sj.view(), sk[0]), std::string(sj.get(SSJ::SJ_BUN1)) + std::string(sj.get(SSJ::SJ_BUN2)));
  EXPECT_EQ(key_bytes(sj.view(), sk[1]), std::string(sj.get(SSJ::SJ_BUN2)) + std::string(sj.get(SSJ::SJ_BUN1)));

  DKS::Rec ks;
  ks.initialize();
  ks.set(DKS::KS_CODE, 101);
  ks.set(DKS::KS_CODENO, 9999);
  EXPECT_EQ(ks.get(DKS::KS_KEY), "1019999");
  EXPECT_EQ(key_bytes(ks.view(), DKS::decl().keys[0]), "1019999");
}

TEST(Keys, FilesOfOneLayoutKeepTheirOwnIds) {
  EXPECT_EQ(SNR::decl("SNR3").id, "SNR3");
  EXPECT_EQ(&SNR::decl("SNR3 "), &SNR::decl("SNR3"));   // a file id as screens hold it
  EXPECT_EQ(DTM::decl("ST1 ").id, "ST1");
  EXPECT_EQ(DTK::decl("ST24").record_len, 806u);
  EXPECT_EQ(SZR::decl("SWZ").keys.size(), 1u);
  EXPECT_THROW(SNR::decl("SNR5"), std::invalid_argument);
  EXPECT_THROW(DTM::decl("DTK"), std::invalid_argument);

  // The model table and the old fixed-asset layout have the keys of the files they stand for;
  // the old layout differs by its length, which is what makes opening an old file "39".
  EXPECT_EQ(SKTM::decl().keys.front().segments.size(), 1u);
  EXPECT_EQ(SKTM::decl().keys.front().length(), DKT::decl().keys.front().length());
  EXPECT_EQ(DKS170::decl().keys.front().length(), 7u);
  EXPECT_NE(DKS170::decl().record_len, DKS::decl().record_len);
}

// Company creation copies bytes 0-76 of a model record to the same bytes of the account master
// and model bytes 78-93 to master bytes 691-706: the two layouts must agree field for field there.
TEST(Correspondence, AccountModelMatchesTheAccountMaster) {
  const files::FieldInfo model[] = {SNR::NR_KMCD, SNR::NR_GBCD, SNR::NR_KMSW, SNR::NR_TSSW, SNR::NR_BUSW,
                                    SNR::NR_NJKB, SNR::NR_YMD1, SNR::NR_RZK1, SNR::NR_SZK1, SNR::NR_YMD2,
                                    SNR::NR_RZK2, SNR::NR_SZK2, SNR::NR_NAM,  SNR::NR_RNAM, SNR::NR_YMD3,
                                    SNR::NR_RZK3, SNR::NR_SZK3};
  const files::FieldInfo master[] = {DKM::KM_KMCD, DKM::KM_GBCD, DKM::KM_HJKB, DKM::KM_TSSW, DKM::KM_BUSW,
                                     DKM::KM_NJKB, DKM::KM_YMD1, DKM::KM_RZK1, DKM::KM_SZK1, DKM::KM_YMD2,
                                     DKM::KM_RZK2, DKM::KM_SZK2, DKM::KM_NAM,  DKM::KM_RNAM, DKM::KM_YMD3,
                                     DKM::KM_RZK3, DKM::KM_SZK3};
  for (std::size_t i = 0; i < std::size(model); ++i) {
    SCOPED_TRACE(std::string(model[i].name));
    const std::uint32_t shift = model[i].off >= 78 ? 691 - 78 : 0;
    EXPECT_EQ(model[i].off + shift, master[i].off);
    EXPECT_EQ(model[i].len, master[i].len);
    EXPECT_EQ(model[i].kind, master[i].kind);
  }
}

// --- Byte images -------------------------------------------------------------------------

TEST(ByteImages, PackedAmountsOfAPosting) {
  DMT::Rec r;
  r.initialize();
  r.set(DMT::MT_TKMC, 311000);
  r.set(DMT::MT_SNKB, 2);
  r.set(DMT::MT_AMOUNT, -1);
  r.set(DMT::MT_TAX_AMOUNT, 12345678901LL);
  EXPECT_EQ(hex(r.view().substr(32, 6)), "00 00 00 00 00 1D");
  EXPECT_EQ(hex(r.view().substr(38, 6)), "12 34 56 78 90 1C");
  EXPECT_EQ(r.get(DMT::MT_AMOUNT), Decimal(-1));
  EXPECT_EQ(r.get(DMT::MT_TAX_AMOUNT), Decimal(12345678901LL));
  // The neighbours are untouched.
  EXPECT_EQ(r.view().substr(26, 6), "311000");
  EXPECT_EQ(r.view().substr(44, 1), "2");
  EXPECT_EQ(r.view().substr(96, 4), "    ");

  r.set(DMT::MT_AMOUNT, 0);
  EXPECT_EQ(hex(r.view().substr(32, 6)), "00 00 00 00 00 0C");
}

TEST(ByteImages, PeriodTotalsOfAnAccount) {
  DKM::Rec r;
  r.initialize();
  // Every amount starts as packed zero; the reserved end stays blank.
  EXPECT_EQ(hex(r.view().substr(77, 6)), "00 00 00 00 00 0C");
  EXPECT_EQ(hex(r.view().substr(683, 6)), "00 00 00 00 00 0C");
  EXPECT_EQ(r.view().substr(707, 9), std::string(9, ' '));

  r.set(DKM::KM_TTKR.at(1), 300);
  r.set(DKM::KM_TTKS.at(20), -1);
  r.set(DKM::KM_ZSKS.at(2), 1000);
  r.set(DKM::KM_ZZKR(1, 1), 12);
  r.set(DKM::KM_ZZKS(2, 14), -98765432109LL);
  r.set(DKM::KM_YOKINKB, 1);
  EXPECT_EQ(hex(r.view().substr(89, 6)), "00 00 00 00 30 0C");
  EXPECT_EQ(hex(r.view().substr(323, 6)), "00 00 00 00 00 1D");   // period 20, credit: the last table bytes
  EXPECT_EQ(hex(r.view().substr(515, 6)), "00 00 00 01 00 0C");   // year 2's opening credit
  EXPECT_EQ(hex(r.view().substr(341, 6)), "00 00 00 00 01 2C");
  EXPECT_EQ(hex(r.view().substr(683, 6)), "98 76 54 32 10 9D");   // year 2, period 14, credit
  EXPECT_EQ(r.get(DKM::KM_ZZKS(2, 14)), Decimal(-98765432109LL));
  EXPECT_EQ(r.view().substr(689, 1), "1");                        // the byte after the tables

  EXPECT_THROW(DKM::KM_ZZKR(3, 1), std::out_of_range);
  EXPECT_THROW(DKM::KM_ZZKS(1, 15), std::out_of_range);
  EXPECT_THROW(DKM::KM_TTKR.at(21), std::out_of_range);
}

TEST(ByteImages, SignedZonedEraOffsets) {
  DJM::Rec jm;
  jm.initialize();
  EXPECT_EQ(hex(jm.view().substr(452, 4)), "30 30 30 40");   // zero carries the positive zone
  jm.set(DJM::JM_NENDIF, -5);
  EXPECT_EQ(hex(jm.view().substr(452, 4)), "30 30 30 55");
  EXPECT_EQ(jm.get(DJM::JM_NENDIF), Decimal(-5));
  jm.set(DJM::JM_NENDIF, 2018);
  EXPECT_EQ(hex(jm.view().substr(452, 4)), "32 30 31 48");
  EXPECT_EQ(jm.get(DJM::JM_NENDIF), Decimal(2018));
  // INITIALIZE leaves the reserved area and sets the one-character switch blank.
  EXPECT_EQ(jm.view().substr(593, 1), " ");
  EXPECT_EQ(jm.view().substr(605), std::string(419, ' '));

  // The closing-adjustment entry and its parts.
  jm.set(DJM::JM_SYMD.at(14), 20250399);
  EXPECT_EQ(jm.get(DJM::JM_SDD.at(14)), Decimal(99));
  EXPECT_EQ(jm.get(DJM::JM_SMM.at(14)), Decimal(3));
  EXPECT_EQ(jm.get(DJM::JM_SYYYY.at(14)), Decimal(2025));
  EXPECT_EQ(jm.view().substr(253 + 8 * 13, 8), "20250399");

  SCMS::Rec cms;
  cms.initialize();
  cms.set(SCMS::CMS_NENGOUNM.at(6), sj("令和"));
  cms.set(SCMS::CMS_NENDIF.at(6), -1);
  EXPECT_EQ(cms.view().substr(97, 4), sj("令和"));
  EXPECT_EQ(hex(cms.view().substr(101, 4)), "30 30 30 51");
  EXPECT_EQ(cms.get(SCMS::CMS_NENDIF.at(6)), Decimal(-1));
  EXPECT_EQ(cms.view().substr(105), std::string(151, ' '));
}

TEST(ByteImages, DepreciationRateInItsTwoForms) {
  struct Case { const char* rate; const char* image; };
  const Case cases[] = {
      {"0", "30 30 30"},     {"0.25", "32 35 30"},   {"0.999", "39 39 39"},
      {"1", "01 00 0C"},     {"2.5", "02 50 0C"},    {"0.0009", "30 30 30"},   // the fraction is dropped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rate);
    DKS::Rec r;
    r.initialize();
    DKS::set_syorit(r, *Decimal::parse(c.rate));
    EXPECT_EQ(hex(r.view().substr(59, 3)), c.image);
    EXPECT_EQ(DKS::syorit(r), Decimal::parse(c.rate)->truncate(3));
    EXPECT_EQ(r.view().substr(56, 3), "000");   // KS-TAIYONEN before it
    EXPECT_EQ(r.view().substr(62, 8), "00000000");   // KS-SYUTOKUBI after it
  }
  // Blanks (a record never saved by the card) read as no rate; the old layout reads alike.
  DKS170::Rec old(std::string(170, ' '));
  EXPECT_EQ(DKS::syorit(old.data()), Decimal(0));
}

// The dairy-cattle file: its three keys, an amount's bytes, dates kept beside their letters,
// and the settings record sharing the prime key space.
TEST(ByteImages, DairyCattleRecordsAndTheirKeys) {
  DGKS::Rec a = DGKS::new_animal();
  EXPECT_EQ(a.view().substr(0, 18), " " "000000" "0000" "0000000");
  EXPECT_EQ(a.view().substr(250, 6), "     0");
  a.set(DGKS::GKS_BCD, 123);
  a.set(DGKS::GKS_BCDH, 4);
  a.set(DGKS::GKS_ACD, 56);
  a.set(DGKS::GKS_SSCD, 210);
  a.set(DGKS::GKS_SSCDH, 7);
  a.set(DGKS::GKS_BIRDATE, 50401);
  a.set(DGKS::GKS_BIRNENGOU, "R");
  a.set(DGKS::GKS_BIRGAK, -1500);
  const auto& k = DGKS::decl().keys;
  ASSERT_EQ(k.size(), 3u);
  EXPECT_EQ(key_bytes(a.view(), k[0]), "012304");
  EXPECT_EQ(key_bytes(a.view(), k[1]), "0056");
  EXPECT_TRUE(k[1].duplicates);
  EXPECT_EQ(key_bytes(a.view(), k[2]), "2100007");
  EXPECT_TRUE(k[2].duplicates);
  EXPECT_EQ(a.get(DGKS::GKS_ASSET_CODE), "2100007");
  EXPECT_EQ(a.view().substr(48, 8), "00050401");
  EXPECT_EQ(hex(a.view().substr(68, 6)), "00 00 00 01 50 0D");
  EXPECT_EQ(hex(a.view().substr(74, 6)), "00 00 00 00 00 0C");
  EXPECT_EQ(DGKS::kDates[0].letter.get(a.data()), "R");

  DGKS::Rec s = DGKS::new_settings();
  EXPECT_EQ(s.view().substr(0, 18), " " "000000" "00000000000");
  EXPECT_EQ(s.get(DGKS::GKS_KEY), DGKS::kSettingsKey);
  EXPECT_EQ(hex(s.view().substr(18, 6)), "00 00 00 00 00 0C");
  EXPECT_EQ(s.view().substr(32, 6), "000000");
  EXPECT_EQ(s.view().substr(38), std::string(218, ' '));
}

// The statement data record: the one builder gives key "1" and kind 1 over blanks, zeros and
// packed +0; table elements land at base + (i - 1) x stride, the last ones at the record's end.
TEST(ByteImages, StatementDataRecordAndItsTables) {
  DKA::Rec r = DKA::initialize();
  EXPECT_EQ(r.view().substr(0, 8), "11" "    " "00");
  EXPECT_EQ(r.view().substr(308, 8), "00000000");                  // the period covered
  EXPECT_EQ(r.view().substr(316, 14), std::string(14, ' '));      // line 1's name
  EXPECT_EQ(hex(r.view().substr(330, 5)), "00 00 00 00 0C");
  EXPECT_EQ(r.view().substr(1898, 4), "0000");                     // a rate
  EXPECT_EQ(r.view().substr(9015), std::string(120, ' '));
  EXPECT_EQ(DKA::decl().keys[0].segments[0].len, 1u);

  r.set(DKA::KA_AOIRO_GAK.at(48), -1234);
  r.set(DKA::KA_G_SYORIT.at(30), *Decimal::parse("0.25"));
  r.set(DKA::KA_R_NAME.at(2), "N");
  r.set(DKA::KA_R_ADDR.at(2), "A");
  r.set(DKA::KA_KS_GAK.at(3), 7);
  r.set(DKA::KA_ST_TOKUSYU.at(2), "Z");
  r.set(DKA::KA_SK_SONOTA_GENSEN, -5);
  EXPECT_EQ(hex(r.view().substr(316 + 47 * 19 + 14, 5)), "00 00 01 23 4D");
  EXPECT_EQ(r.view().substr(1862 + 29 * 65 + 36, 4), "0250");
  EXPECT_EQ(r.get(DKA::KA_G_SYORIT.at(30)), *Decimal::parse("0.25"));
  EXPECT_EQ(r.view().substr(3812 + 70, 1), "N");                  // the name first
  EXPECT_EQ(r.view().substr(3812 + 70 + 20, 1), "A");
  EXPECT_EQ(hex(r.view().substr(8817 + 2 * 66 + 62, 4)), "00 00 00 7C");
  EXPECT_EQ(r.view().substr(9075, 1), "Z");
  EXPECT_EQ(hex(r.view().substr(8501, 4)), "00 00 00 5D");
  EXPECT_THROW((void)DKA::KA_G_GENKANM.at(31), std::out_of_range);
  EXPECT_THROW((void)DKA::KA_AOIRO_KMK.at(49), std::out_of_range);

  // Re-initialising a record of another kind leaves nothing of it.
  DKA::Rec other(std::string(DKA::kSize, '\x35'));
  other.initialize();
  other.set(DKA::KA_KEY, 1);
  other.set(DKA::KA_GYOSYU_KBN, 1);
  EXPECT_EQ(other, DKA::initialize());
}

// The farm statement record: kind 3 over blanks, zeros and packed +0; areas with their tenth,
// the rate with three decimals, the last element at byte 8069.
TEST(ByteImages, FarmStatementRecordAndItsTables) {
  DKA170::Rec r = DKA170::initialize();
  EXPECT_EQ(r.view().substr(0, 8), "13" "    " "00");
  EXPECT_EQ(hex(r.view().substr(298, 5)), "00 00 00 00 0C");         // blue line 1
  EXPECT_EQ(r.view().substr(2650, 4), "    ");                       // a method
  r.set(DKA170::KA_NS_SAKUTUKE.at(1), *Decimal::parse("12.5"));
  r.set(DKA170::KA_G_SYORIT.at(31), *Decimal::parse("0.25"));
  r.set(DKA170::KA_SIWAKE_GAK.at(39), -1234);
  r.set(DKA170::KA_KZ_TO.at(2), 12);
  EXPECT_EQ(hex(r.view().substr(1204, 3)), "00 12 5C");
  EXPECT_EQ(r.view().substr(2625 + 30 * 60 + 31, 4), "0250");
  EXPECT_EQ(hex(r.view().substr(6659 + 38 * 19 + 14, 5)), "00 00 01 23 4D");
  EXPECT_EQ(r.view().substr(8068, 2), "12");
  EXPECT_THROW((void)DKA170::KA_G_GENKANM.at(32), std::out_of_range);
  EXPECT_NE(DKA170::decl().record_len, DKA::decl().record_len);
}

// The landlord's statement record: kind 2 over blanks, zeros and packed +0; the last byte of each
// table where the record says (rental row 21 at 2749, depreciation row 30 at 4699, interest row 5
// at 4984, liabilities line 23 at 6557, the last special circumstances at 9426); the rate with
// three decimals and the letting's era year and month in their own places.
TEST(ByteImages, RealEstateStatementRecordAndItsTables) {
  DKA160::Rec r = DKA160::initialize();
  EXPECT_EQ(r.view().substr(0, 8), "12" "    " "00");
  EXPECT_EQ(r.view().substr(268, 8), "00000000");                   // the period covered
  EXPECT_EQ(hex(r.view().substr(290, 5)), "00 00 00 00 0C");         // blue line 1
  EXPECT_EQ(r.view().substr(9307), std::string(120, ' '));
  r.set(DKA160::KA_U_HOSHOKIN.at(21), -7);
  r.set(DKA160::KA_U_KIKANJIYY.at(1), 5);
  r.set(DKA160::KA_U_KIKANJIMM.at(1), 4);
  r.set(DKA160::KA_G_SYORIT.at(30), *Decimal::parse("0.25"));
  r.set(DKA160::KA_G_ZANDAKA.at(30), 1);
  r.set(DKA160::KA_K_KEIHI.at(5), -1);
  r.set(DKA160::KA_TF_KIMATU.at(23), 1234);
  r.set(DKA160::KA_ST_TOKUSYU.at(2), std::string(59, ' ') + "Z");
  EXPECT_EQ(hex(r.view().substr(2746, 4)), "00 00 00 7D");
  EXPECT_EQ(r.view().substr(777, 4), "0504");
  EXPECT_EQ(r.view().substr(2750 + 29 * 65 + 36, 4), "0250");
  EXPECT_EQ(hex(r.view().substr(4695, 5)), "00 00 00 00 1C");
  EXPECT_EQ(hex(r.view().substr(4979, 6)), "00 00 00 00 00 1D");
  EXPECT_EQ(hex(r.view().substr(6552, 6)), "00 00 00 01 23 4C");
  EXPECT_EQ(r.view().substr(9426, 1), "Z");
  EXPECT_THROW((void)DKA160::KA_G_GENKANM.at(31), std::out_of_range);
  EXPECT_NE(DKA160::decl().record_len, DKA::decl().record_len);
  // Re-initialising a record of another kind leaves nothing of it.
  DKA160::Rec other(std::string(DKA160::kSize, '\x35'));
  other.initialize();
  other.set(DKA160::KA_KEY, 1);
  other.set(DKA160::KA_GYOSYU, 2);
  EXPECT_EQ(other, DKA160::initialize());
}

// The aggregation parameters: the key of kind, table and line, the thirty code slots, the unused
// tail left blank.
TEST(ByteImages, AggregationParameterLine) {
  EXPECT_EQ(SKP::key(1, 1, 3), "1103");
  EXPECT_EQ(SKP::key(4, 1, 38), "4138");
  SKP::Rec p;
  p.initialize();
  EXPECT_EQ(p.str(), "0000" + std::string(12, ' ') + std::string(90, '0') + "0" + std::string(21, ' '));
  p.set(SKP::KP_TYOHYO, 1);
  p.set(SKP::KP_HYO, 2);
  p.set(SKP::KP_GYO, 10);
  p.set(SKP::KP_KMCD.at(1), 501);
  p.set(SKP::KP_KMCD.at(30), 894);
  p.set(SKP::KP_NMTORI, 2);
  EXPECT_EQ(p.get(SKP::KP_KEY), "1210");
  EXPECT_EQ(p.view().substr(16, 6), "501000");
  EXPECT_EQ(p.view().substr(103, 4), "8942");
  EXPECT_EQ(key_bytes(p.view(), SKP::decl().keys[0]), "1210");
}

// The fixed-asset module's shared record: the journal lines at 326 + 84 (n - 1), the hand-over
// fields behind them.
TEST(SharedRecords, FixedAssetModuleAreaLinesAndAnswers) {
  HRB410_WORK_COMMON_AREA::Rec w;
  w.initialize();
  using W = HRB410_WORK_COMMON_AREA;
  w.set(W::GK_KR_KMCD.at(10), 737);
  w.set(W::GK_KS_KINGK.at(10), -2);
  w.set(W::GK_TEKIYOU.at(2), "X");
  EXPECT_EQ(w.view().substr(326 + 84 * 9, 3), "73G");   // the sign in the last digit's zone
  EXPECT_EQ(hex(w.view().substr(326 + 84 * 9 + 78, 6)), "00 00 00 00 00 2D");
  EXPECT_EQ(w.view().substr(326 + 84 + 27, 1), "X");
  EXPECT_EQ(hex(w.view().substr(326 + 21, 6)), "00 00 00 00 00 0C");   // a cleared amount: +0
  w.set(W::W410_SWDT, 20250399);
  w.set(W::W410_TAIYONEN, 10);
  w.set(W::W410_KTCD, 201);
  EXPECT_EQ(w.view().substr(1168, 7), "2025039");
  EXPECT_EQ(w.view().substr(1187, 2), "01");
  EXPECT_EQ(w.get(W::W410_TAIYONEN), Decimal(10));
  EXPECT_EQ(w.get(W::W410_KTCD), Decimal(201));
  EXPECT_EQ(w.get(W::W410_SWDT), Decimal(20250399));
}


// The standard-taxation work area: each group starts where the sheets that share it expect it,
// and the return sheets' names for its bytes are the same bytes.
TEST(SharedRecords, StandardReturnAreaGroupsAndItsOtherNames) {
  using W = HRB590_WORK_COMMON_AREA;
  struct Case {
    std::uint32_t at, expected;
    const char* what;
  };
  for (const Case& c : std::vector<Case>{{W::RSTX_SNK.off, 34, "stored lines"},
                                         {W::RSTX_UKBN3P.off, 196, "sales 5 %"},
                                         {W::RSTX_UKBN4P.off, 382, "sales 8 %"},
                                         {W::RSTX_UKBN5P.off, 568, "sales reduced 8 %"},
                                         {W::RSTX_UKBN6P.off, 754, "sales 10 %"},
                                         {W::RSTX_FUKI.off, 934, "notes"},
                                         {W::RSTX_SCD.off, 940, "purchases"},
                                         {W::RSTX_KASIDAORE3P.off, 1228, "bad debts"},
                                         {W::FH1_HYOJUN_C.off, 1276, "appended table 1"},
                                         {W::FH2_L01.off, 1882, "appended table 2"},
                                         {W::FH3_KBN.off, 2644, "marginal deduction"},
                                         {W::SNK_L.off, 2721, "computed lines"},
                                         {W::CTL_SNK_KB.off, 2883, "control part"},
                                         {W::RSTX_TYUKAN.off, 88, "interim tax"},
                                         {W::RSTX_KIKAKUTE_25.off, 178, "amended local tax"},
                                         {W::RSTX_KIJUN.off, 190, "base-period sales"},
                                         {W::RSTX_SHIKZ.at(2).off, 977, "8 % purchases"},
                                         {W::RSTX_JOSU.at(2).off, 2918, "8 % divisor"},
                                         {W::RSTX_KZURI_GOUKEI.off, 3456, "test sales"},
                                         {W::RSTX_FUHYO_SU.off, 3492, "newest forms"}})
    EXPECT_EQ(c.at, c.expected) << c.what;
  EXPECT_EQ(files::FieldInfo(W::FH1_L15).off + files::FieldInfo(W::FH1_L15).span_bytes(), 1882u);
  EXPECT_EQ(files::FieldInfo(W::FH2_L23).off + files::FieldInfo(W::FH2_L23).span_bytes(), 2644u);

  W::Rec w;
  w.initialize();
  w.set(W::FH2_L08, Decimal::from_scaled(951234, 4));   // 95.1234 %
  EXPECT_EQ(hex(w.view().substr(1990, 6)), "00 00 09 51 23 4C");
  w.set(W::CTL_NENDIF, -30);
  EXPECT_EQ(w.get_int(W::CTL_NENDIF), -30);
  EXPECT_EQ(w.get(W::RSTX_UKBN6P.at(6)), " ");
}

}  // namespace
}  // namespace hrb
