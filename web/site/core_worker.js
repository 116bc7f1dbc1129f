// SPDX-License-Identifier: GPL-3.0-or-later
// The core module in a worker of its own, so the page never waits on a
// calculation: the page sends {id, name, args}, the worker runs the panel's
// command or the module's function of that name and answers {id, value} or
// {id, error}. The first answer, {ready: true} or {failed: why}, says
// whether the module has loaded.
//
// WebAssembly is used where the page's content policy lets it be compiled;
// under a policy that refuses it, the same core as plain JavaScript.
//
// The module's functions (bindings.cpp) take numbers and texts; each
// command's arguments in order: i a whole number, b a yes or no, d a
// number, s a text (passed as its address and length in the module's
// memory).
const COMMANDS = {
  chooseMode: 'i', typed: 'is', enter: 'is', ok: 's', setTwoDecimals: 'b', clear: '', copied: '',
  report: 'sbs', derivation: '', derivationOutput: 'sbss', balanceRows: 'ii', balanceCsv: '',
  timeline: 'iidi', listView: '', noteCalculation: 's', showListed: 'ii', openFile: 'ssb',
  saveFile: '', spokenNumbers: 's', panelNames: 'i', headingRefusal: 's', about: '',
};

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
const waiting = [];
const encoder = new TextEncoder();
const decoder = new TextDecoder();

// Runs the module's function for `name` with `args`; its answer is a text.
function callCore(name, args) {
  const kinds = Object.hasOwn(COMMANDS, name) ? COMMANDS[name] : undefined;
  if (kinds === undefined) throw new Error(`unknown command ${name}`);
  const values = [];
  const taken = [];
  try {
    [...kinds].forEach((kind, i) => {
      const arg = args[i];
      if (kind === 's') {
        const bytes = encoder.encode(String(arg ?? ''));
        const address = core._malloc(bytes.length + 1);
        if (!address) throw new Error('no memory for the text');
        taken.push(address);
        core.HEAPU8.set(bytes, address);
        values.push(address, bytes.length);
      } else if (kind === 'b') {
        values.push(arg ? 1 : 0);
      } else {
        values.push(Number(arg));
      }
    });
    const answer = core[`_talvo_${name}`](...values);
    // The memory may have grown during the call: the view is taken after it.
    return decoder.decode(core.HEAPU8.subarray(answer, answer + core._talvo_answer_size()));
  } finally {
    for (const address of taken) core._free(address);
  }
}

function run({ id, name, args }) {
  try {
    self.postMessage({ id, value: callCore(name, args) });
  } catch (error) {
    self.postMessage({ id, error: String(error) });
  }
}

self.addEventListener('message', (event) => {
  if (core === null) waiting.push(event.data);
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
  const glue = wasm ? import('./talvo_core.js') : null;
  glue?.catch(() => {});
  let module = null;
  if (compiled) {
    try {
      module = await compiled;
    } catch (error) {
      // A browser whose WebAssembly lacks what the module uses (its
      // exceptions came in 2021-22) runs the plain JavaScript core.
      if (!(error instanceof WebAssembly.CompileError)) throw error;
    }
  }
  const { default: TalvoCore } = await (module ? glue : import('./talvo_core_js.js'));
  const options = module ? {
    instantiateWasm: (imports, receive) => {
      WebAssembly.instantiate(module, imports).then(receive,
        (error) => self.postMessage({ failed: String(error) }));
      return {};
    },
  } : {};
  core = await TalvoCore(options);
  self.postMessage({ ready: true, webAssembly: module !== null });
  for (const message of waiting.splice(0)) run(message);
} catch (error) {
  self.postMessage({ failed: String(error?.message ?? error) });
}
