// SPDX-License-Identifier: GPL-3.0-or-later
// The program's windows and the core they share, created once at start-up
// in a fixed order, without any global variable. A window reaches another
// only where it creates it: the main window holds the others; the panel and
// the windows it makes later tell it what they need by signals.
#pragma once

#include <memory>

namespace talvo {

class Boxes;
class Erkl;
class TForm1;
class TForm2;
class TAboutBox;
class TForm5;
class TOverskrif;
class TUdregning;
class TBeregninger;
class CalculationList;

struct Forms {
  Erkl* core = nullptr;
  TForm1* Form1 = nullptr;  // main window; owns the other four
  TForm2* Form2 = nullptr;  // calculator panel, a child of Form1
  TAboutBox* AboutBox = nullptr;
  TForm5* Form5 = nullptr;                  // guide window
  TOverskrif* Overskrif = nullptr;          // heading dialog
  TUdregning* Udregning = nullptr;          // derivation window, made at its first opening
  TBeregninger* Beregninger = nullptr;      // list of calculations, made at its first opening
  CalculationList* calculations = nullptr;  // the session's calculations, kept by Form1
  Boxes* boxes = nullptr;  // shows every modal box and dialog; set before CreateForms to replace
};

// Creates the five windows, all hidden, in this order: Form1, Form2,
// AboutBox, Form5, Overskrif. The returned main window owns the others.
// Without boxes of the caller's, the program's modal boxes are used; the
// application's fault handler reports through the same boxes.
std::unique_ptr<TForm1> CreateForms(Erkl& core, Forms& forms);

}  // namespace talvo
