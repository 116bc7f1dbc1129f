// SPDX-License-Identifier: GPL-3.0-or-later
// What leaves the page from the derivation: its copy on the clipboard (the
// desktop's plain text and HTML, from the core, the HTML with the time line
// as a picture), the browser's print of it
// (the print style sheet gives the heading, the formula and time line on
// the first page and the balance from a new page), and the time line saved
// as an SVG drawing or a PNG picture at the desktop's picture size.
import { drawTimeline, measureCanvas, paintTimelineCanvas } from './timeline.js';

// The size of a saved picture, in pixels at 96 dpi, as the desktop saves it.
export const PICTURE_WIDTH = 1000;
export const PICTURE_HEIGHT = 500;

// Puts the plain text and the HTML on the clipboard as one copy, as the
// report's copy does; false where the browser refused.
export function copyTexts(text, html) {
  const onCopy = (event) => {
    event.clipboardData.setData('text/plain', text);
    event.clipboardData.setData('text/html', html);
    event.preventDefault();
  };
  document.addEventListener('copy', onCopy, { once: true });
  const copied = document.execCommand('copy');
  document.removeEventListener('copy', onCopy);
  return copied;
}

// Prints what the body's data-print names ("report" or "derivation"),
// with the job's name as the document's title while the print lasts.
export function printAs(kind, jobName) {
  const title = document.title;
  document.body.dataset.print = kind;
  if (jobName) document.title = jobName;
  const restore = () => { document.title = title; };
  window.addEventListener('afterprint', restore, { once: true });
  window.print();
  restore();
}

// The printed derivation, outside the dialog, which the browser would
// print as one page: the heading's lines, then copies of what the dialog
// shows (formula, time line, balance and its notes).
export function preparePrintCopy(holder, headingLines, parts) {
  holder.replaceChildren();
  if (headingLines.length > 0) {
    const pre = document.createElement('pre');
    pre.className = 'derivationHeading';
    pre.textContent = headingLines.join('\n');
    holder.append(pre);
  }
  for (const part of parts) {
    if (part.hidden) continue;
    const copy = part.cloneNode(true);
    copy.removeAttribute('id');
    for (const inner of copy.querySelectorAll('[id]')) inner.removeAttribute('id');
    holder.append(copy);
  }
}

// Offers a file to save, as a download.
export function download(blob, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(blob);
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  window.setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// The time line as an SVG document of its own, in the light colours.
export async function timelineSvgText(draw, description) {
  const holder = document.createElement('div');
  holder.className = 'offscreen';
  holder.setAttribute('aria-hidden', 'true');
  const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.setAttribute('xmlns', 'http://www.w3.org/2000/svg');
  holder.append(svg);
  document.body.append(holder);
  try {
    const d = await drawTimeline(svg, draw, PICTURE_WIDTH, PICTURE_HEIGHT, true);
    svg.removeAttribute('aria-label');
    const title = document.createElementNS(svg.namespaceURI, 'title');
    title.textContent = 'Tidslinje';
    const desc = document.createElementNS(svg.namespaceURI, 'desc');
    desc.textContent = description || d.description;
    svg.prepend(title, desc);
    return `<?xml version="1.0" encoding="UTF-8"?>\n${new XMLSerializer().serializeToString(svg)}\n`;
  } finally {
    holder.remove();
  }
}

// The time line as a PNG picture in a data: URL, for the derivation's copy.
export async function timelinePngDataUrl(draw) {
  const blob = await timelinePngBlob(draw);
  return new Promise((resolve, reject) => {
    const reader = new FileReader();
    reader.onload = () => resolve(reader.result);
    reader.onerror = () => reject(reader.error);
    reader.readAsDataURL(blob);
  });
}

// The time line as a PNG picture.
export async function timelinePngBlob(draw) {
  const canvas = document.createElement('canvas');
  canvas.width = PICTURE_WIDTH;
  canvas.height = PICTURE_HEIGHT;
  const context = canvas.getContext('2d');
  const { charWidth, lineHeight } = measureCanvas(context);
  const d = await draw(PICTURE_WIDTH, PICTURE_HEIGHT, charWidth, lineHeight);
  paintTimelineCanvas(context, d, PICTURE_WIDTH, PICTURE_HEIGHT);
  return new Promise((resolve) => canvas.toBlob(resolve, 'image/png'));
}
