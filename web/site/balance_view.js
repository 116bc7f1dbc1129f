// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation's text with its balance as a table whose rows are made as
// they come into view: a balance of 10000 terms has 10000 rows, of which a
// screenful and a margin exist at any time, fetched from the core in
// blocks. Spacer rows above and below keep the scroll bar true to the
// whole table.
const BLOCK = 200;   // rows fetched from the core at a time
const MARGIN = 30;   // rows made beyond the visible ones, each side

let current = null;  // the balance shown: its rows, blocks and table

// One row of the balance: the term and its five amounts, a negative amount
// in the derivation's red.
export function balanceRow(cells) {
  const row = document.createElement('tr');
  for (const cell of cells) {
    const td = document.createElement('td');
    td.textContent = cell;
    if (cell.startsWith('-')) td.className = 'negative';
    row.append(td);
  }
  return row;
}

function spacer(columns) {
  const row = document.createElement('tr');
  row.className = 'spacer';
  row.setAttribute('aria-hidden', 'true');
  const td = document.createElement('td');
  td.colSpan = columns;
  row.append(td);
  return row;
}

async function block(view, index) {
  if (!view.blocks.has(index)) {
    view.blocks.set(index, view.fetch(index * BLOCK, BLOCK).then((json) => JSON.parse(json).rows));
  }
  return view.blocks.get(index);
}

// Makes the rows that are in view now (and the margin around them).
async function render(view) {
  const generation = ++view.generation;
  const height = view.rowHeight;
  const first = Math.max(0, Math.floor(view.scroller.scrollTop / height) - MARGIN);
  const last = Math.min(view.rows, Math.ceil((view.scroller.scrollTop + view.scroller.clientHeight) / height) + MARGIN);
  const blocks = [];
  for (let b = Math.floor(first / BLOCK); b * BLOCK < last; ++b) blocks.push(block(view, b));
  const fetched = (await Promise.all(blocks)).flat();
  if (generation !== view.generation || current !== view) return;
  const offset = Math.floor(first / BLOCK) * BLOCK;
  const rows = fetched.slice(first - offset, last - offset).map(balanceRow);
  view.top.firstChild.style.height = `${first * height}px`;
  view.bottom.firstChild.style.height = `${(view.rows - last) * height}px`;
  view.top.hidden = first === 0;
  view.bottom.hidden = last === view.rows;
  view.body.replaceChildren(view.top, ...rows, view.bottom);
  view.first = first;
  view.last = last;
}

// Shows the derivation `answer` ({formula, columns, rows, notes}) in
// `holder`; fetch(first, count) answers the core's rows as JSON.
export function showBalance(holder, answer, fetch) {
  hideBalance(holder);
  const formula = document.createElement('div');
  formula.innerHTML = answer.formula;  // the core's own HTML
  const notes = document.createElement('div');
  notes.innerHTML = answer.notes;
  if (answer.rows === 0) {
    holder.replaceChildren(formula, notes);
    return;
  }
  const scroller = document.createElement('div');
  scroller.className = 'balanceScroll';
  scroller.tabIndex = 0;
  scroller.setAttribute('role', 'region');
  scroller.setAttribute('aria-label', `Saldo, ${answer.rows} terminer`);
  const table = document.createElement('table');
  table.className = 'balance';
  table.setAttribute('aria-rowcount', String(answer.rows + 1));
  const head = table.createTHead().insertRow();
  for (const name of answer.columns) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    head.append(th);
  }
  const body = table.createTBody();
  scroller.append(table);
  holder.replaceChildren(formula, scroller, notes);
  const view = {
    rows: answer.rows, fetch, blocks: new Map(), generation: 0, scroller, body,
    top: spacer(answer.columns.length), bottom: spacer(answer.columns.length),
    rowHeight: 0, first: 0, last: 0,
  };
  current = view;
  // The height of a row, from one made to measure.
  const probe = balanceRow(answer.columns);
  body.replaceChildren(probe);
  view.rowHeight = probe.getBoundingClientRect().height || 20;
  body.replaceChildren();
  let queued = false;
  scroller.addEventListener('scroll', () => {
    if (queued) return;
    queued = true;
    requestAnimationFrame(() => {
      queued = false;
      render(view);
    });
  });
  return render(view);
}

export function hideBalance(holder) {
  current = null;
  holder.replaceChildren();
}
