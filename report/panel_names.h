// SPDX-License-Identifier: GPL-3.0-or-later
// The calculator panel's words, for the desktop and the page alike: each
// mode's title and series headings, the toolbar's hints, and what a screen
// reader is told: the accessible names and descriptions of the fields, the
// two result lines and the term table in each mode, and the keyboard
// shortcuts of the toolbar. The names repeat the headings and captions on
// screen ("Inddata Udbetaling", "Termin(er)"), so what is heard matches what
// is seen in either mode.
#pragma once

namespace talvo {

struct AccessibleText {
  const char* name;
  const char* description;
};

struct PanelNames {
  AccessibleText edits[5];  // Edit1..Edit5
  const char* label2;       // the rate line
  const char* label8;       // the output amount line
  const char* memo1;        // the term table
  const char* title;        // the mode's title line
  const char* inputHeading;
  const char* outputHeading;
};

inline constexpr const char* kTermTableName = "Terminer og beløb";

inline constexpr PanelNames kKnownRateNames{
    {{"Rentefod pr. termin i procent", "Den kendte rentefod pr. termin, i procent."},
     {"Inddata (Givet beløb), termin(er)",
      "Terminerne for det givne beløb: én termin (12), terminerne 1 til n (..12) eller et "
      "interval (13..24)."},
     {"Inddata (Givet beløb), beløb pr. termin", "Det givne beløb pr. termin."},
     {"Uddata (Beregnet beløb), termin(er)",
      "Terminerne for det beregnede beløb: én termin (12), terminerne 1 til n (..12) eller et "
      "interval (13..24)."},
     {"Uddata (Beregnet beløb), beløb pr. termin", "Bruges kun ved ukendt rentefod."}},
    "Den kendte rentefod skrives i feltet efter denne tekst.",
    "Resultat under Uddata (Beregnet beløb): det beregnede beløb pr. termin.",
    "Tabel i to halvdele side om side, hver med spalterne Inddata (givet beløb), Termin og "
    "Uddata (beregnet beløb). Hver linje viser en termin fra første halvdel til venstre og en "
    "fra anden halvdel til højre.",
    "Rente med kendt rentefod.",
    "Inddata (Givet beløb): ",
    "Uddata (Beregnet beløb): "};

inline constexpr PanelNames kUnknownRateNames{
    {{"Rentefod pr. termin i procent", "Bruges kun ved kendt rentefod."},
     {"Inddata Udbetaling, termin(er)",
      "Terminerne for udbetalingen: én termin (12), terminerne 1 til n (..12) eller et "
      "interval (13..24)."},
     {"Inddata Udbetaling, beløb pr. termin", "Udbetalingen pr. termin."},
     {"Uddata Tilbagebetaling, termin(er)",
      "Terminerne for tilbagebetalingen: én termin (12), terminerne 1 til n (..12) eller et "
      "interval (13..24)."},
     {"Uddata Tilbagebetaling, beløb pr. termin", "Tilbagebetalingen pr. termin."}},
    "Resultat: den rentefod pr. termin, hvor tilbagebetalingen betaler udbetalingen tilbage.",
    "Tilbagebetalingens beløb pr. termin skrives i feltet efter denne tekst.",
    "Tabel i to halvdele side om side, hver med spalterne Inddata (udbetaling), Termin og "
    "Uddata (tilbagebetaling). Hver linje viser en termin fra første halvdel til venstre og "
    "en fra anden halvdel til højre.",
    "Rente med ukendt rentefod.",
    "Inddata Udbetaling: ",
    "Uddata Tilbagebetaling: "};

// The toolbar's hints, which are also its controls' names, and the
// two-decimals box's caption.
inline constexpr const char* kPrintHint = "Udskriv";
inline constexpr const char* kHeadingHint = "Navn eller overskrift til udskrifter";
inline constexpr const char* kCopyHint = "Kopi til Klippebordet";
inline constexpr const char* kOkHint = "OK";
inline constexpr const char* kClearHint = "Rens";
inline constexpr const char* kTwoDecimalsHint =
    "Slutbeløb med 2 decimaler, hvis beløbet ikke er for stort.";
inline constexpr const char* kTwoDecimalsCaption = "Beregnet beløb med 2 decimaler";

// The toolbar's shortcuts as the descriptions, the README and the manual
// page name them. None of them is a key that a line edit uses for its own
// editing, so each works while the focus is in an entry field. Printing
// shares Ctrl+P with the menu item Filer > Udskriv.
inline constexpr const char* kPrintKeys = "Ctrl+P";
inline constexpr const char* kHeadingKeys = "Ctrl+H";
inline constexpr const char* kCopyKeys = "Ctrl+Skift+C";
inline constexpr const char* kOkKeys = "Ctrl+Enter";
inline constexpr const char* kClearKeys = "Ctrl+R";
inline constexpr const char* kTwoDecimalsKeys = "Ctrl+2";
// The menu commands beyond the toolbar's.
inline constexpr const char* kDerivationKeys = "Ctrl+U";
inline constexpr const char* kOpenKeys = "Ctrl+O";
inline constexpr const char* kSaveKeys = "Ctrl+S";
inline constexpr const char* kListKeys = "Ctrl+B";
// Put after a control's hint in its description: "Rens. Genvejstast: Ctrl+R".
inline constexpr const char* kShortcutLead = "Genvejstast: ";

}  // namespace talvo
