// SPDX-License-Identifier: GPL-3.0-or-later
// The session's list of calculations ("Beregninger"): each successful
// calculation as the user worked it (mode, the given entries as typed, two
// decimals, the heading and the result line), newest first. A calculation
// file holds such a list; an exercise in it may lack its result line until
// a student works it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace talvo {

class Erkl;

struct ListedCalculation {
  int32_t rateMode = 0;  // 1 known rate, 2 unknown rate
  // Texts of entry fields 1..5 (index 0..4) exactly as typed; the field the
  // mode computes stays empty.
  std::array<std::string, 5> entries;
  bool twoDecimals = false;  // known rate only
  std::string heading;
  // As the panel shows it ("Beløb pr. termin: 116", "Rentefod pr. termin:
  // 0.699 %"); empty while the calculation has not been worked.
  std::string resultLine;

  // Two listed calculations are the same when a report of them would be:
  // mode, given entries, decimals and heading. The result follows from them.
  bool SameCalculation(const ListedCalculation& other) const {
    return rateMode == other.rateMode && entries == other.entries &&
           twoDecimals == other.twoDecimals && heading == other.heading;
  }
};

// The field a mode computes: the output amount with a known rate, the rate
// with an unknown one.
int ComputedField(int rateMode);

// The result line of the core's last successful calculation, as the panel
// shows it.
std::string ResultLine(const Erkl& core);

// The core's last successful calculation as the list keeps it.
ListedCalculation ListedFrom(const Erkl& core, const std::string& heading);

class CalculationList {
 public:
  // Newest first.
  const std::vector<ListedCalculation>& Items() const { return items_; }
  size_t Size() const { return items_.size(); }

  // A calculation worked: a new one goes first; one already listed keeps
  // its place and takes the new result line (an exercise gets its answer).
  // Returns its index.
  size_t Note(const ListedCalculation& calculation);
  std::optional<size_t> Find(const ListedCalculation& calculation) const;

  // The calculations of a file, in the file's order; they count as saved.
  // Gives the calculations it held, for the caller to free where it suits.
  std::vector<ListedCalculation> Replace(std::vector<ListedCalculation> items);
  // Whether calculations were added or answered since the list was last
  // saved or opened (or since the program started).
  bool Unsaved() const { return unsaved_; }
  void MarkSaved() { unsaved_ = false; }
  // Grows with every change, so a view can tell whether it is behind.
  uint64_t Revision() const { return revision_; }

 private:
  std::vector<ListedCalculation> items_;
  bool unsaved_ = false;
  uint64_t revision_ = 0;
};

}  // namespace talvo
