// SPDX-License-Identifier: GPL-3.0-or-later
// The balance as CSV for a Danish spreadsheet: UTF-8, fields separated by
// ";", a decimal comma, the header Termin;Primo;Rente;Inddata;Uddata;Ultimo
// and one row per term. Where the balance runs in whole øre each amount is
// written as the table shows it, with a comma for the point; otherwise with
// 17 significant digits. A field is empty where nothing is paid.
#pragma once

#include <string>

#include "derivation_words.h"

namespace talvo {

// The whole file; only the header when the balance cannot be shown.
std::string BalanceCsv(const Derivation& derivation);

}  // namespace talvo
