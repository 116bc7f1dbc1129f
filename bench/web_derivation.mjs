// SPDX-License-Identifier: GPL-3.0-or-later
// The page's heaviest sight, timed in headless Chromium: the derivation of
// a 10000-term calculation (0.05 % / 1..5000 / 10 / 5001..10000), from the
// click on "Udregning" until its balance has rows on screen and its time
// line is drawn, and the longest task that held the page meanwhile (from
// the browser's long-task observer; 0 when none passed 50 ms). Prints, as
// one line, the median and slowest time and the longest task of any run:
//
//   derivation_10000 MEDIAN SLOWEST LONGEST_TASK RUNS
//
//   node web_derivation.mjs URL [CHROMIUM] [RUNS]
import { chromium } from 'playwright-core';
import { chromiumOptions } from './chromium.mjs';

const [url, browserPath = '/usr/bin/chromium', runsText = '5'] = process.argv.slice(2);
const runs = Number(runsText);
const TEXTS = [['#Edit1', '0,05'], ['#Edit2', '1..5000'], ['#Edit3', '10'], ['#Edit4', '5001..10000']];

const browser = await chromium.launch(chromiumOptions(browserPath));
const times = [];
let longest = 0;
try {
  for (let i = 0; i < runs; ++i) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]');
    await page.click('#modeKnown');
    for (const [id, text] of TEXTS) {
      await page.click(id);
      await page.keyboard.type(text);
    }
    await page.click('#BitBtn1');
    await page.waitForFunction(() => document.body.dataset.busy === undefined &&
      !document.getElementById('Panel3').hidden);
    const measured = await page.evaluate(() => new Promise((resolve) => {
      const tasks = [];
      const observer = new PerformanceObserver((list) => {
        for (const entry of list.getEntries()) tasks.push(entry.duration);
      });
      observer.observe({ type: 'longtask' });
      const start = performance.now();
      const shown = () => {
        const cell = document.querySelector('#balanceTable tr:not(.spacer) td');
        return cell && cell.getBoundingClientRect().height > 0 &&
          document.querySelector('#timeline polyline') !== null;
      };
      // Looked at every frame; the frame after the sight is there ends it.
      const look = () => {
        if (performance.now() - start > 120000) {
          resolve({ ms: NaN, longest: NaN });  // never shown
        } else if (shown()) {
          const end = performance.now();
          setTimeout(() => {
            observer.disconnect();
            resolve({ ms: end - start, longest: Math.max(0, ...tasks) });
          }, 100);
        } else {
          requestAnimationFrame(look);
        }
      };
      document.getElementById('Udregning1').click();
      requestAnimationFrame(look);
    }));
    times.push(measured.ms);
    longest = Math.max(longest, measured.longest);
    await context.close();
  }
} finally {
  await browser.close();
}
times.sort((a, b) => a - b);
console.log(`derivation_10000 ${times[Math.floor(times.length / 2)].toFixed(1)} ` +
  `${times[times.length - 1].toFixed(1)} ${longest.toFixed(1)} ${runs}`);
