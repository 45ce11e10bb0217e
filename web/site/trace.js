// The page's pictures on <canvas>: colour maps on a perceptual scale with
// their colour bar, and curves on linear or logarithmic axes, each with its
// ticks and labels. Nothing is fetched and no library is used: the scale,
// the ticks and the text are computed here. Sizes are in CSS pixels, the
// canvas drawn at the device's resolution so that a projector's picture
// stays sharp; the type is large for the same reason.

const POLICE = 'system-ui, "DejaVu Sans", sans-serif';
const TAILLE_GRADUATION = 18;
const TAILLE_TITRE = 20;
const ENCRE = '#111';
const GRILLE = '#d8d8d8';
// What has no place on a colour scale is drawn apart, in colours that no
// colour of viridis comes near: a zero on a logarithmic scale in grey, an
// inf or a NaN (an unstable explicit scheme's table holds them) in magenta.
const GRIS_ZERO = [190, 190, 190];
const MAGENTA_NON_FINI = [230, 0, 170];

// Viridis as the polynomial fit of its published table (degree 6 in each
// channel), so that the scale is computed rather than shipped as data.
const VIRIDIS = [
  [0.2777273272234177, 0.005407344544966578, 0.3340998053353061],
  [0.1050930431085774, 1.404613529898575, 1.384590162594685],
  [-0.3308618287255563, 0.214847559468213, 0.09509516302823659],
  [-4.634230498983486, -5.799100973351585, -19.33244095627987],
  [6.228269936347081, 14.17993336680509, 56.69055260068105],
  [4.776384997670288, -13.74514537774601, -65.35303263337234],
  [-5.435455855934631, 4.645852612178535, 26.3124352495832],
];

export function viridis(s) {
  const u = Math.min(1, Math.max(0, s));
  const rgb = [0, 1, 2].map((k) => {
    let v = 0;
    for (let d = VIRIDIS.length - 1; d >= 0; d--) v = v * u + VIRIDIS[d][k];
    return Math.round(255 * Math.min(1, Math.max(0, v)));
  });
  return rgb;
}

// 256 entries are finer than the eye tells apart on a map; the loop over
// the pixels then reads a table instead of evaluating the polynomial.
const PALETTE = (() => {
  const p = new Uint8ClampedArray(256 * 3);
  for (let k = 0; k < 256; k++) p.set(viridis(k / 255), 3 * k);
  return p;
})();

// A number as C's %g writes it with `chiffres` significant digits, the
// program's own way of writing the table's numbers.
export function formatG(v, chiffres = 6) {
  if (v === 0) return '0';
  if (!Number.isFinite(v)) return String(v);
  const e = v.toExponential(chiffres - 1);
  const exposant = Number(e.slice(e.indexOf('e') + 1));
  if (exposant < -4 || exposant >= chiffres) {
    let [mantisse, ex] = e.split('e');
    if (mantisse.includes('.')) mantisse = mantisse.replace(/0+$/, '').replace(/\.$/, '');
    const signe = ex[0] === '-' ? '-' : '+';
    const chiffresEx = ex.replace(/^[+-]/, '').padStart(2, '0');
    return `${mantisse}e${signe}${chiffresEx}`;
  }
  let f = v.toFixed(Math.max(0, chiffres - 1 - exposant));
  if (f.includes('.')) f = f.replace(/0+$/, '').replace(/\.$/, '');
  return f;
}

const EXPOSANTS = { '-': '⁻', 0: '⁰', 1: '¹', 2: '²', 3: '³', 4: '⁴', 5: '⁵', 6: '⁶', 7: '⁷', 8: '⁸', 9: '⁹' };
function puissanceDeDix(k) {
  return '10' + String(k).split('').map((c) => EXPOSANTS[c]).join('');
}

// Ticks of a linear axis: steps of 1, 2 or 5 times a power of ten, about
// `voulues` of them, written with the decimals of the step only.
function graduationsLineaires(min, max, voulues) {
  const brut = (max - min) / Math.max(1, voulues);
  const puissance = Math.pow(10, Math.floor(Math.log10(brut)));
  const facteur = [1, 2, 5, 10].find((f) => f * puissance >= brut);
  const pas = facteur * puissance;
  const decimales = Math.max(0, -Math.floor(Math.log10(pas) + 1e-9));
  const ticks = [];
  for (let k = Math.ceil(min / pas - 1e-9); k * pas <= max + pas * 1e-9; k++) {
    const v = k * pas;
    let texte = (Math.abs(v) < pas * 1e-6 ? 0 : v).toFixed(decimales);
    if (texte.startsWith('-')) texte = '−' + texte.slice(1);
    ticks.push({ v, texte });
  }
  return ticks;
}

// Ticks of a logarithmic axis: the powers of ten, every one when they are
// few, every second or third when the axis spans many decades; 2 and 5
// between them when it spans less than two.
function graduationsLog(min, max) {
  const k0 = Math.ceil(Math.log10(min) - 1e-9);
  const k1 = Math.floor(Math.log10(max) + 1e-9);
  const decades = k1 - k0;
  const ticks = [];
  if (decades < 2) {
    for (let k = k0 - 1; k <= k1; k++) {
      for (const m of [1, 2, 5]) {
        const v = m * Math.pow(10, k);
        if (v >= min * (1 - 1e-9) && v <= max * (1 + 1e-9)) {
          ticks.push({ v, texte: m === 1 ? puissanceDeDix(k) : `${m}·${puissanceDeDix(k)}` });
        }
      }
    }
    return ticks;
  }
  const saut = Math.max(1, Math.ceil((decades + 1) / 7));
  for (let k = k0; k <= k1; k++) {
    if ((k - k0) % saut === 0) ticks.push({ v: Math.pow(10, k), texte: puissanceDeDix(k) });
  }
  return ticks;
}

// One axis: a value to a pixel, linear or logarithmic, and its ticks.
class Echelle {
  constructor(min, max, debut, fin, log) {
    if (!(max > min)) {
      const d = log ? 0 : (Math.abs(min) > 0 ? Math.abs(min) * 0.5 : 0.5);
      [min, max] = log ? [min / 2, min * 2] : [min - d, max + d];
    }
    Object.assign(this, { min, max, debut, fin, log });
    this.a = log ? Math.log10(min) : min;
    this.b = log ? Math.log10(max) : max;
  }

  position(v) {
    const u = this.log ? Math.log10(v) : v;
    return this.debut + ((u - this.a) / (this.b - this.a)) * (this.fin - this.debut);
  }

  graduations(voulues) {
    return this.log ? graduationsLog(this.min, this.max) : graduationsLineaires(this.min, this.max, voulues);
  }
}

// The canvas at the device's resolution, drawn in CSS pixels on white.
function preparer(canvas) {
  const dpr = window.devicePixelRatio || 1;
  const l = Math.max(1, canvas.clientWidth);
  const h = Math.max(1, canvas.clientHeight);
  canvas.width = Math.round(l * dpr);
  canvas.height = Math.round(h * dpr);
  const ctx = canvas.getContext('2d');
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  ctx.fillStyle = '#fff';
  ctx.fillRect(0, 0, l, h);
  return { ctx, l, h, dpr };
}

function police(ctx, taille, gras = false) {
  ctx.font = `${gras ? '600 ' : ''}${taille}px ${POLICE}`;
}

function trait(ctx, x0, y0, x1, y1) {
  ctx.beginPath(); ctx.moveTo(x0, y0); ctx.lineTo(x1, y1); ctx.stroke();
}

// The frame of a plot: box, ticks outward with their values, light grid
// lines inside, the axes' titles (the vertical one turned). Both axes
// drawn by one loop: point(p, k) is the place k pixels out of the frame at
// p along the axis (under it across, left of it up), travers(p) the grid
// line through p.
function cadre(ctx, zone, ex, ey, titreX, titreY, avecGrille) {
  const { g, d, haut, bas } = zone;
  const axes = [
    { e: ex, voulues: (d - g) / 85, aligne: ['center', 'top'],
      point: (p, k) => [p, bas + k], travers: (p) => [p, haut, p, bas] },
    { e: ey, voulues: (bas - haut) / 70, aligne: ['right', 'middle'],
      point: (p, k) => [g - k, p], travers: (p) => [g, p, d, p] },
  ];
  ctx.save();
  police(ctx, TAILLE_GRADUATION);
  ctx.fillStyle = ENCRE;
  for (const { e, voulues, aligne, point, travers } of axes) {
    [ctx.textAlign, ctx.textBaseline] = aligne;
    for (const { v, texte } of e.graduations(Math.max(2, Math.round(voulues)))) {
      const p = e.position(v);
      if (avecGrille) {
        ctx.strokeStyle = GRILLE; ctx.lineWidth = 1;
        trait(ctx, ...travers(p));
      }
      ctx.strokeStyle = ENCRE; ctx.lineWidth = 1.5;
      trait(ctx, ...point(p, 0), ...point(p, 7));
      ctx.fillText(texte, ...point(p, 10));
    }
  }
  ctx.strokeStyle = ENCRE;
  ctx.lineWidth = 1.5;
  ctx.strokeRect(g, haut, d - g, bas - haut);
  police(ctx, TAILLE_TITRE, true);
  ctx.textAlign = 'center';
  ctx.textBaseline = 'bottom';
  ctx.fillText(titreX, (g + d) / 2, bas + 62);
  ctx.translate(18, (haut + bas) / 2);
  ctx.rotate(-Math.PI / 2);
  ctx.textBaseline = 'top';
  ctx.fillText(titreY, 0, -6);
  ctx.restore();
}

// The index of the node nearest v in increasing nodes: each node's cell
// reaches half-way to its neighbours, so that uneven instants (a graded
// grid) are drawn at their true places.
function plusProche(noeuds, v) {
  let a = 0;
  let b = noeuds.length - 1;
  if (v <= noeuds[a]) return a;
  if (v >= noeuds[b]) return b;
  while (b - a > 1) {
    const m = (a + b) >> 1;
    if (noeuds[m] <= v) a = m; else b = m;
  }
  return v - noeuds[a] <= noeuds[b] - v ? a : b;
}

function etendue(valeurs, log) {
  let min = Infinity;
  let max = -Infinity;
  let zeros = false;
  let nonFinis = false;
  for (const v of valeurs) {
    if (!Number.isFinite(v)) { nonFinis = true; continue; }
    if (log && v <= 0) { zeros = true; continue; }
    if (v < min) min = v;
    if (v > max) max = v;
  }
  return { min, max, zeros, nonFinis };
}

// The lowest value a logarithmic scale shows: ten decades under the
// largest are more than any table's error needs, and a rounding of 1e-17
// would otherwise squeeze the errors that matter into a corner.
const DECADES_LOG = 10;

export function etendueLog(valeurs) {
  const e = etendue(valeurs, true);
  if (e.max > 0) e.min = Math.max(e.min, e.max * Math.pow(10, -DECADES_LOG));
  return e;
}

// A colour map of values on the nodes x[i] (across) and t[j] (up), stored
// valeurs[j * nx + i], with its colour bar. log: the values' logarithm on
// the scale, zeros in grey apart; inf and NaN apart in magenta.
export function carte(canvas, { x, t, valeurs, log = false, titreX = 'x', titreY = 't', titreValeur = '' }) {
  const { ctx, l, h, dpr } = preparer(canvas);
  const nx = x.length;
  const e = log ? etendueLog(valeurs) : etendue(valeurs, false);
  // No value on the scale at all (every one apart): a scale all the same,
  // so that the frame and the colours apart still show.
  if (!(e.max >= e.min)) e.min = e.max = log ? 1 : 0;
  const zone = { g: 92, d: l - 150, haut: 14, bas: h - 76 };
  const ex = new Echelle(x[0], x[nx - 1], zone.g, zone.d, false);
  const ey = new Echelle(t[0], t[t.length - 1], zone.bas, zone.haut, false);
  // The bar leaves room under it for the colours apart that the map uses.
  const apart = [];
  if (log && e.zeros) apart.push({ couleur: GRIS_ZERO, texte: '0' });
  if (e.nonFinis) apart.push({ couleur: MAGENTA_NON_FINI, texte: 'inf, nan' });
  const basBarre = zone.bas - 34 * apart.length;
  const ev = new Echelle(e.min, e.max, basBarre, zone.haut, log);

  const indice = (v) => {
    if (!Number.isFinite(v)) return -2;
    if (log) {
      if (!(v > 0)) return -1;
      return Math.round(255 * Math.min(1, Math.max(0, (Math.log10(v) - ev.a) / (ev.b - ev.a))));
    }
    return Math.round(255 * Math.min(1, Math.max(0, (v - ev.a) / (ev.b - ev.a))));
  };

  // Pixel by pixel in device pixels: each column's node in x, each row's
  // in t, found once.
  const x0 = Math.round(zone.g * dpr);
  const y0 = Math.round(zone.haut * dpr);
  const w = Math.max(1, Math.round(zone.d * dpr) - x0);
  const hh = Math.max(1, Math.round(zone.bas * dpr) - y0);
  const colonnes = new Int32Array(w);
  for (let p = 0; p < w; p++) colonnes[p] = plusProche(x, ex.min + ((p + 0.5) / w) * (ex.max - ex.min));
  const image = ctx.createImageData(w, hh);
  const data = image.data;
  for (let q = 0; q < hh; q++) {
    const j = plusProche(t, ey.max - ((q + 0.5) / hh) * (ey.max - ey.min));
    const ligne = j * nx;
    for (let p = 0; p < w; p++) {
      const k = indice(valeurs[ligne + colonnes[p]]);
      const o = 4 * (q * w + p);
      if (k < 0) {
        const c = k === -1 ? GRIS_ZERO : MAGENTA_NON_FINI;
        data[o] = c[0]; data[o + 1] = c[1]; data[o + 2] = c[2];
      } else {
        data[o] = PALETTE[3 * k]; data[o + 1] = PALETTE[3 * k + 1]; data[o + 2] = PALETTE[3 * k + 2];
      }
      data[o + 3] = 255;
    }
  }
  ctx.putImageData(image, x0, y0);
  cadre(ctx, zone, ex, ey, titreX, titreY, false);

  // The colour bar, its ticks on the scale of the values.
  const bg = zone.d + 22;
  const bl = 26;
  for (let q = 0; q < Math.ceil(basBarre - zone.haut); q++) {
    const s = 1 - (q + 0.5) / (basBarre - zone.haut);
    const [r, gg, b] = viridis(s);
    ctx.fillStyle = `rgb(${r},${gg},${b})`;
    ctx.fillRect(bg, zone.haut + q, bl, 1.5);
  }
  ctx.save();
  ctx.strokeStyle = ENCRE;
  ctx.fillStyle = ENCRE;
  ctx.lineWidth = 1.5;
  ctx.strokeRect(bg, zone.haut, bl, basBarre - zone.haut);
  police(ctx, TAILLE_GRADUATION);
  ctx.textAlign = 'left';
  ctx.textBaseline = 'middle';
  for (const { v, texte } of ev.graduations(Math.max(2, Math.round((basBarre - zone.haut) / 60)))) {
    const py = ev.position(v);
    ctx.beginPath(); ctx.moveTo(bg + bl, py); ctx.lineTo(bg + bl + 6, py); ctx.stroke();
    ctx.fillText(texte, bg + bl + 9, py);
  }
  apart.forEach(({ couleur, texte }, k) => {
    const y = basBarre + 12 + 34 * k;
    ctx.fillStyle = `rgb(${couleur.join(',')})`;
    ctx.fillRect(bg, y, bl, 22);
    ctx.strokeRect(bg, y, bl, 22);
    ctx.fillStyle = ENCRE;
    ctx.fillText(texte, bg + bl + 9, y + 11);
  });
  police(ctx, TAILLE_TITRE, true);
  ctx.textAlign = 'center';
  ctx.textBaseline = 'bottom';
  ctx.fillText(titreValeur, bg + bl / 2 + 30, zone.bas + 62);
  ctx.restore();
}

const MARQUES = {
  rond(ctx, px, py, r) { ctx.beginPath(); ctx.arc(px, py, r, 0, 2 * Math.PI); ctx.fill(); },
  carre(ctx, px, py, r) { ctx.fillRect(px - r, py - r, 2 * r, 2 * r); },
  triangle(ctx, px, py, r) {
    ctx.beginPath(); ctx.moveTo(px, py - 1.2 * r); ctx.lineTo(px + 1.1 * r, py + 0.8 * r);
    ctx.lineTo(px - 1.1 * r, py + 0.8 * r); ctx.closePath(); ctx.fill();
  },
  losange(ctx, px, py, r) {
    ctx.beginPath(); ctx.moveTo(px, py - 1.3 * r); ctx.lineTo(px + 1.1 * r, py);
    ctx.lineTo(px, py + 1.3 * r); ctx.lineTo(px - 1.1 * r, py); ctx.closePath(); ctx.fill();
  },
};

// Curves on linear or logarithmic axes. series: [{x, y, couleur, tirets,
// marque, nom, epaisseur}]; a point that has no place on its axis (a zero
// or a negative on a logarithmic one, an inf, a NaN) is left out and breaks
// the line there. guides: straight lines [{x: [a, b], y: [c, d], texte}],
// drawn thin and grey under the curves with their label at the end.
// ax, ay: {log, titre, min, max} (min, max given or taken from the data).
export function courbes(canvas, { series, ax, ay, guides = [], legende = true }) {
  const { ctx, l, h } = preparer(canvas);
  const zone = { g: 100, d: l - 24, haut: 16, bas: h - 76 };
  const enTete = legende ? placerLegende(ctx, zone, series.filter((s) => s.nom)) : { places: [], hauteur: 0 };
  zone.haut += enTete.hauteur;
  const place = (v, log) => Number.isFinite(v) && (!log || v > 0);
  const bornes = (axe, cle) => {
    let min = Infinity;
    let max = -Infinity;
    for (const s of series) {
      for (const v of s[cle]) {
        if (!place(v, axe.log)) continue;
        if (v < min) min = v;
        if (v > max) max = v;
      }
    }
    min = axe.min ?? min;
    max = axe.max ?? max;
    // A margin keeps the end points' markers off the frame.
    if (axe.marge && max > min) {
      if (axe.log) {
        const m = Math.pow(max / min, axe.marge);
        min /= m; max *= m;
      } else {
        const m = (max - min) * axe.marge;
        min -= m; max += m;
      }
    }
    return [min, max];
  };
  const [xmin, xmax] = bornes(ax, 'x');
  const [ymin, ymax] = bornes(ay, 'y');
  if (!Number.isFinite(xmin) || !Number.isFinite(ymin)) {
    cadreVide(ctx, zone);
    return;
  }
  const ex = new Echelle(xmin, xmax, zone.g, zone.d, ax.log);
  const ey = new Echelle(ymin, ymax, zone.bas, zone.haut, ay.log);
  cadre(ctx, zone, ex, ey, ax.titre, ay.titre, true);

  ctx.save();
  ctx.beginPath();
  ctx.rect(zone.g, zone.haut, zone.d - zone.g, zone.bas - zone.haut);
  ctx.clip();
  for (const guide of guides) {
    ctx.strokeStyle = '#666';
    ctx.lineWidth = 2;
    ctx.setLineDash([10, 6]);
    ctx.beginPath();
    ctx.moveTo(ex.position(guide.x[0]), ey.position(guide.y[0]));
    ctx.lineTo(ex.position(guide.x[1]), ey.position(guide.y[1]));
    ctx.stroke();
    ctx.setLineDash([]);
    police(ctx, TAILLE_GRADUATION, true);
    ctx.fillStyle = '#444';
    ctx.textAlign = 'left';
    ctx.textBaseline = 'top';
    // The label just above the line's end at the finest step.
    const px = Math.max(zone.g + 4, Math.min(zone.d - 80, ex.position(guide.x[1]) + 8));
    const py = Math.max(zone.haut + 4, Math.min(zone.bas - 24, ey.position(guide.y[1]) - 26));
    ctx.fillText(guide.texte, px, py);
  }
  for (const s of series) {
    ctx.strokeStyle = s.couleur;
    ctx.fillStyle = s.couleur;
    ctx.lineWidth = s.epaisseur ?? 3;
    ctx.lineJoin = 'round';
    ctx.setLineDash(s.tirets ?? []);
    ctx.beginPath();
    let leve = true;
    for (let k = 0; k < s.x.length; k++) {
      if (!place(s.x[k], ax.log) || !place(s.y[k], ay.log)) { leve = true; continue; }
      const px = ex.position(s.x[k]);
      const py = ey.position(s.y[k]);
      if (leve) ctx.moveTo(px, py); else ctx.lineTo(px, py);
      leve = false;
    }
    ctx.stroke();
    ctx.setLineDash([]);
    if (s.marque) {
      for (let k = 0; k < s.x.length; k++) {
        if (!place(s.x[k], ax.log) || !place(s.y[k], ay.log)) continue;
        MARQUES[s.marque](ctx, ex.position(s.x[k]), ey.position(s.y[k]), 6);
      }
    }
  }
  ctx.restore();
  dessinerLegende(ctx, enTete.places);
}

function cadreVide(ctx, zone) {
  ctx.save();
  ctx.strokeStyle = ENCRE;
  ctx.strokeRect(zone.g, zone.haut, zone.d - zone.g, zone.bas - zone.haut);
  ctx.restore();
}

// The legend in a band above the plot, never over the curves: each
// entry a sample of its line and marker, then its name, as many on a row
// as the width holds. placer: the entries' places and the band's height,
// measured before the plot's frame is drawn under it.
const LIGNE_LEGENDE = 30;

function placerLegende(ctx, zone, series) {
  ctx.save();
  police(ctx, TAILLE_GRADUATION);
  const places = [];
  let x = zone.g;
  let rang = 0;
  for (const s of series) {
    const largeur = 58 + ctx.measureText(s.nom).width + 22;
    if (x > zone.g && x + largeur > zone.d) {
      x = zone.g;
      rang++;
    }
    places.push({ s, x, y: 8 + LIGNE_LEGENDE * rang + LIGNE_LEGENDE / 2 });
    x += largeur;
  }
  ctx.restore();
  return { places, hauteur: series.length ? LIGNE_LEGENDE * (rang + 1) + 8 : 0 };
}

function dessinerLegende(ctx, places) {
  ctx.save();
  police(ctx, TAILLE_GRADUATION);
  for (const { s, x, y } of places) {
    ctx.strokeStyle = s.couleur;
    ctx.fillStyle = s.couleur;
    ctx.lineWidth = s.epaisseur ?? 3;
    ctx.setLineDash(s.tirets ?? []);
    ctx.beginPath(); ctx.moveTo(x, y); ctx.lineTo(x + 44, y); ctx.stroke();
    ctx.setLineDash([]);
    if (s.marque) MARQUES[s.marque](ctx, x + 22, y, 6);
    ctx.fillStyle = ENCRE;
    ctx.textAlign = 'left';
    ctx.textBaseline = 'middle';
    ctx.fillText(s.nom, x + 54, y);
  }
  ctx.restore();
}
