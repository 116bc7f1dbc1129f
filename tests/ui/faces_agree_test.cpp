// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop panel and the web page are two faces of one panel: the same
// keys, typed into either, give the same notices to a screen reader and
// the same problem boxes. Each script is played on the desktop's widgets
// and on the web face's commands, as the page hands them over.
#include <QCheckBox>
#include <string>
#include <string_view>
#include <vector>

#include "ui/notice_watcher.h"
#include "ui/ui_fixture.h"
#include "web_panel.h"

namespace talvo::test {
namespace {

struct Step {
  enum Kind { kMode, kType, kEnter, kOk, kClear, kTwoDecimals, kCopy } kind;
  int field = 0;  // the mode for kMode
  std::string text;
};

struct Heard {
  std::vector<std::string> notices;
  std::vector<std::string> problems;
};

// The value of a key in a flat JSON object of the web face's answers, as
// text: a string's characters (the scripts' texts hold no quote or
// backslash) or a number's digits; empty where the key is missing.
std::string ValueOf(std::string_view object, std::string_view key) {
  std::string quoted(1, '"');
  quoted.append(key).append("\":");
  const size_t at = object.find(quoted);
  if (at == std::string_view::npos) return {};
  size_t start = at + quoted.size();
  if (object[start] == '"') {
    ++start;
    return std::string(object.substr(start, object.find('"', start) - start));
  }
  size_t end = start;
  while (end < object.size() && object[end] >= '0' && object[end] <= '9') ++end;
  return std::string(object.substr(start, end - start));
}

// The page: its five fields as the user leaves them, the box, and what the
// web face's answers make it show and say.
class Page {
 public:
  Heard heard;

  void Play(const Step& s) {
    switch (s.kind) {
      case Step::kMode:
        Apply(panel_.ChooseMode(s.field));
        break;
      case Step::kType:
        for (const char c : s.text) {
          const std::string answer = panel_.Typed(s.field, std::string(1, c));
          Apply(answer);
          // The answer follows the events, outside their list.
          const std::string_view tail(answer.data() + answer.rfind(']'));
          if (ValueOf(tail, "answer") == "take") values_[s.field] += c;
          if (ValueOf(tail, "answer") == "replace") values_[s.field] += ValueOf(tail, "text");
        }
        break;
      case Step::kEnter:
        Apply(panel_.Enter(s.field, values_[s.field]));
        break;
      case Step::kOk:
        Apply(panel_.Ok(Texts()));
        break;
      case Step::kClear:
        Apply(panel_.Clear());
        break;
      case Step::kTwoDecimals:
        box_ = !box_;
        Apply(panel_.SetTwoDecimals(box_));
        break;
      case Step::kCopy: {
        const std::string report = panel_.Report("", false, Texts());
        if (report.starts_with(R"({"problem":)")) {
          heard.problems.push_back(ValueOf(report, "problem"));
        } else {
          Apply(panel_.Copied());
        }
        break;
      }
    }
  }

 private:
  std::vector<std::string> Texts() const { return {values_ + 1, values_ + 6}; }

  // Each event of an answer: {"op":..., "field":..., "text":..., "spoken":...}.
  void Apply(const std::string& json) {
    for (size_t at = json.find(R"({"op":)"); at != std::string::npos;
         at = json.find(R"({"op":)", at + 1)) {
      const std::string_view event(json.data() + at, json.find('}', at) - at + 1);
      const std::string op = ValueOf(event, "op");
      const std::string field = ValueOf(event, "field");
      const int n = field.empty() ? 0 : std::stoi(field);
      if (op == "announce") heard.notices.push_back(ValueOf(event, "spoken"));
      if (op == "problem") heard.problems.push_back(ValueOf(event, "text"));
      if (op == "empty") values_[n].clear();
      if (op == "text") values_[n] = ValueOf(event, "text");
      if (op == "twoDecimals") box_ = n == 1;
    }
  }

  web::WebPanel panel_;
  std::string values_[6];
  bool box_ = false;
};

struct Script {
  const char* name;
  std::vector<Step> steps;
};

class FacesAgreeTest : public UiTest, public ::testing::WithParamInterface<Script> {
 protected:
  NoticeWatcher watcher;

  Heard PlayOnDesktop(const std::vector<Step>& script) {
    for (const Step& s : script) {
      switch (s.kind) {
        case Step::kMode:
          (s.field == kKnownRate ? form1->Rentefodkendt1 : form1->Rentefodukendt1)->trigger();
          break;
        case Step::kType:
          Edit(s.field)->setFocus();
          QTest::keyClicks(Edit(s.field), QString::fromStdString(s.text));
          break;
        case Step::kEnter:
          Edit(s.field)->setFocus();
          QTest::keyClick(Edit(s.field), Qt::Key_Return);
          break;
        case Step::kOk:
          panel().BitBtn1Click();
          break;
        case Step::kClear:
          panel().SpeedButton4Click();
          break;
        case Step::kTwoDecimals:
          QTest::mouseClick(panel().CheckBox1, Qt::LeftButton);
          break;
        case Step::kCopy:
          panel().SpeedButton3Click();
          break;
      }
    }
    Heard heard;
    for (const QString& n : watcher.notices) heard.notices.push_back(n.toStdString());
    for (const QString& p : problems) heard.problems.push_back(p.toStdString());
    return heard;
  }
};

Step Mode(int mode) { return {Step::kMode, mode, {}}; }
Step Type(int field, std::string text) { return {Step::kType, field, std::move(text)}; }
Step Enter(int field) { return {Step::kEnter, field, {}}; }

const Step ok{Step::kOk, 0, {}}, clear{Step::kClear, 0, {}}, box{Step::kTwoDecimals, 0, {}},
    copy{Step::kCopy, 0, {}};

TEST_P(FacesAgreeTest, TheSameKeysGiveTheSameNoticesAndBoxes) {
  const Heard desktop = PlayOnDesktop(GetParam().steps);
  Page page;
  for (const Step& step : GetParam().steps) page.Play(step);
  EXPECT_FALSE(desktop.notices.empty());
  EXPECT_EQ(page.heard.notices, desktop.notices);
  EXPECT_EQ(page.heard.problems, desktop.problems);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, FacesAgreeTest,
    ::testing::Values(Script{"KnownRateByEnterDecimalsCopyClear",
                             {Mode(1), Type(1, "5"), Enter(1), Type(2, "1..3"), Enter(2),
                              Type(3, "100"), Enter(3), Type(4, "5"), Enter(4), box, copy, clear}},
                      Script{"EmptyFieldRefusedKeysUnreadableTextDecimalComma",
                             {Mode(1), Enter(1), Type(1, "5a"), Enter(1), Type(2, "1 2"),
                              Type(3, "1,5"), Enter(3), Type(1, "."), Enter(1)}},
                      Script{"UnknownRateByOkThenARateAboveTheLimit",
                             {Mode(2), Type(2, "1"), Type(3, "1000"), Type(4, "2"), Type(5, "1100"),
                              ok, Type(5, "0000"), Enter(5)}},
                      Script{"CopyBeforeACalculationAfterATypedChangeAndAfterRens",
                             {Mode(1), copy, Type(1, "5"), Type(2, "1"), Type(3, "100"),
                              Type(4, "2"), ok, copy, Type(1, "9"), copy, clear, copy}},
                      Script{"AmountOverItsLimitThenTheOtherMode",
                             {Mode(1), Type(3, "100000000"), Enter(3), Mode(2), Enter(2)}}),
    [](const ::testing::TestParamInfo<Script>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace talvo::test
