// The account-master record an account of an account model becomes: what company creation writes
// into a new company's account master for each record of the model of its business type, and
// what the installation's account model "SNR " is made of.
//
//   DKM::Rec k = records::account_from_model(model_record, jm.get_int(DJM::JM_HOUJINKBN));
#pragma once

#include <cstdint>

#include "common/records/dkm.h"
#include "common/records/snr.h"

namespace hrb::records {

// The model's codes, external code, account switch, side, display order, the three tax regimes
// and the names; department switch KM-BUSW 0, KM-ZNIKBN 0, KM-YOKINKB 1 for the deposit accounts
// 102-107; every amount zero.  A company that is not a corporation (legal form JM-HOUJINKBN
// other than 1) keeps an individual's owner's-equity accounts: 403, 404, 406, 410 and 411 lose
// their names, 407 becomes 元入金, 412 店主貸 and 413 店主借; with no legal form (0) 309 and 899
// lose their names too.
DKM::Rec account_from_model(const SNR::Rec& model, std::int64_t legal_form);

// The first record of an account model, code 000000, heads the model and is no account.
inline bool model_heading(const SNR::Rec& model) { return model.get(SNR::NR_KMCD).is_zero(); }

}  // namespace hrb::records
