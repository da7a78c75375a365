// HRB590M2 (消費税申告書（本則課税）) and its three input screens HRB590M3, HRB590T1 and HRB590T2:
// the settings of the consumption-tax return's shared screens (tax/common/return_form.h) for the
// standard-taxation work area, its computation and its prints.
#include <array>
#include <memory>
#include <string_view>

#include "runtime/form/module.h"
#include "runtime/shared/shared.h"
#include "tax/standard/computation.h"
#include "tax/HRB590/return_prints.h"
#include "tax/HRB590/table_prints.h"
#include "tax/common/return_form.h"

namespace hrb::hrb590 {

using namespace tax::standard;
namespace {

using W = HRB590_WORK_COMMON_AREA;

char* bytes() { return shared::record<W>().data(); }

// The return's lines as computed (SNK-L, what the form shows and prints) and as stored with the
// period (RSTX-SNK: the interim, base-period and amended amounts the computation keeps).
constexpr tax::ReturnArea kArea{&bytes,          W::SNK_L,          W::RSTX_SNK,     27,
                                W::RSTX_SNKKB,   W::CTL_KIKAN_KB,   W::RSTX_KBN,     W::CTL_MSG_TEXT,
                                W::CTL_MSG_STYLE, W::CTL_MSG_TITLE, &tax::takes_work_record<W>};

constexpr std::array<std::string_view, 26> kCaptions = {
    "　課　　税　　標　　準　　額", "　消　　費　　税　　額 ",     "　控 除 過 大 調 整 税 額",
    "　控 除 対 象 仕 入 税 額 ",   "　返還等対価に係る税額",       "　貸 倒 れ に 係 る 税 額",
    "　控　除　税　額　小　計",     "　控 除 不 足 還 付 税 額",    "　差 引 税 額 （付表1-1）",
    "　中　間　納　付　税　額",     "　納　　付　　税　　額",       "　中 間 納 付 還 付 税 額",
    "　既　　確　　定　　税　　額", "　差　引　納　付　税　額",     "課税資産譲渡等の対価額",
    " 資産の譲渡等の対価の額",      "　控 除 不 足 還 付 税 額",    "　差　　引　　税　　額",
    "　還　　付　　税　　額",       "　納　　付　　税　　額",       "　中 間 納 付 譲 渡 割 額",
    "　納　付　譲　渡　割　額",     "　中間納付還付譲渡割額",       "　既 確 定 譲 渡 割 額",
    "　差 引 納 付 譲 渡 割 額",    "消費税、地方消費税の合計"};

const char* compute() { return compute_return(shared::record<W>()); }
bool print() { return print_return(shared::record<W>()); }

// Line 9 names the row its net tax is carried from: on the current edition 1-3's ⑨ for a period
// of the newer rates alone, 1-1's ⑩ where the period holds old-rate amounts (or has no 1-3).
constexpr tax::NetTaxRows kNetTax{W::RSTX_FORM_KB, [] { return newer_rates_alone(shared::record<W>()); },
                                  "　差 引 税 額 （付表1-3⑨）", "　差 引 税 額 （付表1-1⑩）"};

constexpr const char* kCaption = "消費税申告書（本則課税）";

constexpr tax::ReturnFormSettings kForm{"HRB590M2", kCaption, "HRB590.DLL", "HRB590M3", "HRB590T1", "HRB590T2",
                                        kCaptions, &kArea, &compute, &print, &kNetTax};

constexpr std::array<std::string_view, 5> kNotes = {
    "　割　賦　基　準　の　適　用", "　延　払　基　準　の　適　用", "　工 事 進 行 基 準 の 適 用",
    "　現 金 主 義 会 計 の 適 用", "　規 則 22 条 １ 項 の 適 用"};
constexpr tax::NotesSettings kNotesScreen{"HRB590M3", kCaption, {232, 68, 322, 218}, kNotes, &kArea};
// The amounts take ten digits: the base period's taxable sales may pass 999,999,999 yen.
constexpr std::string_view kEntry = "\\--,---,---,--9";
constexpr tax::AmountsSettings kInterim{"HRB590T1", kCaption, &kArea, kEntry};
constexpr tax::AmountsSettings kAmended{"HRB590T2", kCaption, &kArea, kEntry};

}  // namespace

std::unique_ptr<form::Program> make_return_form(form::Runtime& rt) { return tax::make_return_form(rt, kForm); }
std::unique_ptr<form::Program> make_notes(form::Runtime& rt) { return tax::make_notes(rt, kNotesScreen); }
std::unique_ptr<form::Program> make_interim(form::Runtime& rt) { return tax::make_interim(rt, kInterim); }
std::unique_ptr<form::Program> make_amended(form::Runtime& rt) { return tax::make_amended(rt, kAmended); }

}  // namespace hrb::hrb590
