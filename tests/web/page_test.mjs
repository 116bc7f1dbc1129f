// SPDX-License-Identifier: GPL-3.0-or-later
// Drives Talvo's web page in headless Chromium, by role and accessible name,
// as a student types: each case of the table below is typed field by field
// with Enter, and what the page shows (result line, "Ups " messages, faults,
// term table) is compared with talvo-beregn given the texts that the
// fields then hold. Then the balance CSV download, the printed report with
// a heading, the report's copy as plain text and as a table, and the
// status text read to a screen reader.
//
//   node page_test.mjs URL TALVO_BEREGN [CHROMIUM]
import { chromium } from 'playwright-core';
import { check, chromiumOptions, finish } from './chromium.mjs';
import { execFileSync, spawnSync } from 'node:child_process';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';

const [url, beregn, browserPath = '/usr/bin/chromium'] = process.argv.slice(2);
const OPTIONS = [null, '--rente', '--ind-terminer', '--ind-beloeb', '--ud-terminer', '--ud-beloeb'];
// The fields a student fills in each mode, in the Enter chain's order.
const ORDER = { 1: [1, 2, 3, 4], 2: [2, 3, 4, 5] };
const NAMES = {
  1: [null, 'Rentefod pr. termin i procent', 'Inddata (Givet beløb), termin(er)',
    'Inddata (Givet beløb), beløb pr. termin', 'Uddata (Beregnet beløb), termin(er)',
    'Uddata (Beregnet beløb), beløb pr. termin'],
  2: [null, 'Rentefod pr. termin i procent', 'Inddata Udbetaling, termin(er)',
    'Inddata Udbetaling, beløb pr. termin', 'Uddata Tilbagebetaling, termin(er)',
    'Uddata Tilbagebetaling, beløb pr. termin'],
};

// mode 1 known rate, 2 unknown; typed: the keys for each field in order.
const CASES = [
  { name: 'known rate, series to one term', mode: 1, typed: ['5', '1..3', '100', '5'] },
  { name: 'known rate, one term to series, two decimals', mode: 1, two: true, typed: ['5', '1', '1000', '2..4'] },
  { name: 'known rate, decimal comma typed in rate and amount', mode: 1, two: true, typed: ['5,5', '..12', '1000,5', '13..24'] },
  { name: 'known rate, series to series at zero rate', mode: 1, typed: ['0', '1..12', '1000', '13..24'] },
  { name: 'known rate, discounting back', mode: 1, two: true, typed: ['5', '10', '1000', '1'] },
  { name: 'known rate, exponent form', mode: 1, typed: ['100', '1', '10000000', '21'] },
  { name: 'known rate, largest amount', mode: 1, typed: ['101', '1', '1', '10000'] },
  { name: 'known rate, 10000-term table', mode: 1, two: true, typed: ['0,5', '1..5000', '10000000', '5001..10000'] },
  { name: 'known rate, growth factor beyond the guard', mode: 1, typed: ['102', '1', '1', '10000'] },
  { name: 'known rate, fault: output factor fails', mode: 1, typed: ['200', '1', '1000', '1..10000'] },
  { name: 'known rate, fault: no output terms', mode: 1, typed: ['5', '1', '100', '5..4'] },
  { name: 'refused: rate above its limit', mode: 1, typed: ['10000,5', '1', '100', '5'] },
  { name: 'refused: end term missing', mode: 1, typed: ['5', '5..', '100', '5'] },
  { name: 'refused: comma in a term field', mode: 1, typed: ['5', '1,5', '100', '5'] },
  { name: 'refused: term above its limit', mode: 1, typed: ['5', '1', '100', '10001'] },
  { name: 'refused: term not read, then above its limit', mode: 1, typed: ['5', '12000.5', '100', '5'] },
  { name: 'refused: amount below its limit', mode: 1, typed: ['5', '1', '0,99', '5'] },
  { name: 'refused silently: two points in the rate', mode: 1, typed: ['1.2.3', '1', '100', '5'] },
  { name: 'letters and signs never reach a field', mode: 1, typed: ['5', '1..3x', '-100a', '5 '] },
  { name: 'unknown rate, series to series', mode: 2, typed: ['1..12', '1000', '13..24', '1100'] },
  { name: 'unknown rate, loan repaid over ten terms', mode: 2, typed: ['1', '1000', '2..11', '130'] },
  { name: 'unknown rate, decimal comma in amounts', mode: 2, typed: ['1..2', '100,5', '3..5', '75,25'] },
  { name: 'unknown rate, largest range', mode: 2, typed: ['1', '1000', '2..10000', '1'] },
  { name: 'unknown rate, repayment before payout', mode: 2, typed: ['5', '1000', '1..3', '400'] },
  { name: 'unknown rate, repayment too small', mode: 2, typed: ['1', '1000', '2..3', '100'] },
  { name: 'unknown rate, rate above 10000 %', mode: 2, typed: ['1', '1', '2', '1000000'] },
  { name: 'refused: amount above its limit (unknown rate)', mode: 2, typed: ['1', '10000000,01', '2..3', '100'] },
];

const same = (a, b) => JSON.stringify(a) === JSON.stringify(b);

function runBeregn(args) {
  const r = spawnSync(beregn, args, { encoding: 'utf8' });
  return { status: r.status, out: r.stdout, err: r.stderr };
}

// What talvo-beregn shows for the fields: its result line as the panel
// writes it, its messages without the option that leads them (the lines
// it adds where the desktop only selects the text are left out), and the
// report's term table.
function beregnView(mode, texts, two) {
  const args = [];
  for (const f of ORDER[mode]) args.push(OPTIONS[f], texts[f]);
  if (two) args.push('--to-decimaler');
  const r = runBeregn(args);
  const messages = r.err.split('\n').filter((l) => l !== '')
    .filter((l) => !/ kan ikke læses som /.test(l))
    .map((l) => l.replace(/^talvo-beregn: --[a-z-]+: /, ''));
  let result = null;
  let table = [];
  if (r.status === 0) {
    const lines = r.out.replace(/\n$/, '').split('\n');
    if (mode === 1) {
      const amounts = lines.find((l) => l.startsWith('Beløb pr. termin:'));
      const label = 'Beløb pr. termin:   ';
      result = 'Beløb pr. termin: ' + amounts.slice(amounts.lastIndexOf(label) + label.length);
    } else {
      const rate = lines.find((l) => l.startsWith('Rentefod pr. termin:'));
      result = 'Rentefod pr. termin: ' + rate.slice('Rentefod pr. termin:   '.length);
    }
    // The report's table: its column names, then each row's numbers.
    table = lines.slice(8, -1).map((l) => l.split(/\s+/).filter((t) => t !== '')).filter((t) => t.length > 0);
  }
  return { args, status: r.status, messages, result, table };
}

// Rows of two balance CSVs. In whole øre every cell is exact and must be
// the same text. At full precision (amounts of 10^10 and more) the last of
// the 17 digits are each arithmetic's rounding noise, binary128 in the
// browser and 80-bit on the desktop, so such cells must agree within
// ROW_TOLERANCE of the row's largest amount.
const ROW_TOLERANCE = 1e-12;
const cellNumber = (cell) => Number(cell.replace(',', '.'));
function compareCsv(got, want) {
  let exact = 0;
  let largest = 0;
  const firstDifference = got.findIndex((row, i) => {
    if (row === want[i]) {
      ++exact;
      return false;
    }
    const a = row.split(';');
    const b = (want[i] ?? '').split(';');
    if (a.length !== b.length || a[0] !== b[0] || i === 0) return true;
    const scale = Math.max(...a.slice(1).map((x) => Math.abs(cellNumber(x)) || 0));
    return a.slice(1).some((x, k) => {
      if ((x === '') !== (b[k + 1] === '')) return true;
      const difference = Math.abs(cellNumber(x) - cellNumber(b[k + 1])) / scale;
      largest = Math.max(largest, difference);
      return !(difference <= ROW_TOLERANCE);
    });
  });
  return { firstDifference, exact, largest };
}

async function openPage(page) {
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
}

// The page's commands run in turn in the core's worker: waits until none
// is left.
async function settled(page) {
  await page.waitForFunction(() => document.body.dataset.busy === undefined);
}

// Closes every message box; returns the texts it showed, in order.
async function takeMessages(page) {
  await settled(page);
  const messages = [];
  const box = page.locator('#box');
  while (await box.isVisible()) {
    const alert = page.getByRole('alert');
    messages.push(...await alert.locator('p.message').allTextContents());
    await page.locator('#boxOk').click();
    // The box gives the focus and the selection back as its close event
    // runs, a task after the click; it empties its texts then.
    await page.waitForFunction(() => document.getElementById('boxAlert').childElementCount === 0);
  }
  return messages;
}

async function focusedName(page) {
  await settled(page);
  return page.evaluate(() => document.activeElement?.getAttribute('aria-label') ?? '');
}

async function typeCase(page, c) {
  await openPage(page);
  await page.getByRole('button', { name: c.mode === 1 ? 'Rentefod kendt' : 'Rentefod ukendt' }).click();
  if (c.two) await page.getByRole('checkbox', { name: 'Beregnet beløb med 2 decimaler' }).click();
  const order = ORDER[c.mode];
  const messages = [];
  let chainHeld = true;
  for (let i = 0; i < order.length; ++i) {
    const name = NAMES[c.mode][order[i]];
    // After an accepted entry the focus has moved here by itself.
    if (await focusedName(page) !== name) {
      if (i > 0 && messages.length === 0 && chainHeld) chainHeld = `focus not moved to ${name}`;
      await page.getByRole('textbox', { name, exact: true }).click();
    }
    await page.keyboard.type(c.typed[i], { delay: 5 });
    await settled(page);
    const before = await page.getByRole('textbox', { name, exact: true }).inputValue();
    await page.keyboard.press('Enter');
    const shown = await takeMessages(page);
    messages.push(...shown);
    if (await focusedName(page) === name && i + 1 < order.length) {
      // Refused (the text is selected for typing over), or silently so.
      const selected = await page.evaluate(() => {
        const e = document.activeElement;
        return e.selectionStart === 0 && e.selectionEnd === e.value.length;
      });
      check(selected || before === '', `${c.name}: refused text selected in ${name}`);
      chainHeld = chainHeld === true ? 'refused' : chainHeld;
    }
  }
  const texts = [];
  for (let f = 1; f <= 5; ++f) {
    texts[f] = await page.getByRole('textbox', { name: NAMES[c.mode][f], exact: true, includeHidden: true }).inputValue();
  }
  const line = await page.locator(c.mode === 1 ? '#Label8 span[aria-hidden]' : '#Label2 span[aria-hidden]').textContent();
  await settled(page);
  const tableShown = await page.locator('#Panel3').isVisible();
  // The term table as the report's: the column names, and each row's cells
  // that are not empty.
  const table = tableShown ? await page.getByRole('region', { name: 'Terminer og beløb' }).evaluate((region) => [
    [...region.querySelectorAll('thead th[scope="col"]')].map((th) => th.textContent),
    ...[...region.querySelectorAll('tbody tr')].map((tr) => [...tr.cells]
      .filter((td) => !td.classList.contains('empty')).map((td) => td.textContent)),
  ]) : [];
  await page.waitForTimeout(60);
  const status = await page.getByRole('status').textContent();
  return { texts, messages, line, table, status, chainHeld };
}

const userData = mkdtempSync(join(tmpdir(), 'talvo-chromium-'));
const downloads = mkdtempSync(join(tmpdir(), 'talvo-downloads-'));
const context = await chromium.launchPersistentContext(userData,
  chromiumOptions(browserPath, { acceptDownloads: true, downloadsPath: downloads }));
const page = context.pages()[0] ?? await context.newPage();
const pageErrors = [];
page.on('pageerror', (e) => pageErrors.push(String(e)));
// The page must need nothing but its own server.
await context.route('**/*', (route) => (route.request().url().startsWith(url) ? route.continue() : route.abort()));

try {
  console.log('case | page | talvo-beregn');
  for (const c of CASES) {
    const seen = await typeCase(page, c);
    const want = beregnView(c.mode, seen.texts, c.two);
    const shownResult = want.status === 0 ? want.result : null;
    const pageResult = want.status === 0 ? seen.line : null;
    check(same(seen.messages, want.messages), `${c.name}: messages`,
      `page ${JSON.stringify(seen.messages)} beregn ${JSON.stringify(want.messages)}`);
    check(pageResult === shownResult, `${c.name}: result line`, `page ${seen.line} beregn ${want.result}`);
    if (want.status === 0) {
      check(same(seen.table, want.table), `${c.name}: term table`,
        `page ${seen.table.length} rows, beregn ${want.table.length}: ` +
        `${JSON.stringify(seen.table.slice(0, 3))} | ${JSON.stringify(want.table.slice(0, 3))}`);
      // A decimal comma, and the exponent form in words.
      const spoken = shownResult.replace(/(\d)\.(\d)/g, '$1,$2')
        .replace(/E([+-])0*(\d+)/, (m, sign, digits) =>
          ` gange 10 opløftet i ${sign === '-' ? 'minus ' : ''}${digits}`);
      check(seen.status === spoken, `${c.name}: status text read as spoken`, `status "${seen.status}"`);
      check(seen.chainHeld === true, `${c.name}: Enter moved the focus field to field`, String(seen.chainHeld));
    }
    const describe = (result, messages) => result ?? (messages.join(' / ') || '(refused, no message)');
    console.log(`${c.name} | ${describe(pageResult, seen.messages)} | ${describe(want.result, want.messages)}`);
  }

  // The balance as CSV, in both modes, row for row.
  for (const c of [CASES[0], CASES[2], CASES[19], CASES[7]]) {
    const seen = await typeCase(page, c);
    await page.getByRole('button', { name: 'Udregning' }).click();
    await settled(page);
    await page.getByRole('img', { name: /^Tidslinje/ }).waitFor();
    // The core's drawing reached the SVG: the balance line, the axis caption.
    const drawn = await page.locator('#timeline').evaluate((svg) => ({
      texts: [...svg.querySelectorAll('text')].map((t) => t.textContent),
      balance: svg.querySelectorAll('polyline').length,
    }));
    check(drawn.balance === 1 && drawn.texts.includes('Termin'), `${c.name}: time line drawn`,
      `${drawn.balance} polylines, texts ${JSON.stringify(drawn.texts.slice(0, 6))}`);
    const [download] = await Promise.all([
      page.waitForEvent('download'),
      page.getByRole('button', { name: 'Hent saldo som CSV' }).click(),
    ]);
    const file = await download.path();
    const got = readFileSync(file, 'utf8').split('\n');
    const args = beregnView(c.mode, seen.texts, c.two).args.concat(['--csv', '-']);
    const want = execFileSync(beregn, args, { encoding: 'utf8' }).split('\n');
    const compared = compareCsv(got, want);
    check(got.length === want.length && compared.firstDifference < 0, `${c.name}: balance CSV row for row`,
      `rows ${got.length} vs ${want.length}; first difference at ${compared.firstDifference}: ` +
      `${got[compared.firstDifference]} | ${want[compared.firstDifference]}`);
    console.log(`CSV ${c.name}: ${got.length - 2} rows, ${compared.exact} identical, ` +
      `largest difference ${compared.largest.toExponential(2)} of the row's largest amount`);
  }

  // The printed report carries the heading and the report's lines.
  {
    const c = CASES[1];
    const seen = await typeCase(page, c);
    await page.evaluate(() => { window.print = () => {}; });
    await page.keyboard.press('Control+h');
    await settled(page);
    await page.getByRole('textbox', { name: 'Navn eller overskrift til udskrifter' }).fill('Opgave 7, Ærø');
    await page.getByRole('button', { name: 'OK', exact: true }).last().click();
    await page.keyboard.press('Control+p');
    await settled(page);
    const printed = await page.locator('#printReport').textContent();
    const args = beregnView(c.mode, seen.texts, c.two).args.concat(['--overskrift', 'Opgave 7, Ærø']);
    const want = execFileSync(beregn, args, { encoding: 'utf8' }).replace(/\n$/, '');
    check(printed === want, 'printed report equals the report of talvo-beregn', `${printed}\n---\n${want}`);
    // Enter in the edit takes the heading as OK does, at once; Fortryd and
    // Escape keep the heading from before.
    const headingEdit = page.getByRole('textbox', { name: 'Navn eller overskrift til udskrifter' });
    for (const [how, text, want] of [['Enter', 'Opgave 8', 'Opgave 8'],
      ['Fortryd', 'Kladde', 'Opgave 8'], ['Escape', 'Kladde', 'Opgave 8']]) {
      await page.keyboard.press('Control+h');
      await settled(page);
      await headingEdit.fill(text);
      if (how === 'Fortryd') await page.getByRole('button', { name: 'Fortryd' }).click();
      else await headingEdit.press(how);
      await page.keyboard.press('Control+p');
      await settled(page);
      const heading = (await page.locator('#printReport').textContent()).split('\n')[0];
      check(heading === want, `heading after ${how}: ${want}`, heading);
    }
    // A heading that would not stand as one line of the report is refused
    // as the desktop's dialog, the command line and calculation files
    // refuse it: the edit keeps its text, and the dialog says why. (A line
    // feed never reaches it: the browser takes it out of a one-line edit.)
    for (const hostile of ['a\u2028b', '\u202Eabc', 'a\tb', 'a\u0085b', '\u001b[2J']) {
      await page.keyboard.press('Control+h');
      await settled(page);
      await headingEdit.fill('Opgave 9');
      await headingEdit.evaluate((edit, text) => {
        edit.value = text;
        edit.dispatchEvent(new Event('input', { bubbles: true }));
      }, hostile);
      await settled(page);
      const kept = await headingEdit.inputValue();
      const said = await page.locator('#headingProblem').textContent();
      check(kept === 'Opgave 9' && said === 'Overskriften må ikke indeholde linjeskift eller andre styretegn',
        `heading ${JSON.stringify(hostile)} refused`, `${kept} / ${said}`);
      await headingEdit.press('Enter');
      await page.keyboard.press('Control+p');
      await settled(page);
      const heading = (await page.locator('#printReport').textContent()).split('\n')[0];
      check(heading === 'Opgave 9', `the heading stays one line after ${JSON.stringify(hostile)}`, heading);
    }
    // A change of entries makes the result stale: nothing is printed or copied.
    await page.getByRole('button', { name: 'Rens' }).click();
    await page.keyboard.press('Control+Shift+C');
    const refusal = await takeMessages(page);
    check(refusal.length === 1 && refusal[0].startsWith('Felterne er ryddet siden sidste beregning'),
      'copy after the clear command is refused', JSON.stringify(refusal));
  }

  // The report's copy gives the clipboard the desktop's two forms: the plain
  // text is the report of talvo-beregn after a line of one blank (with a
  // no-break space as a blank, as the desktop's control copies it), and the
  // HTML the report as a table, amounts and terms as number cells with a
  // decimal comma, every other text (a heading that looks like a formula,
  // a range of terms) marked as text, so a spreadsheet neither works it
  // out nor reads a date into it.
  {
    await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: new URL(url).origin });
    const textCell = (t) => `<td sdnum="1030;0;@" style="mso-number-format:'\\@'">${t}</td>`;
    const escaped = (t) => t.replace(/&/g, '&amp;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
    for (const [c, heading] of [[CASES[2], '=SUM(A1) & <b>'], [CASES[19], '+5\u00a0kr.'], [CASES[7], '']]) {
      const seen = await typeCase(page, c);
      if (heading) {
        await page.keyboard.press('Control+h');
        await settled(page);
        await page.getByRole('textbox', { name: 'Navn eller overskrift til udskrifter' }).fill(heading);
        await page.keyboard.press('Enter');
      }
      await page.evaluate(() => navigator.clipboard.writeText(''));
      await page.keyboard.press('Control+Shift+C');
      await settled(page);
      const copied = await page.evaluate(async () => {
        const [item] = await navigator.clipboard.read({ unsanitized: ['text/html'] });
        const read = async (type) => (item.types.includes(type) ? (await item.getType(type)).text() : null);
        return { text: await read('text/plain'), html: await read('text/html') };
      });
      const args = beregnView(c.mode, seen.texts, c.two).args;
      if (heading) args.push('--overskrift', heading);
      // As the desktop's rich-text control copies it: a no-break space as a blank.
      const want = ` \n${execFileSync(beregn, args, { encoding: 'utf8' }).replace(/\n$/, '')}`.replace(/\u00a0/g, ' ');
      check(copied.text === want, `${c.name}: the copy's plain text is the report of talvo-beregn`,
        `${JSON.stringify(copied.text?.slice(0, 120))} | ${JSON.stringify(want.slice(0, 120))}`);
      const cells = [];
      for (let f = 1; f <= 5; ++f) {
        const t = seen.texts[f];
        if (t === '') continue;
        cells.push(/^-?\d+(\.\d+)?(E[+-]?\d+)?$/.test(t) ? `<td align="right">${t.replace('.', ',')}</td>` : textCell(t));
      }
      if (heading) cells.push(textCell(escaped(heading)).replace('<td', '<td colspan="6"'));
      const html = copied.html ?? '';
      const missing = cells.filter((cell) => !html.includes(cell));
      check(html.startsWith('<html><head><meta charset="utf-8"></head>') && missing.length === 0 && !html.includes('<pre'),
        `${c.name}: the copy's HTML is the report's table with number and text cells`,
        `missing ${JSON.stringify(missing)} in ${html.slice(0, 400)}`);
      // The term table's rows, the left half of the report's: the table of
      // 10000 terms whole.
      const termRows = seen.table.length - 1;
      const rows = html.split('<tr>').length - 1;
      check(rows >= termRows && rows <= termRows + 12, `${c.name}: the copy's HTML has every row of the term table`,
        `${rows} rows for ${termRows} term rows`);
    }
  }

  // What a screen reader is told where the screen shows nothing happen, as
  // on the desktop: the same panel decides it.
  {
    const c = CASES[1];
    await typeCase(page, c);
    const status = async () => {
      await settled(page);
      await page.waitForTimeout(60);
      return page.getByRole('status').textContent();
    };
    const rate = page.getByRole('textbox', { name: NAMES[1][1], exact: true });
    await page.keyboard.press('Control+Shift+C');
    check(await status() === 'Rapporten er kopieret til Klippebordet', 'copy is told', await status());
    await rate.press('End');
    await rate.press('9');  // typed, not entered: the report would not match the screen
    await page.keyboard.press('Control+Shift+C');
    const stale = await takeMessages(page);
    check(stale.length === 1 && stale[0].startsWith('Et felt viser en tekst, der ikke er indtastet'),
      'copy with a field typed but not entered is refused', JSON.stringify(stale));
    await rate.press('a');
    check(await status() === 'Tegnet a accepteres ikke: kun cifre, punktum og komma', 'a refused key is told',
      await status());
    await page.getByRole('button', { name: 'Rens' }).click();
    check(await status() === `Felterne er ryddet; fokus i ${NAMES[1][1]}`, 'Rens is told', await status());
    await rate.press('Enter');
    check(await status() === 'Feltet er tomt', 'Enter in an empty field is told', await status());
  }
  // The student guide, the desktop's own page, is linked and served beside the page.
  {
    await openPage(page);
    const link = page.getByRole('link', { name: 'Elevtekst Talvo' });
    const href = await link.getAttribute('href');
    const guide = await page.request.get(new URL(href, url).href);
    const text = guide.ok() ? await guide.text() : '';
    check(guide.ok() && text.includes('De fire beregningsarter') && text.includes('1110.21'),
      'the student guide is linked and served', `${href}: ${guide.status()}`);
  }
  check(pageErrors.length === 0, 'no script errors on the page', pageErrors.join('\n'));
} finally {
  await context.close();
  rmSync(userData, { recursive: true, force: true });
  rmSync(downloads, { recursive: true, force: true });
}
finish();
