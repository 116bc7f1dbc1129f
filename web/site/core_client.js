// SPDX-License-Identifier: GPL-3.0-or-later
// The page's side of the core worker (core_worker.js): commands go to the
// worker and their answers come back as promises, in the order sent. The
// page's commands run one after another (serial), each reading the fields
// when its turn comes, so a key typed and Enter pressed straight after it
// reach the panel in that order. While commands are waiting the body is
// marked data-busy.

import { compileModule } from './wasm_module.js';

export class CoreClient {
  constructor(worker) {
    this.worker = worker;
    this.next = 1;
    this.answers = new Map();
    worker.addEventListener('message', (event) => {
      const { id, value, error, missing } = event.data;
      const answer = this.answers.get(id);
      if (!answer) return;
      this.answers.delete(id);
      if (missing !== undefined) {
        whyNotLoaded(missing, WHOLE_CORE).then((why) => answer.reject(new CorePartMissing(why)));
      } else if (error !== undefined) {
        answer.reject(new Error(error));
      } else {
        answer.resolve(value);
      }
    });
  }

  // The panel's command or the module's function `name`, run in the worker.
  call(name, ...args) {
    const id = this.next++;
    return new Promise((resolve, reject) => {
      this.answers.set(id, { resolve, reject });
      this.worker.postMessage({ id, name, args });
    });
  }
}

// Starts the worker; resolves with a client once the module has loaded,
// or rejects with why it could not (a Danish sentence for the page). The
// worker first says whether the page's content policy lets WebAssembly be
// compiled; if it does, the page compiles the calculator's module (fetched
// since the page's head asked for it) while the worker fetches the module's
// JavaScript, and hands it over. Where WebAssembly is refused or cannot be
// compiled, the worker runs the plain JavaScript core.
function launch() {
  return new Promise((resolve, reject) => {
    let worker;
    try {
      worker = new Worker(new URL('./core_worker.js', import.meta.url), { type: 'module' });
    } catch (error) {
      whyNotLoaded(String(error)).then(reject);
      return;
    }
    const fail = (why) => {
      worker.terminate();
      whyNotLoaded(why).then(reject);
    };
    const start = (allowed) => {
      if (!allowed) {
        worker.postMessage({ start: null });
        return;
      }
      compileModule('talvo_core.wasm').then((module) => worker.postMessage({ start: module }), (error) => {
        if (error instanceof WebAssembly.CompileError) worker.postMessage({ start: null });
        else fail(String(error?.message ?? error));
      });
    };
    const onMessage = (event) => {
      if (event.data.webAssembly !== undefined) {
        start(event.data.webAssembly);
        return;
      }
      worker.removeEventListener('message', onMessage);
      if (event.data.ready) resolve(new CoreClient(worker));
      else fail(event.data.failed);
    };
    worker.addEventListener('message', onMessage);
    worker.addEventListener('error', (event) => {
      event.preventDefault();
      fail(event.message || 'arbejderen kunne ikke starte');
    }, { once: true });
  });
}

// The files the core needs, and the types a server must send them with;
// the whole core's, which the worker loads on its first use; and what the
// page says when they cannot be had.
const CORE_FILES = {
  lead: 'Talvo kan ikke regne her:',
  files: [
    ['core_worker.js', /javascript|ecmascript/],
    ['talvo_core.js', /javascript|ecmascript/],
    ['talvo_core.wasm', null],
  ],
};
const WHOLE_CORE = {
  lead: 'Talvo kan ikke hente udregningen og filerne:',
  files: [
    ['talvo_core_full.js', /javascript|ecmascript/],
    ['talvo_core_full.wasm', null],
  ],
  unreachable: ' De hentes første gang, de bruges med forbindelse til serveren, og virker siden også uden.',
};

// A part of the core that could not be loaded when a command needed it:
// the command ends, and the page says why (onCorePartMissing).
export class CorePartMissing extends Error {}
let tellMissing = () => {};
export function onCorePartMissing(tell) { tellMissing = tell; }

// Why the core did not load, as the page tells it: a file missing on the
// server or out of reach, a script sent with a type a browser will not
// run, the page opened as a file from disk, or else what the browser said.
export async function whyNotLoaded(detail, core = CORE_FILES) {
  const { lead, files, unreachable = '' } = core;
  if (location.protocol === 'file:') {
    return `${lead} siden er åbnet som en fil fra disken. Den skal hentes fra en webserver, ` +
      'fx ved at køre »python3 -m http.server« i mappen med siden og åbne http://localhost:8000/.';
  }
  for (const [name, type] of files) {
    let response;
    try {
      response = await fetch(new URL(name, location.href), { method: 'HEAD', cache: 'no-store' });
    } catch {
      return `${lead} filen ${name} kunne ikke hentes fra serveren.${unreachable}`;
    }
    if (!response.ok) {
      return `${lead} filen ${name} mangler på serveren (svar ${response.status}).`;
    }
    const sent = (response.headers.get('content-type') ?? '').split(';')[0].trim();
    if (type && !type.test(sent)) {
      return `${lead} serveren sender ${name} med typen »${sent || 'ingen'}«, ` +
        'men et script skal sendes som text/javascript.';
    }
  }
  return `${lead} regnemodulet kunne ikke indlæses (${detail}).`;
}

// Runs the page's commands one after another.
let tail = Promise.resolve();
let pending = 0;
export function serial(task) {
  ++pending;
  document.body.dataset.busy = 'true';
  const run = tail.then(task).catch((error) => {
    if (!(error instanceof CorePartMissing)) throw error;
    tellMissing(error.message);
  }).finally(() => {
    if (--pending === 0) delete document.body.dataset.busy;
  });
  tail = run.catch(() => {});
  return run;
}

// The worker starts as this module is first run, which the page does
// before its other modules have loaded, so the core is fetched and
// compiled meanwhile.
const started = launch();
started.catch(() => {});  // told when the page asks for it
export const startCore = () => started;
