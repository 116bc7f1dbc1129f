// SPDX-License-Identifier: GPL-3.0-or-later
// How soon the web page can be used: loads it in headless Chromium, each
// time in a fresh browser context (nothing cached, the module fetched and
// compiled anew), and takes the time from the start of the navigation until
// the page is usable: the core module has loaded, the page has marked
// itself ready (body[data-ready]), and the first control, the mode button
// "Rentefod kendt", is enabled and takes the keyboard focus. Prints the
// median and the slowest of the loads in milliseconds, as one line:
//
//   first_usable_page MEDIAN SLOWEST RUNS
//
//   node web_page_load.mjs URL [CHROMIUM] [RUNS]
import { chromium } from 'playwright-core';
import { chromiumOptions } from './chromium.mjs';

const [url, browserPath = '/usr/bin/chromium', runsText = '7'] = process.argv.slice(2);
const runs = Number(runsText);

// Runs in the page before its own scripts: notes performance.now(), which
// counts from the navigation's start, at the first moment the criterion
// holds.
function watchUsable() {
  const usable = () => {
    if (document.body?.dataset.ready !== 'true') return false;
    const button = document.getElementById('modeKnown');
    if (!button || button.disabled || button.hidden) return false;
    button.focus();
    return document.activeElement === button;
  };
  new MutationObserver((_, observer) => {
    if (window.talvoUsableAt === undefined && usable()) {
      window.talvoUsableAt = performance.now();
      observer.disconnect();
    }
  }).observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['data-ready'] });
}

const browser = await chromium.launch(chromiumOptions(browserPath));
const times = [];
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext();
    await context.addInitScript(watchUsable);
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForFunction(() => window.talvoUsableAt !== undefined, null, { timeout: 30000 });
    times.push(await page.evaluate(() => window.talvoUsableAt));
    await context.close();
  }
} finally {
  await browser.close();
}
times.sort((a, b) => a - b);
const median = times[Math.floor(times.length / 2)];
console.log(`first_usable_page ${median.toFixed(1)} ${times[times.length - 1].toFixed(1)} ${runs}`);
