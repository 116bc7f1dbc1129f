// SPDX-License-Identifier: GPL-3.0-or-later
// The web page's face in headless Chromium, at a desktop's 1280x800, at a
// phone's 390x844 with touch, and at 1280x800 zoomed to 200 %: the layout
// fits the screen (no sideways scroll of the page, the result line and the
// dialogs inside it, targets a finger can hit), the term table and the
// balance are tables that name their columns, the dialogs are modal (keys
// and pointer never reach the page behind them) and give the focus back,
// the derivation is copied, printed and saved as a picture as the desktop
// does it, and axe-core finds nothing, in the light and the dark scheme.
//
//   node face_test.mjs URL TALVO_BEREGN [CHROMIUM]
import { chromium } from 'playwright-core';
import { check, chromiumOptions, finish } from './chromium.mjs';
import { execFileSync } from 'node:child_process';
import { readFileSync } from 'node:fs';
import { createRequire } from 'node:module';

const [url, beregn, browserPath = '/usr/bin/chromium'] = process.argv.slice(2);
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

const SIZES = [
  { name: '1280x800', options: { viewport: { width: 1280, height: 800 } }, exports: true },
  { name: '390x844 touch', options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 3 } },
  // 200 % zoom of 1280x800: the page has half the CSS pixels.
  { name: '1280x800 at 200 %', options: { viewport: { width: 640, height: 400 }, deviceScaleFactor: 2 } },
];
const TERM_COLUMNS = ['Inddata', 'Termin', 'Uddata', 'Inddata', 'Termin', 'Uddata'];
const BALANCE_COLUMNS = ['Termin', 'Primo', 'Rente', 'Inddata', 'Uddata', 'Ultimo'];


// The page's commands run in turn in the core's worker: waits until none
// is left.
const settled = (page) => page.waitForFunction(() => document.body.dataset.busy === undefined);

async function openPage(page) {
  await page.goto(url);
  await page.waitForSelector('body[data-ready="true"]');
}

// Enters the fields' texts in the Enter chain's order (field number: text).
async function enter(page, texts) {
  for (const [field, text] of texts) {
    const edit = page.locator(`#Edit${field}`);
    await edit.fill(text);
    await edit.press('Enter');
  }
  await settled(page);
}

// axe-core's violations on the page as it is now, each with the elements.
async function axeViolations(page) {
  if (!await page.evaluate(() => typeof window.axe === 'object')) await page.evaluate(axeSource);
  const violations = await page.evaluate(async () => {
    const result = await window.axe.run(document, { rules: { 'target-size': { enabled: true } } });
    return result.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
  });
  return violations;
}

// What of the page lies outside the screen: the page's own sideways
// scroll, and each given element's box past the screen's edges.
async function outside(page, selectors) {
  return page.evaluate((list) => {
    const found = [];
    const width = document.documentElement.clientWidth;
    if (document.documentElement.scrollWidth > width) {
      found.push(`the page scrolls sideways: ${document.documentElement.scrollWidth} > ${width}`);
    }
    for (const selector of list) {
      for (const e of document.querySelectorAll(selector)) {
        const r = e.getBoundingClientRect();
        if (r.width === 0 && r.height === 0) continue;
        if (r.left < -0.5 || r.right > width + 0.5) found.push(`${selector}: ${Math.round(r.left)}..${Math.round(r.right)} of ${width}`);
      }
    }
    return found;
  }, selectors);
}

// Controls smaller than 24x24 CSS px that can be reached.
async function smallTargets(page) {
  return page.evaluate(() => [...document.querySelectorAll('button, input, a[href], select')]
    .filter((e) => e.offsetParent !== null || e.closest('dialog[open]'))
    .map((e) => ({ e, r: e.getBoundingClientRect() }))
    .filter(({ r }) => r.width > 0 && (r.width < 24 || r.height < 24))
    .map(({ e, r }) => `${e.id || e.textContent.trim()}: ${r.width.toFixed(0)}x${r.height.toFixed(0)}`));
}

// The frames, tables and dialogs of the given selectors, shown now, whose
// edges or ground are light (relative luminance above 0.3): in the dark
// scheme such an edge reads as a glaring white line on the dark ground.
async function lightEdges(page, selectors) {
  return page.evaluate((list) => {
    const luminance = (colour) => {
      const [r, g, b, a = 1] = colour.match(/[\d.]+/g).map(Number);
      const linear = (c) => ((c /= 255) <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4);
      return a === 0 ? 0 : 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
    };
    const found = [];
    for (const selector of list) {
      for (const e of document.querySelectorAll(selector)) {
        if (e.getClientRects().length === 0) continue;
        const style = getComputedStyle(e);
        const light = (what, colour) => {
          if (luminance(colour) > 0.3) found.push(`${selector} ${what}: ${colour}`);
        };
        for (const side of ['Top', 'Right', 'Bottom', 'Left']) {
          if (style[`border${side}Style`] !== 'none' && parseFloat(style[`border${side}Width`]) > 0) {
            light(`border-${side.toLowerCase()}`, style[`border${side}Color`]);
          }
        }
        if (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0) light('outline', style.outlineColor);
        light('background', style.backgroundColor);
      }
    }
    return [...new Set(found)];
  }, selectors);
}

const modalIsOpen = async (page, id) => {
  await settled(page);
  return page.evaluate((i) => document.getElementById(i).matches(':modal'), id);
};
const focusedId = async (page) => {
  await settled(page);
  return page.evaluate(() => document.activeElement?.id ?? '');
};
// Whether a pointer at the middle of the element reaches it.
const reachable = (page, selector) => page.evaluate((s) => {
  const e = document.querySelector(s);
  const r = e.getBoundingClientRect();
  return document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2) === e;
}, selector);

async function checkSize(browser, size) {
  const context = await browser.newContext({ ...size.options, acceptDownloads: true });
  await context.route('**/*', (route) => (route.request().url().startsWith(url) ? route.continue() : route.abort()));
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const at = (what) => `${size.name}: ${what}`;
  try {
    // At start: a visible first-level heading, nothing outside the screen.
    await openPage(page);
    check(await page.getByRole('heading', { level: 1 }).first().isVisible(), at('a visible first-level heading at start'));
    for (const scheme of ['light', 'dark']) {
      await page.emulateMedia({ colorScheme: scheme });
      const v = await axeViolations(page);
      check(v.length === 0, at(`axe at start (${scheme})`), v.join('\n  '));
    }
    await page.emulateMedia({ colorScheme: 'light' });

    // A calculation: the result line and the term table inside the screen.
    await page.getByRole('button', { name: 'Rentefod kendt' }).click();
    await enter(page, [[1, '5'], [2, '1..3'], [3, '100'], [4, '5']]);
    check((await page.locator('#Label8').textContent()).includes('348'), at('the case is calculated'));
    let off = await outside(page, ['#Label8', '#Bevel3', '#Edit4', '#Memo1', 'header button']);
    check(off.length === 0, at('nothing outside the screen after a calculation'), off.join('\n  '));
    const term = await page.getByRole('region', { name: 'Terminer og beløb' }).evaluate((region) => ({
      columns: [...region.querySelectorAll('thead th[scope="col"]')].map((th) => th.textContent),
      first: [...region.querySelectorAll('tbody tr')[0].cells].map((td) => td.textContent),
    }));
    check(JSON.stringify(term.columns) === JSON.stringify(TERM_COLUMNS), at('the term table names its columns'),
      JSON.stringify(term.columns));
    check(JSON.stringify(term.first) === JSON.stringify(['100', '1', 'tom', 'tom', '4', 'tom']),
      at('the term table\'s empty cells read as empty'), JSON.stringify(term.first));
    const small = await smallTargets(page);
    check(small.length === 0, at('every control at least 24x24 CSS px'), small.join(', '));
    for (const scheme of ['light', 'dark']) {
      await page.emulateMedia({ colorScheme: scheme });
      const v = await axeViolations(page);
      check(v.length === 0, at(`axe after a calculation (${scheme})`), v.join('\n  '));
    }
    await page.emulateMedia({ colorScheme: 'light' });

    // The calculation is on the list; its row, clicked or tapped, brings it
    // back after Rens.
    await page.getByRole('button', { name: 'Rens' }).click();
    const row = page.getByRole('button', { name: 'Vis beregning 1' });
    if (size.options.hasTouch) await row.tap();
    else await row.click();
    await settled(page);
    check(await page.locator('#Edit2').inputValue() === '1..3' && (await page.locator('#Label8').textContent()).includes('348'),
      at(`a listed calculation back by a ${size.options.hasTouch ? 'tap' : 'click'}`),
      await page.locator('#Label8').textContent());

    // In the dark scheme every frame follows the dark colours, in both modes.
    await page.emulateMedia({ colorScheme: 'dark' });
    const panelFrames = ['#Bevel3', '.rateline', '.toolbar .group', '.tableScroll', '.tableScroll th',
      'table.calculations th', 'table.calculations td'];
    let light = await lightEdges(page, panelFrames);
    check(light.length === 0, at('no light frame in the dark scheme (known rate)'), light.join('\n  '));
    await page.getByRole('button', { name: 'Rentefod ukendt' }).click();
    await enter(page, [[2, '1..12'], [3, '1000'], [4, '13..24'], [5, '1100']]);
    light = await lightEdges(page, panelFrames);
    check(light.length === 0, at('no light frame in the dark scheme (unknown rate)'), light.join('\n  '));
    await page.emulateMedia({ colorScheme: 'light' });

    // The largest amount's long result line stays inside the screen.
    await openPage(page);
    await page.getByRole('button', { name: 'Rentefod kendt' }).click();
    await enter(page, [[1, '101'], [2, '1'], [3, '1'], [4, '10000']]);
    off = await outside(page, ['#Label8', '#Memo1']);
    check(off.length === 0, at('a long result line inside the screen'), off.join('\n  '));

    // The "Ups" box is modal: a shortcut behind it does nothing, Enter
    // closes the box and does not calculate, the focus goes back.
    await openPage(page);
    await page.getByRole('button', { name: 'Rentefod kendt' }).click();
    await enter(page, [[1, '5'], [2, '1..3'], [3, '100']]);
    await page.locator('#Edit4').fill('5');
    await page.keyboard.press('Control+Shift+C');  // no calculation yet: refused
    check(await modalIsOpen(page, 'box'), at('the Ups box is modal'));
    off = await outside(page, ['#box']);
    check(off.length === 0, at('the Ups box inside the screen'), off.join('\n  '));
    check(!await reachable(page, '#Edit2'), at('a pointer does not reach a field behind the Ups box'));
    await page.keyboard.press('Control+Enter');
    await page.keyboard.press('Tab');
    await page.keyboard.press('Tab');
    check(await page.evaluate(() => document.getElementById('box').contains(document.activeElement)
      || document.activeElement === document.body), at('Tab stays in the Ups box'), await focusedId(page));
    await page.locator('#boxOk').focus();
    await page.keyboard.press('Enter');
    check(!await page.locator('#box').isVisible(), at('Enter closes the Ups box'));
    check(!(await page.locator('#Label8').textContent()).includes('348') && !await page.locator('#Panel3').isVisible(),
      at('keys under the Ups box did not calculate'), await page.locator('#Label8').textContent());
    check(await focusedId(page) === 'Edit4', at('the focus is back in the field after the Ups box'), await focusedId(page));
    // Closed with a click, the box leaves the field taking typing again.
    await page.keyboard.press('Control+Shift+C');
    await page.locator('#boxOk').click();
    // The dialog gives the focus back as it closes, a task after the click.
    await page.waitForFunction(() => document.activeElement?.id === 'Edit4');
    await page.keyboard.press('End');
    await page.keyboard.type('0');
    await settled(page);
    check(await page.locator('#Edit4').inputValue() === '50', at('the field takes typing after the Ups box'),
      await page.locator('#Edit4').inputValue());
    await page.keyboard.press('Backspace');
    await page.keyboard.press('Control+Enter');
    await settled(page);
    check((await page.locator('#Label8').textContent()).includes('348'), at('after the box, OK calculates'));

    // The heading dialog is modal: Ctrl+R under it neither clears the
    // fields nor reloads the page.
    await page.evaluate(() => { window.stillHere = true; });
    await page.locator('#Edit3').focus();
    await page.keyboard.press('Control+h');
    check(await modalIsOpen(page, 'Overskrif'), at('the heading dialog is modal'));
    await page.keyboard.press('Control+r');
    check(await page.evaluate(() => window.stillHere === true), at('Ctrl+R under the heading dialog reloads nothing'));
    check(await page.locator('#Edit2').inputValue() === '1..3' && await page.locator('#Overskrif').isVisible(),
      at('Ctrl+R under the heading dialog clears nothing'));
    await page.locator('#headingText').fill('Opgave 3, Ærø');
    await page.keyboard.press('Enter');
    check(await focusedId(page) === 'Edit3', at('the focus is back where it was after the heading dialog'),
      await focusedId(page));

    // The derivation, modal, with its balance as a table and the time line
    // scaled to its box.
    await page.keyboard.press('Control+u');
    check(await modalIsOpen(page, 'derivation'), at('the derivation is modal'));
    await page.getByRole('img', { name: /^Tidslinje/ }).waitFor();
    const balance = await page.getByRole('region', { name: 'Saldo termin for termin' }).evaluate((region) => ({
      columns: [...region.querySelectorAll('thead th[scope="col"]')].map((th) => th.textContent),
      rows: region.querySelectorAll('tbody tr').length,
      empty: region.querySelector('td.empty')?.textContent ?? '',
    }));
    check(JSON.stringify(balance.columns) === JSON.stringify(BALANCE_COLUMNS) && balance.rows === 5,
      at('the balance is a table with the desktop\'s columns, a row a term'), JSON.stringify(balance));
    check(balance.empty === 'tom', at('the balance\'s empty cells read as empty'), balance.empty);
    const svg = await page.locator('#timeline').evaluate((s) => ({
      viewBox: s.getAttribute('viewBox'), width: s.getBoundingClientRect().width,
      box: s.parentElement.getBoundingClientRect().width,
    }));
    check(svg.viewBox !== null && svg.width <= svg.box + 1, at('the time line has a viewBox and fits its box'),
      JSON.stringify(svg));
    off = await outside(page, ['#derivation', '#timeline', '#derivationClose']);
    check(off.length === 0, at('the derivation inside the screen'), off.join('\n  '));
    check(!await reachable(page, '#Udregning1'), at('a pointer does not reach the panel behind the derivation'));
    await page.keyboard.press('Control+r');
    check(await page.locator('#Edit2').inputValue() === '1..3', at('Ctrl+R under the derivation clears nothing'));
    for (const scheme of ['light', 'dark']) {
      await page.emulateMedia({ colorScheme: scheme });
      const v = await axeViolations(page);
      check(v.length === 0, at(`axe with the derivation open (${scheme})`), v.join('\n  '));
    }
    light = await lightEdges(page, ['#derivation', '.derivationText', '#balanceTable', 'table.balance th',
      'table.balance td', '#timeline']);
    check(light.length === 0, at('no light frame in the dark scheme (derivation)'), light.join('\n  '));
    // The time line's colours follow the scheme.
    const inputColour = () => page.locator('#timeline .tl-input').first().evaluate((e) => getComputedStyle(e).color);
    const dark = await inputColour();
    await page.emulateMedia({ colorScheme: 'light' });
    check(dark !== await inputColour(), at('the time line has colours of its own in the dark scheme'), dark);

    if (size.exports) await checkExports(page, at);

    await page.keyboard.press('Escape');
    check(!await page.locator('#derivation').isVisible(), at('Escape closes the derivation'));
    check(await focusedId(page) === 'Edit3', at('the focus is back where it was after the derivation'),
      await focusedId(page));

    // The About box: the desktop's texts and picture, modal.
    await page.getByRole('button', { name: 'Om programmet' }).click();
    check(await modalIsOpen(page, 'aboutBox'), at('the About box is modal'));
    const about = await page.locator('#aboutBox').evaluate((box) => ({
      text: box.innerText, picture: box.querySelector('img').naturalWidth,
    }));
    check(about.text.includes('Talvo') && about.text.includes('Version 060212')
      && about.text.includes('Til brug i undervisningen') && about.picture === 32, at('the About box\'s texts'),
    JSON.stringify(about));
    await page.getByRole('button', { name: 'OK', exact: true }).last().click();
    check(await focusedId(page) === 'aboutButton', at('the focus is back on the About button'), await focusedId(page));
    check(errors.length === 0, at('no script errors'), errors.join('\n'));
  } finally {
    await context.close();
  }
}

// The derivation's copy, pictures and print, with the derivation open and
// the heading "Opgave 3, Ærø" set, for the fields 5 / 1..3 / 100 / 5.
async function checkExports(page, at) {
  const args = ['--rente', '5', '--ind-terminer', '1..3', '--ind-beloeb', '100', '--ud-terminer', '5'];
  const beregnDerivation = execFileSync(beregn, [...args, '--udregning'], { encoding: 'utf8' });

  await page.evaluate(() => {
    window.addEventListener('copy', (event) => {
      window.copied = { text: event.clipboardData.getData('text/plain'), html: event.clipboardData.getData('text/html') };
    });
  });
  await page.getByRole('button', { name: 'Kopiér' }).click();
  await settled(page);
  const copied = await page.evaluate(() => window.copied);
  check(copied?.text.startsWith('Udregning: Rente med kendt rentefod') && beregnDerivation.includes(copied.text),
    at('the derivation\'s copy is the derivation of talvo-beregn'), copied?.text.slice(0, 200));
  check(copied?.html.startsWith('<html><body') && copied.html.includes('<table') && copied.html.includes('<th>Ultimo</th>'),
    at('the derivation\'s copy has its HTML form'), copied?.html.slice(0, 200));
  // The time line goes with it as the desktop's copy takes it: a picture of
  // the saved size, between the formula and the balance, with the words a
  // screen reader hears for the one on the page as its alt text.
  const picture = await page.evaluate((html) => {
    const img = new DOMParser().parseFromString(html, 'text/html').querySelector('img');
    return img && { src: img.getAttribute('src'), alt: img.alt, width: img.getAttribute('width'),
      height: img.getAttribute('height') };
  }, copied?.html ?? '');
  const copiedPng = Buffer.from((picture?.src ?? '').replace(/^data:image\/png;base64,/, ''), 'base64');
  const label = await page.locator('#timeline').getAttribute('aria-label');
  check(picture?.src.startsWith('data:image/png;base64,') && copiedPng.subarray(0, 8).toString('hex') === '89504e470d0a1a0a'
    && copiedPng.readUInt32BE(16) === 1000 && copiedPng.readUInt32BE(20) === 500
    && picture.width === '1000' && picture.height === '500',
  at('the derivation\'s copy carries the time line as a 1000x500 PNG'), JSON.stringify(picture)?.slice(0, 200));
  check(picture?.alt === label && label.startsWith('Tidslinje: Inddata'),
    at('the copied picture is named as the time line on the page'), `${picture?.alt} | ${label}`);
  const html = copied?.html ?? '';
  check(html.indexOf('Med tallene') < html.indexOf('<img') && html.indexOf('<img') < html.indexOf('<th>Ultimo</th>'),
    at('the copied picture stands between the formula and the balance'));

  const save = async (name) => {
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('button', { name }).click()]);
    return { name: download.suggestedFilename(), data: readFileSync(await download.path()) };
  };
  const svgFile = await save('Hent tidslinje som SVG');
  const svgText = svgFile.data.toString('utf8');
  check(svgFile.name === 'tidslinje.svg' && svgText.startsWith('<?xml') && svgText.includes('viewBox="0 0 1000 500"')
    && svgText.includes('<polyline') && svgText.includes('.tl-input { color: #1f4e9c; }'),
  at('the time line saved as an SVG drawing of its own'), svgText.slice(0, 300));
  const png = await save('Hent tidslinje som PNG');
  const signature = png.data.subarray(0, 8).toString('hex');
  check(png.name === 'tidslinje.png' && signature === '89504e470d0a1a0a'
    && png.data.readUInt32BE(16) === 1000 && png.data.readUInt32BE(20) === 500,
  at('the time line saved as a 1000x500 PNG picture'), `${png.name} ${signature}`);

  // Print: the browser's print of the derivation, under the print job's name.
  await page.evaluate(() => {
    window.printed = [];
    window.print = () => window.printed.push({ what: document.body.dataset.print, title: document.title });
  });
  await page.getByRole('button', { name: 'Udskriv', exact: true }).last().click();
  await settled(page);
  const printed = await page.evaluate(() => window.printed);
  check(printed.length === 1 && printed[0].what === 'derivation' && printed[0].title.endsWith(' - Udregning'),
    at('the derivation is printed under its job name'), JSON.stringify(printed));
  await page.emulateMedia({ media: 'print' });
  const paper = await page.evaluate(() => {
    const copy = document.getElementById('printDerivation');
    const balance = copy.querySelector('.balanceSection');
    return {
      shown: getComputedStyle(copy).display !== 'none',
      dialog: getComputedStyle(document.getElementById('derivation')).display,
      heading: copy.querySelector('.derivationHeading')?.textContent ?? '',
      breakBefore: balance ? getComputedStyle(balance).breakBefore : '',
      repeated: getComputedStyle(copy.querySelector('thead')).display,
      report: getComputedStyle(document.getElementById('printReport')).display,
    };
  });
  await page.emulateMedia({ media: 'screen' });
  check(paper.shown && paper.dialog === 'none' && paper.report === 'none', at('on paper the derivation alone'),
    JSON.stringify(paper));
  check(paper.heading.startsWith('Opgave 3, Ærø\n'), at('the printed derivation carries the heading'), paper.heading);
  check(paper.breakBefore === 'page' && paper.repeated === 'table-header-group',
    at('the printed balance begins a page and names its columns on each'), JSON.stringify(paper));
}

const browser = await chromium.launch(chromiumOptions(browserPath));
try {
  for (const size of SIZES) await checkSize(browser, size);
} finally {
  await browser.close();
}
finish();
