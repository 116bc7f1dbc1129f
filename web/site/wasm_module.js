// SPDX-License-Identifier: GPL-3.0-or-later
// Fetching and compiling the core's WebAssembly, for the page (the
// calculator's module, compiled while the worker starts) and the worker
// (the whole core, on its first use).

// Whether this page's content policy lets WebAssembly be compiled; where it
// does not, the plain JavaScript core runs.
export function webAssemblyAllowed() {
  try {
    // The smallest module there is: only its header.
    new WebAssembly.Module(new Uint8Array([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
    return true;
  } catch {
    return false;
  }
}

// The module `name` beside this script, compiled while it downloads; a
// server that sends it with another type than application/wasm only makes
// the compiling wait for the whole file.
export async function compileModule(name) {
  const response = await fetch(new URL(name, import.meta.url), { credentials: 'same-origin' });
  if (!response.ok) throw new Error(`${name}: ${response.status}`);
  const copy = response.clone();
  try {
    return await WebAssembly.compileStreaming(response);
  } catch (error) {
    if (error instanceof WebAssembly.CompileError) throw error;
    return WebAssembly.compile(await copy.arrayBuffer());
  }
}
