// SPDX-License-Identifier: GPL-3.0-or-later
// The term table and the balance as tables whose rows name their columns:
// a header cell for each column, and a cell that is empty says so to a
// screen reader ("tom", as the desktop's spoken rows do). Every row, of
// either table, is made by tableRow.

// One row of cells. An empty cell holds a hidden "tom"; a cell showing a
// negative amount is marked for the red the desktop shows it in.
export function tableRow(cells) {
  const row = document.createElement('tr');
  for (const text of cells) {
    const cell = document.createElement('td');
    if (text === '') {
      cell.className = 'empty';
      const said = document.createElement('span');
      said.className = 'sr-only';
      said.textContent = 'tom';
      cell.append(said);
    } else {
      if (text.startsWith('-')) cell.className = 'negative';
      cell.textContent = text;
    }
    row.append(cell);
  }
  return row;
}

// A table with the column names in its head and a body for the rows.
export function emptyTable(columns, caption) {
  const table = document.createElement('table');
  if (caption) {
    const c = document.createElement('caption');
    c.className = 'sr-only';
    c.textContent = caption;
    table.append(c);
  }
  const head = document.createElement('thead');
  const names = document.createElement('tr');
  for (const name of columns) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = name;
    names.append(th);
  }
  head.append(names);
  table.append(head, document.createElement('tbody'));
  return table;
}

// Puts the rows into the table's body at once, through tableRow.
export function fillRows(table, rows) {
  const body = table.tBodies[0];
  const part = document.createDocumentFragment();
  for (const cells of rows) part.append(tableRow(cells));
  body.replaceChildren(part);
}

// Shows a table in its holder (which scrolls it where it is wider or
// longer than the room), replacing what the holder showed.
export function showTable(holder, columns, rows, caption) {
  const table = emptyTable(columns, caption);
  fillRows(table, rows);
  holder.replaceChildren(table);
  holder.scrollTop = 0;
  holder.scrollLeft = 0;
  return table;
}

// The term table shows the desktop's three columns for each half of a
// row. Lines the core did not lay out as rows are shown as they come.
export function showTermTable(holder, columns, rows, lines, caption) {
  if (rows.length > 0) {
    showTable(holder, [...columns, ...columns], rows, caption);
    return;
  }
  const pre = document.createElement('pre');
  pre.textContent = lines.join('\n');
  holder.replaceChildren(pre);
}
