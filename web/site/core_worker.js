// SPDX-License-Identifier: GPL-3.0-or-later
// The core module in a worker of its own, so the page never waits on a
// calculation: the page sends {id, name, args}, the worker runs the panel's
// command or the module's function of that name and answers {id, value} or
// {id, error}. The first answer, {ready: true} or {failed: why}, says
// whether the module has loaded.
//
// WebAssembly is used where the page's content policy lets it be compiled;
// under a policy that refuses it, the same core as plain JavaScript.
const PANEL = new Set(['chooseMode', 'typed', 'enter', 'ok', 'setTwoDecimals', 'clear', 'copied',
  'report', 'derivation', 'derivationOutput', 'balanceRows', 'balanceCsv', 'timeline', 'listView',
  'noteCalculation', 'showListed', 'openFile', 'saveFile']);
const MODULE = new Set(['spokenNumbers', 'panelNames', 'headingRefusal', 'about']);

function webAssemblyAllowed() {
  try {
    // The smallest module there is: only its header.
    new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    return true;
  } catch {
    return false;
  }
}

let core = null;
let panel = null;
const waiting = [];

function run({ id, name, args }) {
  try {
    let value;
    if (PANEL.has(name)) value = panel[name](...args);
    else if (MODULE.has(name)) value = core[name](...args);
    else throw new Error(`unknown command ${name}`);
    self.postMessage({ id, value });
  } catch (error) {
    self.postMessage({ id, error: String(error) });
  }
}

self.addEventListener('message', (event) => {
  if (panel === null) waiting.push(event.data);
  else run(event.data);
});

// The core's WebAssembly is fetched and compiled while its JavaScript is
// fetched, not after it; a server that sends it with another type than
// application/wasm only makes the compiling wait for the whole file.
const WASM = new URL('./talvo_core.wasm', import.meta.url);

async function compileCore() {
  const response = await fetch(WASM, { credentials: 'same-origin' });
  if (!response.ok) throw new Error(`talvo_core.wasm: ${response.status}`);
  const copy = response.clone();
  try {
    return await WebAssembly.compileStreaming(response);
  } catch {
    return WebAssembly.compile(await copy.arrayBuffer());
  }
}

try {
  const wasm = typeof WebAssembly === 'object' && webAssemblyAllowed();
  const compiled = wasm ? compileCore() : null;
  compiled?.catch(() => {});  // answered below, once awaited
  const { default: TalvoCore } = await import(wasm ? './talvo_core.js' : './talvo_core_js.js');
  const module = await compiled;
  const options = module ? {
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(module, imports).then(receive,
        (error) => self.postMessage({ failed: String(error) }));
      return {};
    },
  } : {};
  core = await TalvoCore(options);
  panel = new core.Panel();
  self.postMessage({ ready: true, webAssembly: wasm });
  for (const message of waiting.splice(0)) run(message);
} catch (error) {
  self.postMessage({ failed: String(error?.message ?? error) });
}
