// SPDX-License-Identifier: GPL-3.0-or-later
// What the page's tests and benchmarks share: Debian's Chromium started
// headless without its sandbox (the tests may run as root), without the
// background connections a closed network refuses, and without preparing
// its own address bar's pop-up pages for every new page (a headless browser
// never shows them; on a small machine they took about a third of the
// time until the page was usable), and the tests' tally of checks.

const ARGS = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
  '--disable-component-update', '--disable-sync',
  '--disable-features=PreloadTopChromeWebUI,WebUIOmniboxPopup,WebUIOmniboxFullPopup,WebUIOmniboxAimPopup'];

// Launch options for playwright-core's chromium.launch (or
// launchPersistentContext, with its own options added).
export function chromiumOptions(executablePath, more = {}) {
  return { executablePath, headless: true, chromiumSandbox: false, ...more, args: ARGS };
}

// Each check passes or prints what failed; the tally ends the run.
let failures = 0;
let passes = 0;
export function check(condition, what, detail = '') {
  if (condition) {
    ++passes;
  } else {
    ++failures;
    console.log(`FAIL ${what}${detail ? `\n  ${detail}` : ''}`);
  }
}
export function finish() {
  console.log(`${passes} passed, ${failures} failed`);
  process.exit(failures === 0 ? 0 : 1);
}
