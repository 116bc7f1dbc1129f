// SPDX-License-Identifier: GPL-3.0-or-later
// The core module in a worker of its own, so the page never waits on a
// calculation. It first tells the page whether it may run WebAssembly
// ({webAssembly}); the page's first message, {start}, hands over the module
// the page compiled, and the answer, {ready: true} or {failed: why}, says
// whether it has loaded. Then the page sends {id, name, args}, the worker
// runs the panel's command or the module's function of that name and
// answers {id, value} or {id, error}, or {id, missing: why} when the whole
// core could not be loaded for it.
//
// WebAssembly is used where the page's content policy lets it be compiled;
// under a policy that refuses it, the same core as plain JavaScript.
//
// Two modules hold the core: the calculator's commands alone, which the
// worker loads at once, and the whole core, loaded the first time the page
// asks for what only it has (the derivation, its balance, CSV and time
// line, the files). The panel's commands run until then are run again in
// the whole core, in order, so that it takes over the same panel.
//
// The module's functions (bindings.cpp) take numbers and texts; each
// command's arguments in order: i a whole number, b a yes or no, d a
// number, s a text (passed as its address and length in the module's
// memory).
import { compileModule, webAssemblyAllowed } from './wasm_module.js';

const COMMANDS = {
  chooseMode: 'i', typed: 'is', enter: 'is', ok: 's', setTwoDecimals: 'b', clear: '', copied: '',
  report: 'sbs', derivation: '', derivationOutput: 'sbss', balanceRows: 'ii', balanceCsv: '',
  timeline: 'iidi', listView: '', noteCalculation: 's', showListed: 'ii', openFile: 'ssb',
  saveFile: '', spokenNumbers: 's', panelNames: 'i', headingRefusal: 's', about: '',
};
const WHOLE_ONLY = new Set(['derivation', 'derivationOutput', 'balanceRows', 'balanceCsv', 'timeline',
  'openFile', 'saveFile']);
// Commands that change nothing in the panel, and need not be run again.
const LOOKS_ONLY = new Set(['spokenNumbers', 'panelNames', 'headingRefusal', 'about', 'listView']);

let core = null;
let whole = false;
let done = [];  // the panel's commands run in the calculator's module
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Runs the module's function for `name` with `args`; its answer is a text.
function callCore(module, name, args) {
  const kinds = Object.hasOwn(COMMANDS, name) ? COMMANDS[name] : undefined;
  if (kinds === undefined) throw new Error(`unknown command ${name}`);
  const values = [];
  const taken = [];
  try {
    [...kinds].forEach((kind, i) => {
      const arg = args[i];
      if (kind === 's') {
        const bytes = encoder.encode(String(arg ?? ''));
        const address = module._malloc(bytes.length + 1);
        if (!address) throw new Error('no memory for the text');
        taken.push(address);
        module.HEAPU8.set(bytes, address);
        values.push(address, bytes.length);
      } else if (kind === 'b') {
        values.push(arg ? 1 : 0);
      } else {
        values.push(Number(arg));
      }
    });
    const answer = module[`_talvo_${name}`](...values);
    // The memory may have grown during the call: the view is taken after it.
    return decoder.decode(module.HEAPU8.subarray(answer, answer + module._talvo_answer_size()));
  } finally {
    for (const address of taken) module._free(address);
  }
}

function instantiate(TalvoCore, compiled) {
  return new Promise((resolve, reject) => {
    TalvoCore({
      instantiateWasm: (imports, receive) => {
        WebAssembly.instantiate(compiled, imports).then(receive, reject);
        return {};
      },
    }).then(resolve, reject);
  });
}

// The whole core, taking over the panel from the calculator's module.
async function loadWhole() {
  const compiled = compileModule('talvo_core_full.wasm');
  compiled.catch(() => {});  // answered below, once awaited
  const { default: TalvoCore } = await import('./talvo_core_full.js');
  const module = await instantiate(TalvoCore, await compiled);
  for (const { name, args } of done) callCore(module, name, args);
  core = module;
  whole = true;
  done = null;
}

async function run({ id, name, args }) {
  if (core === null) return;  // the module did not load; the page said why
  if (!whole && WHOLE_ONLY.has(name)) {
    try {
      await loadWhole();
    } catch (error) {
      self.postMessage({ id, missing: String(error?.message ?? error) });
      return;
    }
  }
  try {
    const value = callCore(core, name, args);
    if (!whole && !LOOKS_ONLY.has(name)) done.push({ name, args });
    self.postMessage({ id, value });
  } catch (error) {
    self.postMessage({ id, error: String(error) });
  }
}

// Whether this worker may compile WebAssembly (the site's content policy
// decides); if so, the calculator's module's JavaScript is fetched at once.
const wasm = typeof WebAssembly === 'object' && webAssemblyAllowed();
const glue = wasm ? import('./talvo_core.js') : null;
glue?.catch(() => {});  // answered below, once awaited
self.postMessage({ webAssembly: wasm });

// The calculator's module as the page compiled it, or, where WebAssembly is
// refused or the browser cannot compile the module (its exceptions came in
// 2021-22), null: then the whole core as plain JavaScript.
async function start(compiled) {
  if (compiled) {
    const { default: TalvoCore } = await glue;
    core = await instantiate(TalvoCore, compiled);
  } else {
    const { default: TalvoCore } = await import('./talvo_core_js.js');
    core = await TalvoCore({});
    whole = true;
  }
}

// The page's first message starts the core; commands run one at a time, in
// the order they came, once it has loaded.
let queue = null;
self.addEventListener('message', (event) => {
  if (queue === null) {
    queue = start(event.data.start).then(
      () => self.postMessage({ ready: true }),
      (error) => self.postMessage({ failed: String(error?.message ?? error) }));
  } else {
    queue = queue.then(() => run(event.data));
  }
});
