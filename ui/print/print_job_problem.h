// SPDX-License-Identifier: GPL-3.0-or-later
// The message for a print job that did not reach the paper: a job that
// could not begin, a printer that failed or aborted it, and a print queue
// that refused it or could not be reached. One Danish text per failure, and
// the texts for a print system that is slow to answer.
#pragma once

#include <QPrinter>
#include <QString>

#include "report_printer.h"

namespace talvo {

inline constexpr const char* kJobNotBegun =
    "Udskriften kunne ikke startes. Kontrollér printeren eller filnavnet, og prøv igen.";
inline constexpr const char* kPrinterFailed =
    "Printeren meldte en fejl under udskriften, så den er måske ikke kommet helt ud. "
    "Kontrollér printeren, og prøv igen.";
inline constexpr const char* kJobAborted =
    "Udskriften blev afbrudt, før den var færdig. Kontrollér printeren, og prøv igen.";
// %1 is the print queue's name; %2 the print system's own words.
inline constexpr const char* kQueueRefuses =
    "Printeren »%1« tager ikke imod udskrifter lige nu, så udskriften blev ikke sendt. "
    "Prøv igen senere, eller vælg en anden printer.";
inline constexpr const char* kPrintSystemGone =
    "Udskriftssystemet svarer ikke, så udskriften til »%1« blev ikke sendt. "
    "Kontrollér printeren, og prøv igen.";
inline constexpr const char* kQueueGone =
    "Printeren »%1« findes ikke længere, så udskriften blev ikke sendt. "
    "Vælg en anden printer, og prøv igen.";
inline constexpr const char* kQueueRefusedJob =
    "Printeren »%1« afviste udskriften (%2), så den blev ikke sendt. "
    "Kontrollér printeren, og prøv igen.";

// The print system has not answered the hand-over yet: the job may reach
// the queue later, so the user is asked not to print it again meanwhile.
inline constexpr const char* kPrintSystemSilent =
    "Udskriftssystemet svarer ikke endnu, så det vides ikke, om udskriften til »%1« er sendt. "
    "Udskriv ikke igen endnu: Talvo siger til, når udskriftssystemet har svaret.";
// The answer came after kPrintSystemSilent, and the job is in the queue.
inline constexpr const char* kSentAfterAll =
    "Udskriftssystemet har nu svaret: udskriften til »%1« er sendt.";
// A print command while the last job is still being handed over.
inline constexpr const char* kPrintStillUnderWay =
    "Den forrige udskrift er ikke sendt endnu, for udskriftssystemet har ikke svaret. "
    "Vent, til Talvo siger til, og prøv så igen.";

// Whether the printer hands its jobs to a print queue rather than writing
// a file.
bool SendsToPrintQueue(const QPrinter& printer);

// The message for what came of the job that has just ended on the printer,
// or an empty text when it went to the printer or into its queue. It reads
// the print queue's answer, so call it right after the job ended, on the
// thread that ended it.
QString PrintJobProblem(PrintOutcome outcome, const QPrinter& printer);

}  // namespace talvo
