// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the time line: the core draws it (report/timeline_drawing) as a
// list of shapes, each with a colour role, and this file paints each shape
// as it comes, as SVG on the page and in a saved drawing, or on a canvas
// for a saved picture. Only the font is measured here; every position
// comes from the core.
const SVG = 'http://www.w3.org/2000/svg';
export const LABEL_FONT = '13px "Courier New", "Liberation Mono", monospace';

// The colours on a light ground: a saved picture's and the printed page's.
// On the page the roles are classes, coloured by the style sheet, so the
// dark scheme has its own.
export const LIGHT = {
  input: '#1f4e9c',
  output: '#b22222',
  balance: '#2e7d32',
  grid: '#c8c8c8',
  text: '#000',
  ground: '#fff',
};

// The style a saved drawing carries in itself.
const STANDALONE_STYLE = `.label { font: ${LABEL_FONT}; }
${Object.entries(LIGHT).map(([role, colour]) => `.tl-${role} { color: ${colour}; }`).join('\n')}
.tl-halo { stroke: ${LIGHT.ground}; }`;

function el(parent, name, attributes, text) {
  const node = document.createElementNS(SVG, name);
  for (const [key, value] of Object.entries(attributes)) node.setAttribute(key, value);
  if (text !== undefined) node.textContent = text;
  parent.append(node);
  return node;
}

const points = (list) => list.map((p) => p.join(',')).join(' ');
const role = (s) => `tl-${s.role in LIGHT ? s.role : 'text'}`;

// Each shape in its role's colour, as the current colour of its class.
const PAINT = {
  line: (svg, s) => el(svg, 'line', { class: role(s), x1: s.points[0][0], y1: s.points[0][1],
    x2: s.points[1][0], y2: s.points[1][1], stroke: 'currentColor', 'stroke-width': s.width,
    'stroke-linecap': 'square', ...(s.dotted ? { 'stroke-dasharray': `${s.width} ${2 * s.width}` } : {}) }),
  polyline: (svg, s) => el(svg, 'polyline', { class: role(s), points: points(s.points), fill: 'none',
    stroke: 'currentColor', 'stroke-width': s.width, 'stroke-linejoin': 'round', 'stroke-linecap': 'round' }),
  polygon: (svg, s) => el(svg, 'polygon', { class: role(s), points: points(s.points), fill: 'currentColor',
    stroke: 'currentColor', 'stroke-width': s.width }),
  band: (svg, s) => el(svg, 'rect', { class: role(s), x: s.left, y: s.top, width: s.right - s.left,
    height: s.bottom - s.top, fill: 'currentColor', 'fill-opacity': 0.18, stroke: 'currentColor',
    'stroke-width': s.width }),
  dot: (svg, s) => el(svg, 'circle', { class: role(s), cx: s.x, cy: s.y, r: s.r, fill: 'currentColor',
    stroke: 'currentColor', 'stroke-width': s.width }),
  // A text on the ground has a halo of the ground's colour, so it stays
  // legible where a line passes behind it.
  text: (svg, s) => el(svg, 'text', { x: s.x, y: s.y, 'text-anchor': s.anchor, fill: 'currentColor',
    class: `label ${role(s)}${s.ground ? ' tl-halo' : ''}`, ...(s.ground ? { 'paint-order': 'stroke',
      'stroke-width': 3, 'stroke-opacity': 0.8 } : {}) }, s.text),
};

// Character width and line height of the label font (monospaced).
function measure(svg) {
  const probe = el(svg, 'text', { x: 0, y: -100, class: 'label' }, '0123456789');
  const box = probe.getBBox();
  probe.remove();
  return { charWidth: box.width / 10 || 8, lineHeight: Math.ceil(box.height) || 15 };
}

// Draws the time line into an SVG element in the document at the given
// size, which its viewBox keeps as the element scales to its box. A
// standalone drawing (one to be saved) carries its style and colours.
// `draw` answers the core's drawing, or a promise of it.
export async function drawTimeline(svg, draw, width, height, standalone = false) {
  svg.replaceChildren();
  svg.setAttribute('viewBox', `0 0 ${width} ${height}`);
  svg.setAttribute('width', width);
  svg.setAttribute('height', height);
  if (standalone) el(svg, 'style', {}, STANDALONE_STYLE);
  el(svg, 'rect', { class: 'tl-ground', x: 0, y: 0, width, height, fill: 'currentColor' });
  const { charWidth, lineHeight } = measure(svg);
  const d = await draw(width, height, charWidth, lineHeight);
  for (const shape of d.shapes) PAINT[shape.kind]?.(svg, shape);
  svg.setAttribute('aria-label', `Tidslinje: ${d.description}`);
  return d;
}

// The same shapes on a canvas, in the light colours, for a PNG picture.
export function paintTimelineCanvas(context, d, width, height) {
  const c = context;
  c.fillStyle = LIGHT.ground;
  c.fillRect(0, 0, width, height);
  c.font = LABEL_FONT;
  c.textBaseline = 'alphabetic';
  const colour = (s) => LIGHT[s.role] ?? LIGHT.text;
  const path = (list, close) => {
    c.beginPath();
    list.forEach(([x, y], i) => (i === 0 ? c.moveTo(x, y) : c.lineTo(x, y)));
    if (close) c.closePath();
  };
  for (const s of d.shapes) {
    c.save();
    c.strokeStyle = colour(s);
    c.fillStyle = colour(s);
    c.lineWidth = s.width ?? 1;
    switch (s.kind) {
      case 'line':
        c.lineCap = 'square';
        if (s.dotted) c.setLineDash([s.width, 2 * s.width]);
        path(s.points, false);
        c.stroke();
        break;
      case 'polyline':
        c.lineJoin = 'round';
        c.lineCap = 'round';
        path(s.points, false);
        c.stroke();
        break;
      case 'polygon':
        path(s.points, true);
        c.fill();
        c.stroke();
        break;
      case 'band':
        c.globalAlpha = 0.18;
        c.fillRect(s.left, s.top, s.right - s.left, s.bottom - s.top);
        c.globalAlpha = 1;
        c.strokeRect(s.left, s.top, s.right - s.left, s.bottom - s.top);
        break;
      case 'dot':
        c.beginPath();
        c.arc(s.x, s.y, s.r, 0, 2 * Math.PI);
        c.fill();
        c.stroke();
        break;
      case 'text':
        c.textAlign = { start: 'left', middle: 'center', end: 'right' }[s.anchor] ?? 'left';
        if (s.ground) {
          c.strokeStyle = LIGHT.ground;
          c.globalAlpha = 0.8;
          c.lineWidth = 3;
          c.strokeText(s.text, s.x, s.y);
          c.globalAlpha = 1;
        }
        c.fillText(s.text, s.x, s.y);
        break;
    }
    c.restore();
  }
}

// Character width and line height of the label font on a canvas.
export function measureCanvas(context) {
  context.font = LABEL_FONT;
  const m = context.measureText('0123456789');
  const height = (m.fontBoundingBoxAscent ?? 11) + (m.fontBoundingBoxDescent ?? 4);
  return { charWidth: m.width / 10 || 8, lineHeight: Math.ceil(height) || 15 };
}
