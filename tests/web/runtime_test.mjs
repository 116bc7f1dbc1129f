// SPDX-License-Identifier: GPL-3.0-or-later
// The page as a school's server may send it, and without a network: each
// part serves a copy of the site from a private folder with a server of
// its own (site_server.py), stopped by its process id.
//   - under "Content-Security-Policy: default-src 'self'" it calculates,
//     shows the derivation and breaks no rule of the policy;
//   - without its core (talvo_core.wasm removed), with a script sent as
//     text/plain, or opened as a file from disk, it says why in Danish and
//     its controls stay disabled;
//   - the 10000-term balance is made as rows come into view, its last row
//     and the panel's CSV as talvo-beregn gives them;
//   - a .talvo file opened by the picker and by dropping it, a faulty one
//     refused with the desktop's message, the list saved and read back by
//     talvo-beregn --fil with the same results;
//   - a first visit loads the calculator's module alone; the whole core
//     comes on the first use of the derivation or a file and takes over the
//     panel as it stands (calculations typed before it are saved with the
//     list);
//   - after a first visit, reloaded offline, it still calculates, and says
//     why the derivation cannot be had yet; after a later visit the
//     derivation works offline too.
//
//   node runtime_test.mjs SITE TALVO_BEREGN CHROMIUM SITE_SERVER_PY
import { chromium } from 'playwright-core';
import { check, chromiumOptions, finish } from './chromium.mjs';
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { cpSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';

const [site, beregn, browserPath, serverScript] = process.argv.slice(2);
const work = mkdtempSync(join(tmpdir(), 'talvo-runtime-'));


// A copy of the site in its own folder, changed by `change(folder)`.
function siteCopy(name, change = () => {}) {
  const folder = join(work, name);
  cpSync(site, folder, { recursive: true });
  change(folder);
  return folder;
}

const servers = [];
// Serves `folder`; resolves with its URL once the server listens.
function serve(folder, options = []) {
  const server = spawn('python3', [serverScript, folder, ...options], { stdio: ['ignore', 'pipe', 'inherit'] });
  servers.push(server);
  return new Promise((resolve, reject) => {
    server.on('exit', (code) => reject(new Error(`server ended (${code})`)));
    createInterface({ input: server.stdout }).once('line', (line) => {
      resolve(`http://127.0.0.1:${line.split(' ')[1]}/`);
    });
  });
}

const browser = await chromium.launch(chromiumOptions(browserPath));

async function newPage(options = {}) {
  const context = await browser.newContext({ acceptDownloads: true, ...options });
  const page = await context.newPage();
  page.errors = [];
  page.on('pageerror', (e) => page.errors.push(String(e)));
  // Every refusal of the content policy, as the page's document sees it.
  await context.addInitScript(() => {
    window.policyViolations = [];
    document.addEventListener('securitypolicyviolation',
      (e) => window.policyViolations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  return { context, page };
}

const settled = (page) => page.waitForFunction(() => document.body.dataset.busy === undefined);

async function ready(page, url) {
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
}

// Types a known-rate case field by field with Enter; answers the result line.
async function calculate(page, texts) {
  await page.getByRole('button', { name: 'Rentefod kendt' }).click();
  for (const [id, text] of texts.map((t, i) => [`#Edit${i + 1}`, t])) {
    await page.locator(id).click();
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  }
  await settled(page);
  return page.locator('#Label8 span[aria-hidden]').textContent();
}

// The same with the fields cleared first (Rens).
async function calculateAfresh(page, texts) {
  await page.locator('#SpeedButton4').click();
  await settled(page);
  return calculate(page, texts);
}

function beregnLine(texts) {
  const out = execFileSync(beregn, ['--rente', texts[0], '--ind-terminer', texts[1], '--ind-beloeb', texts[2],
    '--ud-terminer', texts[3]], { encoding: 'utf8' });
  const line = out.split('\n').find((l) => l.startsWith('Beløb pr. termin:'));
  return `Beløb pr. termin: ${line.slice(line.lastIndexOf('Beløb pr. termin:   ') + 'Beløb pr. termin:   '.length)}`;
}

const CASE = ['5', '1..3', '100', '5'];
const SECOND = ['3', '1', '1000', '2..4'];
const BIG = ['0,5', '1..5000', '10000000', '5001..10000'];

try {
  // --- A strict content policy -------------------------------------------------
  // Without 'wasm-unsafe-eval' the worker runs the plain JavaScript core;
  // with it, the WebAssembly modules.
  for (const [policy, plainCore] of [["default-src 'self'", true],
    ["default-src 'self'; script-src 'self' 'wasm-unsafe-eval'", false]]) {
    const url = await serve(siteCopy(`strict-${plainCore}`), ['--csp', policy]);
    const { context, page } = await newPage();
    const fetched = [];
    context.on('request', (request) => fetched.push(new URL(request.url()).pathname.slice(1)));
    await ready(page, url);
    const line = await calculate(page, CASE);
    check(line === beregnLine(CASE), `under ${policy} the page calculates`, line);
    await page.getByRole('button', { name: 'Udregning' }).click();
    await settled(page);
    const paragraphs = await page.locator('#derivationFormula p.ds').count();
    check(paragraphs > 0, 'the derivation is shown under the policy, its steps styled by class');
    const violations = await page.evaluate(() => window.policyViolations);
    check(violations.length === 0 && page.errors.length === 0, 'nothing the policy refuses is tried',
      [...violations, ...page.errors].join('\n'));
    check(fetched.includes('talvo_core_js.js') === plainCore &&
      fetched.includes('talvo_core_full.wasm') === !plainCore,
    plainCore ? 'the plain JavaScript core runs' : 'the WebAssembly modules run', fetched.join(' '));
    await context.close();
  }

  // --- Where the core cannot load ------------------------------------------------
  const disabled = (page) => page.evaluate(() => ['modeKnown', 'modeUnknown']
    .every((id) => document.getElementById(id).disabled));
  for (const [what, folder, options, want] of [
    ['the core missing', siteCopy('missing', (f) => rmSync(join(f, 'talvo_core.wasm'))), [],
      'filen talvo_core.wasm mangler på serveren (svar 404)'],
    ['the core module sent as text/plain', siteCopy('typed'), ['--type', 'talvo_core.js=text/plain'],
      'serveren sender talvo_core.js med typen »text/plain«'],
  ]) {
    const url = await serve(folder, options);
    const { context, page } = await newPage();
    await page.goto(url);
    const problem = page.locator('#loadProblem');
    await problem.filter({ hasText: want }).waitFor();
    check(await problem.isVisible() && await disabled(page), `${what}: said on the page, controls disabled`,
      await problem.textContent());
    await context.close();
  }
  // Where the page's own scripts cannot run, its static text says why.
  for (const [what, open] of [
    ['scripts sent as text/plain', async (page) => page.goto(await serve(siteCopy('plain'), ['--type', 'app.js=text/plain']))],
    ['opened as a file from disk', (page) => page.goto(`file://${site}/index.html`)],
  ]) {
    const { context, page } = await newPage();
    await open(page);
    const problem = page.locator('#loadProblem');
    await problem.waitFor({ state: 'visible' });
    await page.waitForFunction(() => getComputedStyle(document.getElementById('loadProblem')).visibility === 'visible');
    const text = await problem.textContent();
    check(text.includes('fil fra disken') && text.includes('text/javascript') && await disabled(page),
      `${what}: the page says why, controls disabled`, text);
    await context.close();
  }

  const url = await serve(siteCopy('plain-site'));

  // --- The 10000-term balance, and the CSV from the panel -------------------------
  {
    const { context, page } = await newPage();
    await ready(page, url);
    await calculate(page, BIG);
    const [download] = await Promise.all([page.waitForEvent('download'),
      page.getByRole('button', { name: 'Gem saldo som CSV' }).click()]);
    const csv = readFileSync(await download.path(), 'utf8').split('\n').filter((l) => l !== '');
    const want = execFileSync(beregn, ['--rente', BIG[0], '--ind-terminer', BIG[1], '--ind-beloeb', BIG[2],
      '--ud-terminer', BIG[3], '--to-decimaler', '--csv', '-'], { encoding: 'utf8' }).split('\n').filter((l) => l !== '');
    check(csv.length === want.length && csv[0] === want[0], 'the panel gives the balance CSV without the derivation',
      `${csv.length} rows, beregn ${want.length}`);
    await page.getByRole('button', { name: 'Udregning' }).click();
    await settled(page);
    const rowsMade = () => page.locator('table.balance tbody tr:not(.spacer)').count();
    const made = await rowsMade();
    check(made > 0 && made < 500, 'the balance makes only the rows near the view', `${made} rows made`);
    const columns = await page.locator('table.balance thead th').allTextContents();
    check(columns[0] === 'Termin' && columns.length === 6, 'the balance names its columns', columns.join('|'));
    await page.locator('#balanceTable').evaluate((s) => { s.scrollTop = s.scrollHeight; });
    const last = page.locator('table.balance tbody tr:not(.spacer)').last().locator('td').first();
    await page.waitForFunction(() => [...document.querySelectorAll('table.balance tbody tr:not(.spacer)')]
      .at(-1)?.firstChild?.textContent === '10000');
    const cells = await page.locator('table.balance tbody tr:not(.spacer)').last().locator('td').allTextContents();
    check(await last.textContent() === '10000' && cells.length === 6,
      'scrolled to its end, the balance shows term 10000', cells.join(';'));
    check(await rowsMade() < 500, 'scrolling keeps the rows made few', `${await rowsMade()} rows`);
    await context.close();
  }

  // --- The list of calculations and its files ---------------------------------
  {
    const { context, page } = await newPage();
    await ready(page, url);
    const original = join(work, 'opgaver.talvo');
    writeFileSync(original, 'Talvo beregninger, version 1\n\nberegning: rentefod kendt\noverskrift: Opgave 1\n' +
      'rente: 5\nind-terminer: 1..3\nind-beloeb: 100\nud-terminer: 5\n\nberegning: rentefod ukendt\n' +
      'overskrift: Lån\nind-terminer: 1\nind-beloeb: 1000\nud-terminer: 2..11\nud-beloeb: 130\n\nslut\n');
    await page.locator('#fileOpen').setInputFiles(original);
    await settled(page);
    const rows = () => page.locator('#calculationsTable tbody tr').count();
    check(await rows() === 2, 'an opened file lists its calculations', `${await rows()} rows`);
    // The line above the list says what the page's rows take: a click, a
    // tap or Enter on a row's button (not the desktop's double click).
    check(await page.locator('#calculationsSummary').textContent() === '2 beregninger, nyeste først. ' +
      'Et klik eller tryk på en beregning, eller Enter på den, sætter den i felterne og beregner den.',
    'the list\'s summary says how the page brings a calculation back', await page.locator('#calculationsSummary').textContent());
    await page.getByRole('button', { name: 'Vis beregning 2: Lån' }).press('Enter');
    await settled(page);
    check(await page.locator('#Edit3').inputValue() === '1000' && await page.locator('#Edit5').inputValue() === '130',
      'Enter on a listed calculation puts it in the fields', await page.locator('#Edit5').inputValue());
    // A listed exercise back on the panel, worked by Enter in its last field.
    await page.getByRole('button', { name: 'Vis beregning 1: Opgave 1' }).click();
    await settled(page);
    await page.locator('#Edit4').press('Enter');
    await settled(page);
    check(await page.locator('#Label8 span[aria-hidden]').textContent() === beregnLine(CASE),
      'a listed calculation is worked on the panel');
    await calculate(page, ['3', '1', '1000', '2..4']);
    check(await rows() === 3, 'a new calculation goes on the list', `${await rows()} rows`);
    // Opening over unsaved calculations asks first, in a modal box whose
    // Enter keeps the list; "Ja" replaces it.
    await page.locator('#fileOpen').setInputFiles(original);
    await page.locator('#askBox').waitFor();
    check(await page.evaluate(() => document.querySelector('#askBox').matches(':modal')) &&
      (await page.locator('#askText').textContent()).startsWith('Listen har beregninger, der ikke er gemt.'),
    'opening over unsaved calculations asks in a modal box');
    await page.keyboard.press('Enter');
    await settled(page);
    check(await rows() === 3, 'Enter in the question keeps the list', `${await rows()} rows`);
    const [download] = await Promise.all([page.waitForEvent('download'),
      page.getByRole('button', { name: 'Gem beregninger...' }).click()]);
    const saved = join(work, 'gemt.talvo');
    cpSync(await download.path(), saved);
    const results = (file) => spawnSync(beregn, ['--fil', file], { encoding: 'utf8' });
    const back = results(saved);
    const first = results(original);
    check(back.status === 0 && back.stdout.includes(first.stdout.trim().split('\n').at(-1)) &&
      back.stdout.includes('Beløb pr. termin: 348'),
    'the saved list is read back by talvo-beregn --fil with the same results', `${back.stderr}\n${back.stdout}`);
    // A faulty file, dropped on the page: the desktop's message, the list unchanged.
    const faulty = readFileSync(original, 'utf8').replace('ud-terminer: 5\n', 'ud-terminer: 5\nresultat: Beløb pr. termin: 999\n');
    writeFileSync(join(work, 'fejl.talvo'), faulty);
    const told = spawnSync(beregn, ['--fil', join(work, 'fejl.talvo')], { encoding: 'utf8' });
    const said = `${told.stdout}${told.stderr}`.split('\n').find((l) => l.startsWith('linje '));
    await page.evaluate((text) => {
      const data = new DataTransfer();
      data.items.add(new File([text], 'fejl.talvo'));
      document.dispatchEvent(new DragEvent('drop', { dataTransfer: data, bubbles: true, cancelable: true }));
    }, faulty);
    await settled(page);
    const messages = await page.locator('#boxAlert p.message').allTextContents();
    check(messages[0] === 'Beregningerne kan ikke åbnes:' && messages[1] === `fejl.talvo, ${said}` &&
      messages.at(-1) === 'Listen er uændret.', 'a faulty dropped file is refused with the desktop\'s message',
    JSON.stringify(messages));
    await page.locator('#boxOk').click();
    check(await rows() === 3, 'the list stays as it was');
    check(page.errors.length === 0, 'no script errors with files', page.errors.join('\n'));
    await context.close();
  }

  // --- The whole core on first use, taking over the panel ----------------------
  {
    const { context, page } = await newPage();
    const fetched = [];
    page.on('request', (request) => fetched.push(new URL(request.url()).pathname.slice(1)));
    await ready(page, url);
    await calculate(page, CASE);
    await calculateAfresh(page, SECOND);
    check(fetched.includes('talvo_core.wasm') && !fetched.some((name) => name.startsWith('talvo_core_full')),
      'until a student asks for more, the page has the calculator\'s module alone', fetched.join(' '));
    const [download] = await Promise.all([page.waitForEvent('download'),
      page.getByRole('button', { name: 'Gem beregninger...' }).click()]);
    check(fetched.includes('talvo_core_full.wasm'), 'saving the list loads the whole core');
    const saved = join(work, 'taget-over.talvo');
    cpSync(await download.path(), saved);
    const back = spawnSync(beregn, ['--fil', saved], { encoding: 'utf8' });
    check(back.status === 0 && back.stdout.includes(beregnLine(CASE)) && back.stdout.includes(beregnLine(SECOND)),
      'the whole core saves the calculations typed before it loaded', `${back.stderr}\n${back.stdout}`);
    check(page.errors.length === 0, 'no script errors as the whole core takes over', page.errors.join('\n'));
    await context.close();
  }

  // --- Offline after the first visit, and after a later one ----------------------
  {
    const { context, page } = await newPage();
    const serviceWorkerReady = () => page.evaluate(() => navigator.serviceWorker.ready.then(() => true));
    await ready(page, url);
    await serviceWorkerReady();
    await context.setOffline(true);
    await ready(page, url);
    const line = await calculate(page, CASE);
    check(line === beregnLine(CASE), 'reloaded offline after a first visit, the page calculates', line);
    await page.getByRole('button', { name: 'Udregning' }).click();
    await page.locator('#box').waitFor();
    const said = (await page.locator('#boxAlert p.message').allTextContents()).join(' ');
    check(said === 'Talvo kan ikke hente udregningen og filerne: filen talvo_core_full.js kunne ikke hentes fra ' +
      'serveren. De hentes første gang, de bruges med forbindelse til serveren, og virker siden også uden.',
    'offline, before its first use, the page says why the derivation cannot be had', said);
    await page.locator('#boxOk').click();
    check(await calculateAfresh(page, SECOND) === beregnLine(SECOND),
      'and goes on calculating');
    // A later visit with a network keeps the whole core as well.
    await context.setOffline(false);
    await ready(page, url);
    await page.waitForFunction(async () => {
      const names = await caches.keys();
      for (const name of names) {
        if (await (await caches.open(name)).match('talvo_core_full.wasm')) return true;
      }
      return false;
    }, null, { timeout: 30000 });
    // Offline again: a calculation and its derivation; whether it shows.
    const derivationOffline = async () => {
      await context.setOffline(true);
      await ready(page, url);
      await calculate(page, CASE);
      await page.getByRole('button', { name: 'Udregning' }).click();
      await settled(page);
      return await page.locator('#derivationFormula p.ds').count() > 0 && page.locator('#derivation').isVisible();
    };
    check(await derivationOffline(), 'after a later visit the derivation works offline too');
    // A new build of the site on the server: its worker replaces the old
    // one's cache, and keeps the whole core, which the old one had.
    const served = join(work, 'plain-site', 'sw.js');
    writeFileSync(served, readFileSync(served, 'utf8').replace(/const VERSION = '([^']*)'/, "const VERSION = '$1-ny'"));
    await context.setOffline(false);
    await ready(page, url);
    await page.waitForFunction(async () => {
      const names = (await caches.keys()).filter((name) => name.startsWith('talvo-'));
      return names.length === 1 && names[0].endsWith('-ny') &&
        (await (await caches.open(names[0])).match('talvo_core_full.wasm')) !== undefined;
    }, null, { timeout: 30000 });
    check(await derivationOffline(), 'after an update of the site the derivation works offline still');
    check(page.errors.length === 0, 'no script errors offline', page.errors.join('\n'));
    await context.close();
  }
} finally {
  await browser.close();
  for (const server of servers) server.kill();
  rmSync(work, { recursive: true, force: true });
}
finish();
