// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is handed, as a Dane reads it. The screen shows
// numbers with a decimal point; a Danish voice reads "1.204" as a thousand
// two hundred and four, so every text that is spoken carries a decimal
// comma instead. Also the short notices that tell a student by ear what the
// screen shows without words (a cleared panel, a copied report, a key or
// an entry that was not taken), and the term table's lines with the names
// of their columns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace talvo {

class Erkl;

// The text as it is spoken: a point between two digits becomes a comma.
// Points elsewhere stay, so a range of terms ("1..3") and the end of a
// sentence are read as written. A number in exponent form is read as the
// power of ten it stands for.
std::string SpokenNumbers(std::string_view shown);

// Notices.
// The clear command, with the field that then has the focus: a screen
// reader takes the caret of the emptied field that gets the focus for the
// focus itself and would not say where it is.
std::string ClearedNotice(std::string_view focusedField);
inline constexpr const char* kCopiedNotice = "Rapporten er kopieret til Klippebordet";
inline constexpr const char* kEmptyFieldNotice = "Feltet er tomt";
// The OK command with an entry missing: nothing is calculated.
inline constexpr const char* kEntryMissingNotice = "Intet beregnet: et felt er tomt";
inline constexpr const char* kUnreadableNotice = "Teksten kan ikke læses som et tal";
// A typed character that the entry fields do not take, by its name where
// a voice would say nothing ("Mellemrum accepteres ikke ...").
std::string RefusedKeyNotice(std::string_view character);

// The term table as it is spoken, one text for each of the core's
// TermTableLines: a row names its columns and says "tom" for an empty
// cell ("Inddata 100, termin 1, Uddata tom; Inddata tom, termin 4,
// Uddata 348"); the other lines as shown, with decimal commas.
std::vector<std::string> SpokenTermTableLines(const Erkl& core);

// What a term table's rows are spoken from besides its lines: the terms
// and amounts of the fields it was made of, kept by value so that the
// rows can be spoken when a screen reader first asks, after the fields
// have changed.
struct TermTableTerms {
  int64_t firstIn = 0, lastIn = -1, firstOut = 0, lastOut = -1;
  std::string in, out;
};
TermTableTerms TermTableTermsOf(const Erkl& core);
std::vector<std::string> SpokenTermTableLines(const std::vector<std::string>& shown,
                                              const TermTableTerms& terms);

// The term table's columns, once for each half of a row.
inline constexpr std::array<const char*, 3> kTermTableColumns = {"Inddata", "Termin", "Uddata"};
// The term table's rows as cells, by the same rule: the earlier term's
// input amount, term and output amount, then the later term's; a cell is
// empty where nothing is paid, and the later half is empty in the last row
// of an odd number of terms. No rows when TermTableLines is not the table
// of the fields.
std::vector<std::array<std::string, 6>> TermTableRows(const Erkl& core);

}  // namespace talvo
