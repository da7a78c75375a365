// HRB580M2 (消費税申告書（簡易課税）) and its three input screens HRB580M3, HRB580T1 and HRB580T2:
// the settings of the consumption-tax return's shared screens (tax/common/return_form.h) for the
// simplified-taxation work area, its computation and its prints.
#include <array>
#include <memory>
#include <string_view>

#include "runtime/shared/shared.h"
#include "tax/simplified/computation.h"
#include "tax/HRB580/return_prints.h"
#include "tax/HRB580/table_prints.h"
#include "tax/common/return_form.h"

namespace hrb::hrb580 {

using namespace tax::simplified;
namespace {

using W = HRB580_WORK_COMMON_AREA;

char* bytes() { return shared::record<W>().data(); }

constexpr tax::ReturnArea kArea{&bytes,          W::WK_SNK,        W::RSTX_SNK,     16,
                                W::RSTX_SNK_KB,  W::RSTX_KIKAN_KB, W::RSTX_KBN,     W::RSTX_MSG_TEXT,
                                W::RSTX_MSG_STYLE, W::RSTX_MSG_TITLE, &tax::takes_work_record<W>};

constexpr std::array<std::string_view, 26> kCaptions = {
    "　課　　税　　標　　準　　額", "　消　　費　　税　　額 ",     "　貸倒回収に係る消費税額",
    "　控 除 対 象 仕 入 税 額 ",   "　返還等対価に係る税額",       "　貸 倒 れ に 係 る 税 額",
    "　控　除　税　額　小　計",     "　控 除 不 足 還 付 税 額",    "　差 引 税 額 （付表4-1）",
    "　中　間　納　付　税　額",     "　納　　付　　税　　額",       "　中 間 納 付 還 付 税 額",
    "　既　　確　　定　　税　　額", "　差　引　納　付　税　額",     "この課税期間の課税売上高",
    "　基準期間の課税売上高",       "　控 除 不 足 還 付 税 額",    "　差　　引　　税　　額",
    "　還　　付　　税　　額",       "　納　　付　　税　　額",       "　中 間 納 付 譲 渡 割 額",
    "　納　付　譲　渡　割　額",     "　中間納付還付譲渡割額",       "　既 確 定 譲 渡 割 額",
    "　差 引 納 付 譲 渡 割 額",    "消費税、地方消費税の合計"};

// A result beyond 11 digits leaves the results cleared; the computation names no line.
const char* compute() { return tax::simplified::compute_return(shared::record<W>()) ? nullptr : ""; }
bool print() { return print_return(shared::record<W>()); }

// Line 9 names the row its net tax is carried from: on the current edition 4-3's ⑨ for a period
// of the newer rates alone, 4-1's ⑩ where the period holds old-rate amounts (or has no 4-3).
constexpr tax::NetTaxRows kNetTax{W::RSTX_SINZEIRITU_SW, [] { return newer_rates_alone(shared::record<W>()); },
                                  "　差 引 税 額 （付表4-3⑨）", "　差 引 税 額 （付表4-1⑩）"};

constexpr const char* kCaption = "消費税申告書（簡易課税）";

constexpr tax::ReturnFormSettings kForm{"HRB580M2", kCaption, "HRB580.DLL", "HRB580M3", "HRB580T1", "HRB580T2",
                                        kCaptions, &kArea, &compute, &print, &kNetTax};

constexpr std::array<std::string_view, 6> kNotes = {
    "　割　賦　基　準　の　適　用", "　延　払　基　準　の　適　用", "　工 事 進 行 基 準 の 適 用",
    "　現 金 主 義 会 計 の 適 用", "　規 則 22 条 １ 項 の 適 用", "　特 例 計 算 適 用 （令57(3)）"};
constexpr tax::NotesSettings kNotesScreen{"HRB580M3", kCaption, {232, 68, 322, 244}, kNotes, &kArea};
constexpr tax::AmountsSettings kInterim{"HRB580T1", kCaption, &kArea};
constexpr tax::AmountsSettings kAmended{"HRB580T2", kCaption, &kArea};

}  // namespace

std::unique_ptr<form::Program> make_return_form(form::Runtime& rt) { return tax::make_return_form(rt, kForm); }
std::unique_ptr<form::Program> make_notes(form::Runtime& rt) { return tax::make_notes(rt, kNotesScreen); }
std::unique_ptr<form::Program> make_interim(form::Runtime& rt) { return tax::make_interim(rt, kInterim); }
std::unique_ptr<form::Program> make_amended(form::Runtime& rt) { return tax::make_amended(rt, kAmended); }

}  // namespace hrb::hrb580
