// SPDX-License-Identifier: GPL-3.0-or-later
// The derivation's balance as a table whose rows are made as they come into
// view: a balance of 10000 terms has 10000 rows, of which a screenful and a
// margin exist at any time, fetched from the core in blocks. Spacer rows
// above and below keep the scroll bar true to the whole table. Every row is
// made by the tables' one row function, under the column names.
import { emptyTable, tableRow } from './tables.js';

const BLOCK = 200;   // rows fetched from the core at a time
const MARGIN = 30;   // rows made beyond the visible ones, each side

let current = null;  // the balance shown: its rows, blocks and table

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
  const rows = fetched.slice(first - offset, last - offset).map(tableRow);
  view.top.firstChild.style.height = `${first * height}px`;
  view.bottom.firstChild.style.height = `${(view.rows - last) * height}px`;
  view.body.replaceChildren(...(first > 0 ? [view.top] : []), ...rows,
    ...(last < view.rows ? [view.bottom] : []));
}

// Shows a balance of `count` rows under `columns` in `holder` (the region
// that scrolls it); fetch(first, count) answers the core's rows as JSON.
export function showBalance(holder, columns, count, fetch, caption) {
  const table = emptyTable(columns, caption);
  table.className = 'balance';
  table.setAttribute('aria-rowcount', String(count + 1));
  holder.replaceChildren(table);
  holder.scrollTop = 0;
  holder.scrollLeft = 0;
  const body = table.tBodies[0];
  const view = {
    rows: count, fetch, blocks: new Map(), generation: 0, scroller: holder, body,
    top: spacer(columns.length), bottom: spacer(columns.length), rowHeight: 0,
  };
  current = view;
  // The height of a row, from one made to measure.
  const probe = tableRow(columns);
  body.replaceChildren(probe);
  view.rowHeight = probe.getBoundingClientRect().height || 20;
  body.replaceChildren();
  if (!holder.dataset.lazy) {
    holder.dataset.lazy = 'true';
    let queued = false;
    holder.addEventListener('scroll', () => {
      if (queued || current === null || current.scroller !== holder) return;
      queued = true;
      requestAnimationFrame(() => {
        queued = false;
        if (current?.scroller === holder) render(current);
      });
    });
  }
  return render(view);
}

export function hideBalance(holder) {
  current = null;
  holder.replaceChildren();
}

// Every row of the balance shown, into `body` (of a printed copy).
export async function fillAllRows(body) {
  const view = current;
  if (view === null) return;
  const blocks = [];
  for (let b = 0; b * BLOCK < view.rows; ++b) blocks.push(block(view, b));
  const part = document.createDocumentFragment();
  for (const cells of (await Promise.all(blocks)).flat()) part.append(tableRow(cells));
  body.replaceChildren(part);
}
