// SPDX-License-Identifier: GPL-3.0-or-later
// Pictures of the web page for the README, after the calculation of
// 1000 per term over terms 1..12 paid back over terms 13..24 at 5 %.
//
//   node screenshot_page.mjs URL DOCS_FOLDER [CHROMIUM]
import { chromium } from 'playwright-core';

const [url, docs, browserPath = '/usr/bin/chromium'] = process.argv.slice(2);
const SHOTS = [
  { file: 'web-page.png', options: { viewport: { width: 1280, height: 800 } } },
  { file: 'web-page-phone.png', options: { viewport: { width: 390, height: 844 }, isMobile: true, hasTouch: true, deviceScaleFactor: 2 } },
];
const browser = await chromium.launch({ executablePath: browserPath, headless: true, chromiumSandbox: false, args: ['--disable-gpu'] });
try {
  for (const shot of SHOTS) {
    const context = await browser.newContext({ ...shot.options, locale: 'da-DK' });
    const page = await context.newPage();
    await page.goto(url);
    await page.waitForSelector('body[data-ready="true"]');
    await page.getByRole('button', { name: 'Rentefod kendt' }).click();
    for (const [field, text] of [[1, '5'], [2, '1..12'], [3, '1000'], [4, '13..24']]) {
      await page.locator(`#Edit${field}`).fill(text);
      await page.locator(`#Edit${field}`).press('Enter');
    }
    // The commands run in turn in the core's worker; the picture waits for them.
    await page.waitForFunction(() => document.body.dataset.busy === undefined);
    await page.locator('#Edit4').blur();
    await page.screenshot({ path: `${docs}/${shot.file}` });
    console.log(`screenshot: docs/${shot.file}`);
    await context.close();
  }
} finally {
  await browser.close();
}
