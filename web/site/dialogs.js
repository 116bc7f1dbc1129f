// SPDX-License-Identifier: GPL-3.0-or-later
// The page's modal dialogs: the message box, the heading dialog, the
// derivation and the About box, each a <dialog> opened with showModal, so
// the page behind it takes neither the pointer nor the keys. A dialog
// gives the focus back where it was when it opened, as the desktop's do,
// unless the one who closes it says where it goes.

// Whether a modal dialog is open: the panel's shortcuts then do nothing.
export const modalOpen = () => document.querySelector('dialog[open]') !== null;

// Opens a dialog modally; on its closing the focus goes back to the
// element that had it, or to where `back` (if given) says.
export function openModal(dialog, focus, back = null) {
  if (dialog.open) {
    focus?.focus();
    return;
  }
  const before = document.activeElement;
  dialog.addEventListener('close', () => {
    // Chromium gives the focus back by itself, but a text field that got
    // it so takes no typing until it is focused anew.
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
    const target = back ? back(before) : before;
    if (target && target !== document.body && target.isConnected) target.focus();
  }, { once: true });
  dialog.showModal();
  focus?.focus();
}

// The message box: its caption and one paragraph for each text, said as an
// alert. A box already open takes the new texts.
export function fillMessageBox(caption, texts) {
  document.getElementById('boxCaption').textContent = caption;
  const holder = document.getElementById('boxAlert');
  holder.replaceChildren();
  const alert = document.createElement('div');
  alert.setAttribute('role', 'alert');
  for (const text of texts) {
    const p = document.createElement('p');
    p.className = 'message';
    p.textContent = text;
    alert.append(p);
  }
  holder.append(alert);
}

// The About box's texts, as the desktop's About window has them.
export function showAbout(about) {
  document.getElementById('aboutName').textContent = about.name;
  document.getElementById('aboutVersion').textContent = about.version;
  document.getElementById('aboutComment').textContent = about.comment;
  const box = document.getElementById('aboutBox');
  openModal(box, document.getElementById('aboutOk'));
}

// The desktop's question box: its text, "Ja" and "Nej", with "Nej" chosen
// by Enter (it keeps what the student has). Answers true for "Ja".
export function askQuestion(text) {
  const box = document.getElementById('askBox');
  document.getElementById('askText').textContent = text;
  box.returnValue = '';
  return new Promise((resolve) => {
    box.addEventListener('close', () => resolve(box.returnValue === 'yes'), { once: true });
    openModal(box, document.getElementById('askNo'));
  });
}
