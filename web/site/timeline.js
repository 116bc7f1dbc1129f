// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the time line as SVG from the drawing that the core lays out: the
// legend, the term axis with its numbers, the balance line, the arrows or
// bands of the two series with their amounts, and the balance's labels.
// Only the font is measured here; every position comes from the core.
const SVG = 'http://www.w3.org/2000/svg';
const INPUT = '#1f4e9c';
const OUTPUT = '#b22222';
const BALANCE = '#2e7d32';
const GRID = '#c8c8c8';
const HEAD = 5;

function el(parent, name, attributes, text) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  if (text !== undefined) node.textContent = text;
  parent.append(node);
  return node;
}

function label(svg, x, y, text, colour = '#000') {
  el(svg, 'text', { x, y, fill: colour, class: 'label', 'paint-order': 'stroke', stroke: 'white',
    'stroke-width': 3, 'stroke-opacity': 0.8 }, text);
}

function arrow(svg, x, axisY, tipY, heads, colour) {
  el(svg, 'line', { x1: x, y1: axisY, x2: x, y2: tipY, stroke: colour, 'stroke-width': 1.5 });
  if (!heads) return;
  const back = tipY < axisY ? tipY + 2 * HEAD : tipY - 2 * HEAD;
  el(svg, 'polygon', { points: `${x},${tipY} ${x - HEAD},${back} ${x + HEAD},${back}`, fill: colour });
}

function series(svg, s, colour) {
  if (s.band) {
    el(svg, 'rect', { x: s.band.x0, y: s.band.y0, width: s.band.x1 - s.band.x0,
      height: s.band.y1 - s.band.y0, fill: colour, 'fill-opacity': 0.18, stroke: colour });
  }
  for (const x of s.arrows) arrow(svg, x, s.axisY, s.tipY, s.heads, colour);
  for (const l of s.labels) label(svg, l.x, l.y, l.text);
}

// Character width and line height of the label font (monospaced).
function measure(svg) {
  const probe = el(svg, 'text', { x: 0, y: -100, class: 'label' }, '0123456789');
  const box = probe.getBBox();
  probe.remove();
  return { charWidth: box.width / 10 || 8, lineHeight: Math.ceil(box.height) || 15 };
}

export function drawTimeline(svg, layout) {
  svg.replaceChildren();
  el(svg, 'style', {}, '.label { font: 13px "Courier New", "Liberation Mono", monospace; }');
  const width = Number(svg.getAttribute('width'));
  const height = Number(svg.getAttribute('height'));
  el(svg, 'rect', { x: 0, y: 0, width, height, fill: '#fff' });
  const { charWidth, lineHeight } = measure(svg);
  const d = layout(width, height, charWidth, lineHeight);
  if (d.message) {
    d.message.forEach((line, i) => el(svg, 'text', { x: 16, y: 32 + i * lineHeight, class: 'label' }, line));
    svg.setAttribute('aria-label', `Tidslinje: ${d.message.join(' ')}`);
    return;
  }
  // Legend.
  let x = 16;
  const legendItem = (colour, text, kind) => {
    const mid = d.legendY - lineHeight * 0.4;
    if (kind === 0) arrow(svg, x + 6, mid + 6, mid - 6, true, colour);
    if (kind === 1) arrow(svg, x + 6, mid - 6, mid + 6, true, colour);
    if (kind === 2) el(svg, 'line', { x1: x, y1: mid, x2: x + 14, y2: mid, stroke: colour, 'stroke-width': 2 });
    el(svg, 'text', { x: x + 20, y: d.legendY, class: 'label' }, text);
    x += 20 + text.length * charWidth + 24;
  };
  legendItem(INPUT, d.legend[0], 0);
  legendItem(OUTPUT, d.legend[1], 1);
  legendItem(BALANCE, d.legend[2], 2);
  // Axis, grid and term numbers.
  const a = d.axis;
  for (const t of d.terms) {
    el(svg, 'line', { x1: t.x, y1: a.top, x2: t.x, y2: a.bottom, stroke: GRID, 'stroke-dasharray': '1 2' });
  }
  el(svg, 'line', { x1: a.x1, y1: a.y, x2: a.x2, y2: a.y, stroke: '#000' });
  for (const tx of d.ticks) el(svg, 'line', { x1: tx, y1: a.y - 2, x2: tx, y2: a.y + 2, stroke: '#000' });
  for (const t of d.terms) {
    el(svg, 'line', { x1: t.x, y1: a.y - 4, x2: t.x, y2: a.y + 4, stroke: '#000' });
    el(svg, 'text', { x: t.x - t.w / 2, y: a.labelY, class: 'label' }, t.text);
  }
  el(svg, 'text', { x: a.captionX, y: a.labelY, class: 'label' }, 'Termin');
  // The balance, the payments over it, and the balance's labels over all.
  el(svg, 'polyline', { points: d.balance.map((p) => p.join(',')).join(' '), fill: 'none',
    stroke: BALANCE, 'stroke-width': 2, 'stroke-linejoin': 'round', 'stroke-linecap': 'round' });
  if (d.dots) for (const [px, py] of d.balance) el(svg, 'circle', { cx: px, cy: py, r: 2.5, fill: BALANCE });
  series(svg, d.input, INPUT);
  series(svg, d.output, OUTPUT);
  for (const l of d.balanceLabels) label(svg, l.x, l.y, l.text, BALANCE);
  svg.setAttribute('aria-label', `Tidslinje: ${d.legend.join(', ')}`);
}
