// SPDX-License-Identifier: GPL-3.0-or-later
// The page's behaviour: hands every command to the core module's panel
// (mode, a key typed or Enter in a field, OK, the two-decimals box, clear,
// report, derivation) and replays what it answers with. The page decides
// nothing itself: the panel says which keys a field takes, what a screen
// reader is told and where the focus goes; the page shows messages in a
// box of its own.
import TalvoCore from './talvo_core.js';
import { drawTimeline } from './timeline.js';
import { showTable as showCells, showTermTable } from './tables.js';
import { fillMessageBox, modalOpen, openModal, showAbout } from './dialogs.js';
import {
  copyTexts, download, preparePrintCopy, printAs, timelinePngBlob, timelineSvgText,
} from './derivation_export.js';

const core = await TalvoCore();
const panel = new core.Panel();

const $ = (id) => document.getElementById(id);
const edits = [null, $('Edit1'), $('Edit2'), $('Edit3'), $('Edit4'), $('Edit5')];
const state = { mode: 0, heading: '', pendingFocus: null, pendingSelect: false, pendingEnd: false };
const fieldTexts = () => edits.slice(1).map((e) => e.value).join('\n');

// --- Result lines: shown with a point, read with a decimal comma ---------------

function setResultLine(element, shown, spoken) {
  element.replaceChildren();
  const seen = document.createElement('span');
  seen.setAttribute('aria-hidden', 'true');
  seen.textContent = shown;
  const heard = document.createElement('span');
  heard.className = 'sr-only';
  heard.textContent = spoken;
  element.append(seen, heard);
}

// A fresh status text for each result, so a repeated result is announced
// again.
function announce(text) {
  const notice = $('notice');
  notice.textContent = '';
  window.setTimeout(() => { notice.textContent = text; }, 30);
}

// --- The message box --------------------------------------------------------------

// A modal box; on closing, the focus goes where the command that showed it
// said, or back where it was.
function showBox(caption, texts) {
  fillMessageBox(caption, texts);
  openModal($('box'), $('boxOk'), (before) => {
    $('boxAlert').replaceChildren();
    applyPendingFocus(before);
    return null;
  });
}

function applyPendingFocus(fallback) {
  const target = state.pendingFocus ?? fallback;
  state.pendingFocus = null;
  if (target && !target.hidden && target.isConnected) {
    target.focus();
    if (state.pendingSelect) target.select();
    if (state.pendingEnd) target.setSelectionRange(target.value.length, target.value.length);
  }
  state.pendingSelect = false;
  state.pendingEnd = false;
}

// --- Replaying the core's display operations --------------------------------------

function replay(json) { replayEvents(JSON.parse(json).events); }

function replayEvents(events) {
  const problems = [];
  let fault = null;
  for (const e of events) {
    switch (e.op) {
      case 'setup': setup(e.field); break;
      case 'label2': setResultLine($('Label2'), e.text, e.spoken); break;
      case 'label8': setResultLine($('Label8'), e.text, e.spoken); break;
      case 'showPanel3': $('Panel3').hidden = false; break;
      case 'clearMemo': $('Memo1').replaceChildren(); break;
      case 'table': showTermTable($('Memo1'), e.columns, e.rows, e.lines, $('Memo1').getAttribute('aria-label')); break;
      case 'empty': edits[e.field].value = ''; break;
      case 'text': edits[e.field].value = e.text; break;
      case 'twoDecimals': $('CheckBox1').checked = e.field === 1; break;
      case 'focus': state.pendingFocus = edits[e.field]; state.pendingSelect = false; break;
      case 'select': state.pendingFocus = edits[e.field]; state.pendingSelect = true; break;
      case 'caretEnd': state.pendingFocus = edits[e.field]; state.pendingEnd = true; break;
      case 'problem': problems.push(e.text); break;
      case 'fault': fault = e.text; break;
      case 'announce': announce(e.spoken); break;
      case 'withdraw': $('notice').textContent = ''; break;
      case 'done': derivationStale(); break;
    }
  }
  if (problems.length > 0) showBox('Ups ', problems);
  if (fault !== null) showBox('Talvo', problems.length > 0 ? [...problems, fault] : [fault]);
  if (!$('box').open) applyPendingFocus(null);
}

// The mode's presentation (the desktop panel's set-up).
function setup(mode) {
  const known = mode === 1;
  state.mode = mode;
  $('start').hidden = true;
  $('Panel1').hidden = false;
  $('Panel2').hidden = false;
  $('Panel2').className = known ? 'knownRate' : 'unknownRate';
  $('Memo1').replaceChildren();
  $('Panel3').hidden = true;
  $('CheckBox1Label').hidden = !known;
  $('CheckBox1').checked = false;
  edits[1].hidden = !known;
  $('Label9').hidden = !known;
  edits[5].hidden = known;
  $('modeKnown').setAttribute('aria-pressed', String(known));
  $('modeUnknown').setAttribute('aria-pressed', String(!known));
  $('notice').textContent = '';
  nameControls(mode);
  if ($('Label2').textContent === '') setResultLine($('Label2'), 'Rentefod pr. termin: ', 'Rentefod pr. termin: ');
  if ($('Label8').textContent === '') setResultLine($('Label8'), 'Beløb pr. termin:', 'Beløb pr. termin:');
}

// The mode's words and the controls' names, as the desktop has them.
function nameControls(mode) {
  const names = JSON.parse(core.panelNames(mode));
  $('Label1').textContent = names.title;
  $('Label3').textContent = names.inputHeading;
  $('Label4').textContent = names.outputHeading;
  for (let field = 1; field <= 5; ++field) {
    edits[field].setAttribute('aria-label', names.edits[field - 1].name);
    edits[field].setAttribute('aria-description', names.edits[field - 1].description);
  }
  $('Label2').setAttribute('aria-description', names.label2);
  $('Label8').setAttribute('aria-description', names.label8);
  $('Memo1').setAttribute('aria-label', names.memo1Name);
  $('Memo1').setAttribute('aria-description', names.memo1);
  const { keys, hints } = names;
  const describe = (id, hint, key) => {
    $(id).title = hint;
    $(id).setAttribute('aria-description', `${hint.endsWith('.') ? hint : `${hint}.`} ${keys.lead}${key}`);
  };
  describe('SpeedButton1', hints.print, keys.print);
  describe('SpeedButton2', hints.heading, keys.heading);
  describe('SpeedButton3', hints.copy, keys.copy);
  describe('BitBtn1', hints.ok, keys.ok);
  describe('SpeedButton4', hints.clear, keys.clear);
  describe('CheckBox1', hints.twoDecimals, keys.twoDecimals);
}

// --- Commands -------------------------------------------------------------------------

function chooseMode(mode) {
  hideDerivation();
  replay(panel.chooseMode(mode));
}

function okCommand() { replay(panel.ok(fieldTexts())); }

function clearCommand() { replay(panel.clear()); }

function twoDecimalsCommand() { replay(panel.setTwoDecimals($('CheckBox1').checked)); }

// The report for paper or the clipboard, or the reason there is none.
function report(print) {
  const answer = JSON.parse(panel.report(state.heading, print, fieldTexts()));
  if (answer.problem) {
    showBox('Ups ', [answer.problem]);
    return null;
  }
  return answer;
}

function printCommand() {
  const answer = report(true);
  if (!answer) return;
  $('printReport').textContent = answer.lines.join('\n');
  printAs('report');
}

function copyCommand() {
  const answer = report(false);
  if (!answer) return;
  if (copyTexts(answer.clipboard, answer.html)) replay(panel.copied());
}

// The edit refuses a text that would not stand as one line of the report,
// as the desktop's does, and keeps the text it had; the refusal is said in
// the dialog.
let acceptedHeadingText = '';
$('headingText').addEventListener('input', () => {
  const edit = $('headingText');
  const why = core.headingRefusal(edit.value);
  $('headingProblem').textContent = why;
  if (why) edit.value = acceptedHeadingText;
  else acceptedHeadingText = edit.value;
});

function headingCommand() {
  const dialog = $('Overskrif');
  $('headingText').value = state.heading;
  acceptedHeadingText = state.heading;
  $('headingProblem').textContent = '';
  openModal(dialog, $('headingText'));
}

// The heading is taken as OK (or Enter in the edit) submits the dialog, at
// once: the dialog's close event comes a task later, when a print or copy
// command typed straight after OK may already have made its report.
$('Overskrif').querySelector('form').addEventListener('submit', (event) => {
  if (event.submitter?.value !== 'ok') return;
  const text = $('headingText').value;
  if (core.headingRefusal(text)) {
    event.preventDefault();  // the dialog stays, with the refusal said
    return;
  }
  state.heading = text;
});

// --- The derivation ------------------------------------------------------------------

let derivationShown = false;

function derivationStale() { if (derivationShown) showDerivation(); }

function hideDerivation() {
  derivationShown = false;
  if ($('derivation').open) $('derivation').close();
}

const timelineDraw = (width, height, charWidth, lineHeight) =>
  JSON.parse(panel.timeline(width, height, charWidth, lineHeight));

// The time line at the width of its box, so its labels keep their size,
// but never narrower than its legend needs: on a phone it is drawn wider
// and scaled down. Its viewBox scales it as the box changes.
function drawTimelineInBox() {
  const svg = $('timeline');
  const width = Math.max(440, Math.min(1000, Math.round(svg.parentElement.clientWidth || 900)));
  const height = Math.round(Math.max(260, Math.min(400, width * 0.45)));
  drawTimeline(svg, timelineDraw, width, height);
}

function showDerivation() {
  const answer = JSON.parse(panel.derivation());
  if (answer.problem) {
    showBox('Ups ', [answer.problem]);
    return;
  }
  derivationShown = true;
  openModal($('derivation'), $('derivationClose'));
  $('derivationFormula').innerHTML = answer.formula;  // the core's own HTML
  $('balanceSection').hidden = !answer.hasBalance;
  showCells($('balanceTable'), answer.columns, answer.rows, 'Saldo termin for termin');
  $('balanceNotes').replaceChildren(...answer.notes.map((html) => {
    const p = document.createElement('p');
    p.innerHTML = html;  // the core's markup of a note
    return p;
  }));
  $('csvButton').hidden = !answer.hasBalance;
  drawTimelineInBox();
}

function downloadCsv() {
  download(new Blob([panel.balanceCsv()], { type: 'text/csv;charset=utf-8' }), 'saldo.csv');
}

// The derivation's copy and print are refused as the report's are.
function derivationOutput(print) {
  const answer = JSON.parse(panel.derivationOutput(state.heading, print, fieldTexts()));
  if (answer.problem) {
    showBox('Ups ', [answer.problem]);
    return null;
  }
  return answer;
}

function copyDerivation() {
  const answer = derivationOutput(false);
  if (answer) copyTexts(answer.text, answer.html);
}

function printDerivation() {
  const answer = derivationOutput(true);
  if (!answer) return;
  preparePrintCopy($('printDerivation'), answer.headingLines,
    [$('derivationTitle'), $('derivationFormula'), $('timeline').parentElement, $('balanceSection')]);
  printAs('derivation', answer.jobName);
}

function saveSvg() {
  const text = timelineSvgText(timelineDraw);
  download(new Blob([text], { type: 'image/svg+xml' }), 'tidslinje.svg');
}

async function savePng() {
  const blob = await timelinePngBlob(timelineDraw);
  if (blob) download(blob, 'tidslinje.png');
}

// --- Keys -------------------------------------------------------------------------------

function fieldOf(element) { return edits.indexOf(element); }

for (let field = 1; field <= 5; ++field) {
  const edit = edits[field];
  edit.addEventListener('keydown', (event) => {
    if (event.key !== 'Enter' || event.ctrlKey || event.altKey || event.metaKey) return;
    event.preventDefault();  // Enter never reaches the field
    replay(panel.enter(field, edit.value));
  });
  edit.addEventListener('beforeinput', (event) => {
    if (event.inputType !== 'insertText' || event.data === null) return;  // pasting bypasses
    const answer = JSON.parse(panel.typed(field, event.data));
    if (answer.answer !== 'take') event.preventDefault();
    if (answer.answer === 'replace') {
      edit.setRangeText(answer.text, edit.selectionStart, edit.selectionEnd, 'end');
    }
    replayEvents(answer.events);
  });
}

// The desktop's shortcuts, where the browser hands them to the page.
document.addEventListener('keydown', (event) => {
  if (!event.ctrlKey || event.altKey || event.metaKey) return;
  const key = event.key.toLowerCase();
  let command = null;
  if (key === 'p' && !event.shiftKey) command = printCommand;
  else if (key === 'h' && !event.shiftKey) command = headingCommand;
  else if (key === 'c' && event.shiftKey) command = copyCommand;
  else if (key === 'enter') command = okCommand;
  else if (key === 'r' && !event.shiftKey) command = clearCommand;
  else if (key === 'u' && !event.shiftKey) command = showDerivation;
  else if (event.code === 'Digit2' && state.mode === 1) {
    command = () => { $('CheckBox1').checked = !$('CheckBox1').checked; twoDecimalsCommand(); };
  }
  if (command === null || state.mode === 0) return;
  event.preventDefault();  // under a modal dialog too: Ctrl+R there reloads nothing
  if (modalOpen()) return;
  command();
});

$('modeKnown').addEventListener('click', () => chooseMode(1));
$('modeUnknown').addEventListener('click', () => chooseMode(2));
$('BitBtn1').addEventListener('click', okCommand);
$('SpeedButton4').addEventListener('click', clearCommand);
$('SpeedButton1').addEventListener('click', printCommand);
$('SpeedButton2').addEventListener('click', headingCommand);
$('SpeedButton3').addEventListener('click', copyCommand);
$('CheckBox1').addEventListener('change', twoDecimalsCommand);
$('Udregning1').addEventListener('click', showDerivation);
$('derivationClose').addEventListener('click', hideDerivation);
$('derivation').addEventListener('close', () => { derivationShown = false; });
$('csvButton').addEventListener('click', downloadCsv);
$('derivationCopy').addEventListener('click', copyDerivation);
$('derivationPrint').addEventListener('click', printDerivation);
$('pictureSvg').addEventListener('click', saveSvg);
$('picturePng').addEventListener('click', savePng);
$('boxOk').addEventListener('click', () => $('box').close());
$('aboutButton').addEventListener('click', () => showAbout(JSON.parse(core.about())));
document.body.dataset.ready = 'true';
