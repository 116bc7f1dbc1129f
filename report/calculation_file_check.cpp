// SPDX-License-Identifier: GPL-3.0-or-later
// Checking the calculations of a calculation file on a scratch core that
// builds no term tables: the entries through entry acceptance, the result
// line against the core's own calculation.
#include "calculation_file_check.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "erkl.h"
#include "float_fault.h"
#include "line_text.h"
#include "number_text.h"
#include "text_reading.h"

namespace talvo {
namespace {

using namespace file_lines;

// Calculations a checking thread takes at a time.
constexpr size_t kBatch = 64;

// Records what the scratch core would show, instead of showing it.
class CheckingDisplay : public SilentDisplay {
 public:
  std::vector<std::string> problems;
  void ShowProblem(const std::string& text) override { problems.push_back(text); }
};

// The rate's text of a result line "Rentefod pr. termin: 0.699 %".
std::optional<std::string_view> ClaimedRateText(std::string_view line) {
  const std::string_view caption = kRateCaption, percent = " %";
  if (line.size() < caption.size() + percent.size() || line.substr(0, caption.size()) != caption ||
      line.substr(line.size() - percent.size()) != percent) {
    return std::nullopt;
  }
  return line.substr(caption.size(), line.size() - caption.size() - percent.size());
}

class Checker {
 public:
  Checker() : core_(&display_) { core_.TermTableWanted = false; }

  // Checks one calculation into `c`, a calculation as made by default, and
  // its problem, if it has one.
  void Check(const RawCalculation& raw, ListedCalculation& c, std::optional<FileProblem>& problem) {
    auto fail = [&](int line, std::string text) { problem = FileProblem{line, std::move(text)}; };
    if (raw.mode == kKnownRateMode) {
      c.rateMode = kKnownRate;
    } else if (raw.mode == kUnknownRateMode) {
      c.rateMode = kUnknownRate;
    } else {
      return fail(raw.line, std::string(kModeKey) + ": skal være \"" + kKnownRateMode +
                                "\" eller \"" + kUnknownRateMode + "\", ikke " + Quoted(raw.mode) +
                                NearMissHint(raw.mode, {kKnownRateMode, kUnknownRateMode}));
    }
    const int computed = ComputedField(c.rateMode);
    const char* modeName = c.rateMode == kKnownRate ? kKnownRateMode : kUnknownRateMode;
    for (int field = 1; field <= 5; ++field) {
      const auto found = raw.Find(kFieldKeys[field - 1]);
      if (field == computed) {
        if (found != nullptr) {
          return fail(found->line, std::string(kFieldKeys[field - 1]) + " hører ikke til " +
                                       modeName +
                                       (field == kRateField ? ": rentefoden findes ved beregningen"
                                                            : ": beløbet beregnes"));
        }
        continue;
      }
      if (found == nullptr) {
        return fail(raw.line, std::string("beregningen mangler linjen \"") + kFieldKeys[field - 1] +
                                  ": ...\"");
      }
      // As typing it into the field would leave it: a comma in the rate or
      // an amount becomes the decimal point, and a blank at the end, which
      // no key gives, is not there.
      c.entries[field - 1] = AsTyped(field, std::string(WithoutTrailingBlanks(found->text)));
    }
    if (const auto found = raw.Find(kTwoDecimalsKey); found != nullptr) {
      const std::string_view text = found->text;
      if (text != "ja" && text != "nej") {
        return fail(found->line, std::string(kTwoDecimalsKey) + ": skal være ja eller nej, ikke " +
                                     Quoted(text));
      }
      if (text == "ja" && c.rateMode != kKnownRate) {
        return fail(found->line, std::string(kTwoDecimalsKey) + " hører kun til " + kKnownRateMode);
      }
      c.twoDecimals = text == "ja";
    }
    if (const auto found = raw.Find(kHeadingKey); found != nullptr) {
      const auto heading = UnescapedHeading(found->text);
      if (!heading) {
        return fail(found->line,
                    std::string(kHeadingKey) +
                        ": ukendt brug af \\ (skriv \\\\ for \\, \\n for linjeskift, \\t for "
                        "tabulator, \\xHH for andre styretegn)");
      }
      // The heading is one line of the report, as the heading dialog has it.
      if (const auto refused = HeadingRefusal(*heading))
        return fail(found->line, std::string(*refused));
      c.heading = *heading;
    }
    // Each entry as if typed into its field and ended with Enter.
    display_.problems.clear();
    const int refused = EnterListed(core_, c);
    if (refused != 0) {
      const RawValue& value = *raw.Find(kFieldKeys[refused - 1]);
      std::string why;
      for (const std::string& p : display_.problems) why += (why.empty() ? "" : "; ") + p;
      if (why.empty()) {
        why = Quoted(value.text) + (core_.Fields[refused].IsAmount
                                        ? " kan ikke læses som et tal"
                                        : " kan ikke læses som termin(er)");
      }
      return fail(value.line, std::string(kFieldKeys[refused - 1]) + ": " + why);
    }
    if (const auto found = raw.Find(kResultKey); found != nullptr) {
      // A decimal comma in the number, as the entries take it.
      std::string claimed(WithoutTrailingBlanks(found->text));
      std::replace(claimed.begin(), claimed.end(), ',', '.');
      // A result that the core's amount, or bounds of it, or the settling
      // of the search proves as the file gives it needs no calculation
      // shown on the scratch core; any other result line is calculated
      // there.
      const std::string_view amountCaption = kAmountCaption;
      if (c.rateMode == kKnownRate &&
          claimed.compare(0, amountCaption.size(), amountCaption) == 0) {
        const std::string_view amountText = std::string_view(claimed).substr(amountCaption.size());
        // Bounds of the amount, where both ends are written alike (the
        // same decimals) and show the text; else the amount itself.
        const std::optional<ValueBounds> bounds = core_.KnownRateAmountBounds();
        if (bounds && bounds->high < 1e10L &&
            AmountTextIs(amountText, c.twoDecimals, bounds->low) &&
            AmountTextIs(amountText, c.twoDecimals, bounds->high)) {
          c.resultLine = std::move(claimed);
          return;
        }
        const std::optional<Extended> amount = core_.KnownRateAmount();
        if (amount && AmountTextIs(amountText, c.twoDecimals, *amount)) {
          c.resultLine = std::move(claimed);
          return;
        }
      }
      const std::optional<std::string_view> rateText = ClaimedRateText(claimed);
      if (c.rateMode == kUnknownRate && rateText) {
        // The written rate aims the settling; it proves nothing. Bounds of
        // the found rate tell its text where both show the same; the
        // search's last bracket, settled, tells it elsewhere.
        const Extended estimate = ReadDecimal(*rateText).value;
        const std::optional<FoundRateBounds> bounds = core_.SettledRateBounds(estimate);
        if (bounds && FixedTextIs(*rateText, bounds->low, 3) &&
            FixedTextIs(*rateText, bounds->high, 3)) {
          c.resultLine = std::move(claimed);
          return;
        }
        const std::optional<Extended> rate = core_.SettledRate(estimate);
        if (rate && FixedTextIs(*rateText, *rate, 3)) {
          c.resultLine = std::move(claimed);
          return;
        }
      }
      core_.UpdateReadiness();
      std::string failure;
      try {
        core_.Calculate();
        if (!display_.problems.empty()) failure = display_.problems.front();
      } catch (const FloatFault& fault) {
        failure = fault.what();
      }
      if (!failure.empty()) {
        return fail(found->line,
                    "resultatet passer ikke til indtastningerne: Talvo kan ikke beregne dem (" +
                        failure + ")");
      }
      const std::string calculated = ResultLine(core_);
      if (claimed != calculated) {
        return fail(found->line, "resultatet passer ikke til indtastningerne: filen siger " +
                                     Quoted(claimed) + ", Talvo beregner " + Quoted(calculated));
      }
      c.resultLine = std::move(claimed);
    }
  }

 private:
  CheckingDisplay display_;
  Erkl core_;
};

// A hash of what makes two calculations the same (SameCalculation: mode,
// entries, decimals and heading).
uint64_t Identity(const ListedCalculation& c) {
  std::hash<std::string_view> hash;
  uint64_t h = static_cast<uint64_t>(c.rateMode) * 2 + (c.twoDecimals ? 1 : 0);
  auto mix = [&h](uint64_t part) { h = (h ^ part) * 0x9E3779B97F4A7C15ULL; };
  for (const std::string& entry : c.entries) mix(hash(entry));
  mix(hash(c.heading));
  return h;
}

// Which calculations are the same as an earlier one that has no problem of
// its own: each gets the problem, naming the line of the first. The
// identities are those of the calculations without a problem.
void MarkRepeats(const std::vector<ListedCalculation>& calculations, const std::vector<int>& lines,
                 const std::vector<uint64_t>& identities,
                 std::vector<std::optional<FileProblem>>& problems) {
  // Open addressing over the calculations' indices, in file order.
  size_t size = 16;
  while (size < 2 * calculations.size()) size *= 2;
  std::vector<int> slots(size, -1);
  for (size_t i = 0; i < calculations.size(); ++i) {
    const ListedCalculation& c = calculations[i];
    if (problems[i]) continue;
    for (size_t slot = identities[i] & (size - 1);; slot = (slot + 1) & (size - 1)) {
      const int earlier = slots[slot];
      if (earlier < 0) {
        slots[slot] = static_cast<int>(i);
        break;
      }
      const auto first = static_cast<size_t>(earlier);
      if (identities[first] == identities[i] && calculations[first].SameCalculation(c)) {
        problems[i] = FileProblem{lines[i], RepeatProblemText(lines[first])};
        break;
      }
    }
  }
}

// How many threads check a file's calculations: the reader's own, and one
// more per processor once the file has enough batches to gain from them.
constexpr size_t kBatchesForThreads = 4;
unsigned CheckingThreads() {
#if defined(__EMSCRIPTEN__)
  return 1;
#else
  return std::clamp(std::thread::hardware_concurrency(), 1U, 8U);
#endif
}

}  // namespace

struct CalculationChecking::Batch {
  std::vector<RawCalculation> raws;
  std::vector<ListedCalculation> checked;
  std::vector<std::optional<FileProblem>> problems;
  std::vector<uint64_t> identities;  // of those without a problem
};

// What the threads share. Batches are appended under the lock and never
// move (a deque); a batch handed over is touched only by the thread that
// takes it.
struct CalculationChecking::Shared {
  std::mutex mutex;
  std::condition_variable handedOver;
  std::deque<Batch> batches;
  size_t submitted = 0;  // batches complete and handed over
  size_t taken = 0;      // batches a thread has taken
  bool done = false;     // no batch will follow
  std::exception_ptr failure;
  std::vector<std::thread> threads;
  std::atomic<size_t> checked{0};  // calculations checked so far

  // Checks batches as they are handed over, until none will follow; after
  // each batch, `goOn` (if given) may stop all checking by answering false.
  void Work(const std::function<bool()>& goOn = nullptr) {
    try {
      Checker checker;
      std::unique_lock<std::mutex> lock(mutex);
      for (;;) {
        handedOver.wait(lock, [this] { return taken < submitted || done; });
        if (taken == submitted) return;  // done
        Batch& batch = batches[taken++];
        lock.unlock();
        batch.checked.resize(batch.raws.size());
        batch.problems.resize(batch.raws.size());
        batch.identities.resize(batch.raws.size());
        for (size_t i = 0; i < batch.raws.size(); ++i) {
          checker.Check(batch.raws[i], batch.checked[i], batch.problems[i]);
          if (!batch.problems[i]) batch.identities[i] = Identity(batch.checked[i]);
        }
        checked += batch.raws.size();
        const bool stop = goOn && !goOn();
        lock.lock();
        if (stop) {
          taken = submitted;  // what is not taken is left
          done = true;
          handedOver.notify_all();
          return;
        }
      }
    } catch (...) {
      const std::lock_guard<std::mutex> lock(mutex);
      if (!failure) failure = std::current_exception();
      taken = submitted;  // the others need not go on
      done = true;
      handedOver.notify_all();
    }
  }
};

CalculationChecking::CalculationChecking(CalculationFileContents& contents)
    : contents_(contents), shared_(std::make_unique<Shared>()) {
  shared_->batches.emplace_back().raws.reserve(kBatch);
}

CalculationChecking::~CalculationChecking() { Stop(); }

void CalculationChecking::Abandon() {
  Stop();
  contents_.calculations.clear();
  contents_.lines.clear();
  contents_.problems.clear();
}

void CalculationChecking::Stop() {
  {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->taken = shared_->submitted;  // what is not taken is left
    shared_->done = true;
  }
  shared_->handedOver.notify_all();
  for (std::thread& thread : shared_->threads) thread.join();
  shared_->threads.clear();
}

RawCalculation& CalculationChecking::Begin(int line, std::string_view mode) {
  if (shared_->batches.back().raws.size() == kBatch) {
    Submit();
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->batches.emplace_back().raws.reserve(kBatch);
  }
  contents_.lines.push_back(line);
  return shared_->batches.back().raws.emplace_back(RawCalculation{line, mode, {}});
}

RawCalculation* CalculationChecking::Current() {
  std::vector<RawCalculation>& raws = shared_->batches.back().raws;
  return raws.empty() ? nullptr : &raws.back();
}

void CalculationChecking::Submit() {
  {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    ++shared_->submitted;
  }
  shared_->handedOver.notify_one();
  if (shared_->submitted == kBatchesForThreads) StartThreads();
}

void CalculationChecking::StartThreads() {
  for (unsigned k = 1; k < CheckingThreads(); ++k) {
    shared_->threads.emplace_back([shared = shared_.get()] { shared->Work(); });
  }
}

std::string RepeatProblemText(int firstLine) {
  return "samme beregning som linje " + std::to_string(firstLine) +
         " (samme indtastninger og overskrift)";
}

bool CalculationChecking::Finish(
    bool markRepeats, const std::function<bool(size_t checked, size_t count)>& progress) {
  Submit();
  {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->done = true;
  }
  shared_->handedOver.notify_all();
  // The reader checks along to the end.
  const size_t count = contents_.lines.size();
  bool stopped = false;
  shared_->Work([&] {
    stopped = progress && !progress(shared_->checked, count);
    return !stopped;
  });
  Stop();
  if (shared_->failure) std::rethrow_exception(shared_->failure);
  if (stopped) {
    contents_.calculations.clear();
    contents_.lines.clear();
    contents_.problems.clear();
    return false;
  }
  contents_.calculations.reserve(count);
  contents_.problems.reserve(count);
  std::vector<uint64_t> identities;
  identities.reserve(count);
  for (Batch& batch : shared_->batches) {
    identities.insert(identities.end(), batch.identities.begin(), batch.identities.end());
    std::move(batch.checked.begin(), batch.checked.end(),
              std::back_inserter(contents_.calculations));
    std::move(batch.problems.begin(), batch.problems.end(), std::back_inserter(contents_.problems));
  }
  if (markRepeats) {
    MarkRepeats(contents_.calculations, contents_.lines, identities, contents_.problems);
  }
  return true;
}

}  // namespace talvo
