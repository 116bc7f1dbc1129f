// SPDX-License-Identifier: GPL-3.0-or-later
// The session's list of calculations and its files, as the desktop has
// them: every calculation that succeeds goes on the list (the core keeps
// it), a row brings its calculation back on the panel, "Åbn beregninger"
// reads a .talvo file chosen or dropped on the page with the desktop's
// strict reader and messages, and "Gem beregninger" saves the list as one
// (a download).
import { askQuestion } from './dialogs.js';

const $ = (id) => document.getElementById(id);
let page = null;  // {call, serial, replay, showBox, fieldTexts, heading, setHeading, mode}

function showList(json) {
  const view = JSON.parse(json);
  $('calculations').hidden = view.rows.length === 0;
  $('calculationsSummary').textContent = view.summary;
  const table = $('calculationsTable');
  const head = document.createElement('tr');
  for (const name of view.columns) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    head.append(th);
  }
  table.tHead.replaceChildren(head);
  table.tBodies[0].replaceChildren(...view.rows.map((cells, index) => {
    const row = document.createElement('tr');
    for (const [column, cell] of cells.entries()) {
      const td = document.createElement('td');
      if (column === 0) {
        // The row's button: its calculation back on the panel.
        const button = document.createElement('button');
        button.type = 'button';
        button.className = 'listed';
        button.textContent = cell || '–';
        button.setAttribute('aria-label', `Vis beregning ${index + 1}${cell ? `: ${cell}` : ''}`);
        button.addEventListener('click', () => page.serial(() => showListed(index)));
        td.append(button);
      } else {
        td.textContent = cell;
      }
      row.append(td);
    }
    return row;
  }));
}

async function showListed(index) {
  const answer = JSON.parse(await page.call('showListed', index, page.mode()));
  page.setHeading(answer.heading ?? '');
  page.replayEvents(answer.events);
}

// A calculation was shown: it goes on the list with the heading of now.
export function noteCalculation() {
  page.serial(async () => showList(await page.call('noteCalculation', page.heading())));
}

async function openFile(file) {
  const text = await file.text();
  let answer = JSON.parse(await page.call('openFile', file.name, text, false));
  if (answer.ask) {
    if (!(await askQuestion(answer.ask))) return;
    answer = JSON.parse(await page.call('openFile', file.name, text, true));
  }
  if (answer.problem) {
    page.showBox('Talvo', answer.problem.split('\n').filter((line) => line !== ''));
    return;
  }
  showList(JSON.stringify(answer));
}

async function saveFile() {
  const answer = JSON.parse(await page.call('saveFile'));
  if (answer.problem) {
    page.showBox('Talvo', [answer.problem]);
    return;
  }
  const blob = new Blob([answer.text], { type: 'text/plain;charset=utf-8' });
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = 'beregninger.talvo';
  document.body.append(link);
  link.click();
  link.remove();
  window.setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

export function startFiles(hooks) {
  page = hooks;
  const picker = $('fileOpen');
  $('openCalculations').addEventListener('click', () => picker.click());
  picker.addEventListener('change', () => {
    const [file] = picker.files;
    picker.value = '';
    if (file) page.serial(() => openFile(file));
  });
  $('saveCalculations').addEventListener('click', () => page.serial(saveFile));
  // A file dropped anywhere on the page is opened as the picker opens it.
  document.addEventListener('dragover', (event) => {
    if ([...event.dataTransfer.types].includes('Files')) event.preventDefault();
  });
  document.addEventListener('drop', (event) => {
    const [file] = event.dataTransfer.files;
    if (!file) return;
    event.preventDefault();
    page.serial(() => openFile(file));
  });
}
