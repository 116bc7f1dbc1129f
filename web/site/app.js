// SPDX-License-Identifier: GPL-3.0-or-later
// The page's behaviour: hands every command to the core module's panel
// (mode, a key typed or Enter in a field, OK, the two-decimals box, clear,
// report, derivation) and replays what it answers with. The page decides
// nothing itself: the panel says which keys a field takes, what a screen
// reader is told and where the focus goes; the page shows messages in a
// box of its own. The core runs in a worker (core_client.js); each command
// runs in turn (serial) and reads the fields when its turn comes.
import { onCorePartMissing, serial, startCore } from './core_client.js';
import { drawTimeline } from './timeline.js';
import { showTermTable } from './tables.js';
import { fillAllRows, hideBalance, showBalance } from './balance_view.js';
import { noteCalculation, startFiles } from './files.js';
import { fillMessageBox, modalOpen, openModal, showAbout } from './dialogs.js';
import {
  copyTexts, download, preparePrintCopy, printAs, timelinePngBlob, timelinePngDataUrl, timelineSvgText,
} from './derivation_export.js';

let core;
try {
  core = await startCore();
} catch (why) {
  // The page stays, its controls disabled, with the reason said.
  const problem = document.getElementById('loadProblem');
  problem.textContent = String(why);
  problem.classList.add('now');
  problem.setAttribute('role', 'alert');
  throw new Error(String(why));
}
const call = (name, ...args) => core.call(name, ...args);
const PANEL_NAMES = Object.fromEntries((await Promise.all([call('panelNames', 1), call('panelNames', 2)]))
  .map((json, i) => [i + 1, JSON.parse(json)]));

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
      case 'done': noteCalculation(); derivationStale(); break;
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
  const names = PANEL_NAMES[mode];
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

async function chooseMode(mode) {
  hideDerivation();
  replay(await call('chooseMode', mode));
}

async function okCommand() { replay(await call('ok', fieldTexts())); }

async function clearCommand() { replay(await call('clear')); }

async function twoDecimalsCommand() { replay(await call('setTwoDecimals', $('CheckBox1').checked)); }

// The report for paper or the clipboard, or the reason there is none.
async function report(print) {
  const answer = JSON.parse(await call('report', state.heading, print, fieldTexts()));
  if (answer.problem) {
    showBox('Ups ', [answer.problem]);
    return null;
  }
  return answer;
}

async function printCommand() {
  const answer = await report(true);
  if (!answer) return;
  $('printReport').textContent = answer.lines.join('\n');
  printAs('report');
}

async function copyCommand() {
  const answer = await report(false);
  if (!answer) return;
  if (copyTexts(answer.clipboard, answer.html)) replay(await call('copied'));
}

// The edit refuses a text that would not stand as one line of the report,
// as the desktop's does, and keeps the text it had; the refusal is said in
// the dialog.
let acceptedHeadingText = '';
$('headingText').addEventListener('input', () => {
  const edit = $('headingText');
  const text = edit.value;
  serial(() => checkHeading(edit, text));
});
async function checkHeading(edit, text) {
  const why = await call('headingRefusal', text);
  $('headingProblem').textContent = why;
  if (why) edit.value = acceptedHeadingText;
  else acceptedHeadingText = text;
}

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
// The dialog closes when the rule has said yes; a refused text leaves it
// open, with the refusal said.
$('Overskrif').querySelector('form').addEventListener('submit', (event) => {
  if (event.submitter?.value !== 'ok') return;
  event.preventDefault();
  const text = $('headingText').value;
  serial(async () => {
    const why = await call('headingRefusal', text);
    if (why) {
      $('headingProblem').textContent = why;
      return;
    }
    state.heading = text;
    $('Overskrif').close('ok');
  });
});

// --- The derivation ------------------------------------------------------------------

let derivationShown = false;

// A recalculation while the derivation is open shows it anew, after the
// commands waiting now.
function derivationStale() { if (derivationShown) serial(showDerivation); }

function hideDerivation() {
  derivationShown = false;
  if ($('derivation').open) $('derivation').close();
  hideBalance($('balanceTable'));
}

const timelineDraw = async (width, height, charWidth, lineHeight) =>
  JSON.parse(await call('timeline', width, height, charWidth, lineHeight));

// The time line at the width of its box, so its labels keep their size,
// but never narrower than its legend needs: on a phone it is drawn wider
// and scaled down. Its viewBox scales it as the box changes.
function drawTimelineInBox() {
  const svg = $('timeline');
  const width = Math.max(440, Math.min(1000, Math.round(svg.parentElement.clientWidth || 900)));
  const height = Math.round(Math.max(260, Math.min(400, width * 0.45)));
  return drawTimeline(svg, timelineDraw, width, height);
}

// The formula part at once; the balance's rows as they come into view.
async function showDerivation() {
  const answer = JSON.parse(await call('derivation'));
  if (answer.problem) {
    showBox('Ups ', [answer.problem]);
    return;
  }
  derivationShown = true;
  openModal($('derivation'), $('derivationClose'));
  $('derivationFormula').innerHTML = answer.formula;  // the core's own HTML
  $('balanceSection').hidden = !answer.hasBalance;
  const shown = showBalance($('balanceTable'), answer.columns, answer.rows,
    (first, count) => call('balanceRows', first, count), 'Saldo termin for termin');
  $('balanceNotes').replaceChildren(...answer.notes.map((html) => {
    const p = document.createElement('p');
    p.innerHTML = html;  // the core's markup of a note
    return p;
  }));
  $('csvButton').hidden = !answer.hasBalance;
  await Promise.all([shown, drawTimelineInBox()]);
}

// The balance of the last calculation as CSV, from the panel as from the
// derivation; without a calculation, why not.
async function downloadCsv() {
  const csv = await call('balanceCsv');
  if (csv === '') {
    const answer = JSON.parse(await call('derivation'));
    showBox('Ups ', [answer.problem ?? 'Beregningen har ingen saldo']);
    return;
  }
  download(new Blob([csv], { type: 'text/csv;charset=utf-8' }), 'saldo.csv');
}

// The derivation's copy and print are refused as the report's are. The
// copy carries the time line as a picture, drawn before it is asked for.
async function derivationOutput(print, picture = '') {
  const answer = JSON.parse(await call('derivationOutput', state.heading, print, fieldTexts(), picture));
  if (answer.problem) {
    showBox('Ups ', [answer.problem]);
    return null;
  }
  return answer;
}

async function copyDerivation() {
  const answer = await derivationOutput(false, await timelinePngDataUrl(timelineDraw));
  if (answer) copyTexts(answer.text, answer.html);
}

// The printed copy has every row of the balance, not only those in view.
async function printDerivation() {
  const answer = await derivationOutput(true);
  if (!answer) return;
  preparePrintCopy($('printDerivation'), answer.headingLines,
    [$('derivationTitle'), $('derivationFormula'), $('timeline').parentElement, $('balanceSection')]);
  const body = $('printDerivation').querySelector('table.balance tbody');
  if (body) await fillAllRows(body);
  printAs('derivation', answer.jobName);
}

async function saveSvg() {
  const text = await timelineSvgText(timelineDraw);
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
    serial(async () => replay(await call('enter', field, edit.value)));
  });
  // A key's text waits for the panel's answer and is then put in at the
  // caret, or refused, or replaced.
  edit.addEventListener('beforeinput', (event) => {
    if (event.inputType !== 'insertText' || event.data === null) return;  // pasting bypasses
    event.preventDefault();
    const data = event.data;
    serial(async () => {
      const answer = JSON.parse(await call('typed', field, data));
      if (answer.answer !== 'refuse') {
        const text = answer.answer === 'replace' ? answer.text : data;
        edit.setRangeText(text, edit.selectionStart, edit.selectionEnd, 'end');
        edit.dispatchEvent(new Event('input', { bubbles: true }));
      }
      replayEvents(answer.events);
    });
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
    command = () => { $('CheckBox1').checked = !$('CheckBox1').checked; return twoDecimalsCommand(); };
  }
  if (command === null || state.mode === 0) return;
  event.preventDefault();  // under a modal dialog too: Ctrl+R there reloads nothing
  // Whether a dialog holds the keys is asked when the command's turn comes:
  // a print typed straight after the heading's OK waits for the heading to
  // be taken and its dialog closed, while under a dialog that stays open
  // the command does nothing.
  serial(() => (modalOpen() ? undefined : command()));
});

const onClick = (id, command) => $(id).addEventListener('click', () => serial(command));
onClick('modeKnown', () => chooseMode(1));
onClick('modeUnknown', () => chooseMode(2));
onClick('BitBtn1', okCommand);
onClick('SpeedButton4', clearCommand);
onClick('SpeedButton1', printCommand);
onClick('SpeedButton2', headingCommand);
onClick('SpeedButton3', copyCommand);
$('CheckBox1').addEventListener('change', () => serial(twoDecimalsCommand));
onClick('Udregning1', showDerivation);
$('derivationClose').addEventListener('click', hideDerivation);
$('derivation').addEventListener('close', () => { derivationShown = false; });
onClick('csvButton', downloadCsv);
onClick('panelCsv', downloadCsv);
onClick('derivationCopy', copyDerivation);
onClick('derivationPrint', printDerivation);
onClick('pictureSvg', saveSvg);
onClick('picturePng', savePng);
$('boxOk').addEventListener('click', () => $('box').close());
onCorePartMissing((why) => showBox('Talvo', [why]));
onClick('aboutButton', async () => showAbout(JSON.parse(await call('about'))));
startFiles({
  call, serial, replayEvents, showBox,
  heading: () => state.heading,
  setHeading: (heading) => { state.heading = heading; },
  mode: () => state.mode,
});
for (const button of document.querySelectorAll('.modes button')) button.disabled = false;
$('loadProblem').hidden = true;
// Kept for use without a network after this visit (sw.js). On a later
// visit the worker keeps the whole core as well.
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.controller?.postMessage('keep-later');
  navigator.serviceWorker.register('sw.js').catch(() => {});
}
document.body.dataset.ready = 'true';
