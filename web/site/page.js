// The page: the form of the program's options, the worker that runs the
// programs (calcul.js), the messages they write, and the pictures of what
// they computed. The worker runs `resolution` and `resolution-convergence`
// themselves: the page never checks a value the program checks, never
// computes a table, never re-writes one; it turns the form into command
// lines and shows what comes back.

import { carte, courbes, etendueLog, formatG } from './trace.js';

// The page's own words; the program's come in its messages, as they are.
const TEXTES = {
  chargement: 'Chargement du programme…',
  pret: 'Prêt : donnez les pas, puis « Calculer ».',
  attente: 'Le programme se charge ; le calcul partira ensuite.',
  calcul: 'Calcul de la table en cours…',
  etude: 'Étude de la convergence en cours…',
  annule: 'Calcul annulé. Le formulaire est de nouveau disponible.',
  table: (nom, n, duree) => `${nom} : ${n} enregistrements, calculée en ${duree}.`,
  etudeFaite: (n, duree) => `Étude faite : ${n} niveaux, en ${duree}.`,
  statut: (s) => `Le programme a fini avec le statut ${s}${s === 2 ? ' (ligne de commande incorrecte)' : ' (échec)'}.`,
  module: (texte) => `Le programme n'a pas pu s'exécuter dans le navigateur : ${texte}`,
  travailleur: 'le fichier calcul.js ne s’est pas chargé.',
  manque: (champ) => `Pour la table, le programme demande ${champ} : donnez-le.`,
  telecharger: (nom, n) => `Télécharger ${nom} (${n} octets)`,
  titreTable: (nom, nx, nt) => `La table ${nom} : ${nx} abscisses × ${nt} instants`,
  instant: (t, j, nt) => `t = ${t} (instant ${j + 1} sur ${nt})`,
  pasX: "pas d'espace pasX",
  pasT: 'pas de temps pasT',
  erreur: 'erreur',
  ecart: '|U − exacte|',
  calcule: 'U calculée',
  exacte: 'solution exacte',
  pente: (p) => `pente ${p}`,
  niveau: (k, n, reste) => `niveau ${k} sur ${n}${reste ? ' : ' + reste.trim() : ''}`,
  extrapole: (nom) => `${nom} (extrapolée)`,
  schema: (nom) => `schéma ${nom}`,
};

// What the table needs and the dialogue would otherwise ask for.
const DEMANDES = {
  'pas-temps': 'le pas de temps',
  'pas-espace': "le pas d'espace",
  dimension: 'la dimension de la série',
  'temps-final': 'le temps final T',
};

// Every field, named as the program's option (and as its key in the
// address). table, etude: the programs that take it; methode: the one
// method of `resolution` it serves (the field of the other is hidden or
// disabled); defaut: the value that sets nothing, left out of the command
// line and of the address.
const CHAMPS = [
  { id: 'methode', defaut: '2' },
  { id: 'pas-temps', table: true, etude: true },
  { id: 'pas-espace', table: true, etude: true },
  { id: 'dimension', table: true, methode: '1' },
  { id: 'temps-final', table: true, etude: true, methode: '2' },
  { id: 'chiffres', table: true },
  { id: 'precision', table: true, etude: true, methode: '2', defaut: 'simple' },
  { id: 'grille', table: true, etude: true, methode: '2' },
  { id: 'theta', table: true, etude: true, methode: '2' },
  { id: 'demarrage', table: true, etude: true, methode: '2' },
  { id: 'gradation', table: true, etude: true, methode: '2' },
  { id: 'niveaux', etude: true },
  { id: 'raffiner', etude: true, defaut: 'les-deux' },
  { id: 'richardson', etude: true, drapeau: true },
  { id: 'schemas', etude: true },
];

const $ = (id) => document.getElementById(id);

// A field's value as the program will read it; '' when it sets nothing
// (empty, blanks only, unchecked, or the default of its select).
function valeur(champ) {
  const el = $(champ.id);
  if (champ.drapeau) return el.checked ? '1' : '';
  const v = el.value;
  if (v.trim() === '' || v === (champ.defaut ?? '')) return '';
  return v;
}

function methode() {
  return $('methode').value;
}

function argumentsTable() {
  const m = methode();
  const args = ['--methode', m];
  for (const champ of CHAMPS) {
    if (!champ.table || (champ.methode && champ.methode !== m)) continue;
    const v = valeur(champ);
    if (v !== '') args.push(`--${champ.id}`, v);
  }
  return args;
}

function argumentsEtude() {
  const args = [];
  for (const champ of CHAMPS) {
    if (!champ.etude) continue;
    const v = valeur(champ);
    if (v === '') continue;
    if (champ.drapeau) args.push(`--${champ.id}`); else args.push(`--${champ.id}`, v);
  }
  return args;
}

// The fields of the chosen method only: the other method's question is
// hidden, the scheme's settings disabled for the series.
function montrerMethode() {
  const m = methode();
  for (const bloc of document.querySelectorAll('[data-methode]')) bloc.hidden = bloc.dataset.methode !== m;
  $('options-schema').disabled = m !== '2';
}

// ---- The address ------------------------------------------------------

let derniereAction = null; // 'calculer' | 'etude': what a shared address starts

function parametres() {
  const p = new URLSearchParams();
  for (const champ of CHAMPS) {
    const v = valeur(champ);
    if (v !== '') p.set(champ.id, v);
  }
  return p;
}

function adresse(p) {
  const q = p.toString();
  return location.pathname + (q ? `?${q}` : '');
}

function majAdresse() {
  const p = parametres();
  history.replaceState(null, '', adresse(p));
  if (derniereAction === 'calculer') p.set('calculer', '1');
  if (derniereAction === 'etude') p.set('etude', 'convergence');
  const lien = $('lien');
  lien.href = adresse(p);
  lien.textContent = lien.href;
}

// The form from an address: each key its field; a select's value that it
// does not offer is left out (the select keeps its own).
function lireAdresse() {
  const p = new URLSearchParams(location.search);
  for (const champ of CHAMPS) {
    if (!p.has(champ.id)) continue;
    const el = $(champ.id);
    const v = p.get(champ.id);
    if (champ.drapeau) el.checked = v !== '0' && v !== 'false';
    else if (el.tagName === 'SELECT') {
      if ([...el.options].some((o) => o.value === v)) el.value = v;
    } else el.value = v;
  }
  return { calculer: p.get('calculer') === '1', etude: p.get('etude') === 'convergence' };
}

// ---- The worker and the state ------------------------------------------

let travailleur = null;
let pret = false;
let attente = null; // the job to send once the worker is ready
let travail = null; // the job running: {type, args, debut, bouton}
let enPanne = false; // the worker failed: the next job starts a fresh one

function etat(e) {
  document.body.dataset.etat = e;
}

function dire(texte, erreur = false) {
  const p = $('etat-texte');
  p.textContent = texte;
  p.classList.toggle('erreur', erreur);
}

function nouveauTravailleur() {
  const w = new Worker('calcul.js');
  travailleur = w;
  pret = false;
  w.onmessage = (ev) => {
    if (w === travailleur) recevoir(ev.data);
  };
  w.onerror = (ev) => {
    if (w !== travailleur) return;
    ev.preventDefault();
    echecModule(ev.message || TEXTES.travailleur);
  };
}

function occupe(oui) {
  const focus = document.activeElement;
  $('calculer').disabled = oui;
  $('etudier').disabled = oui;
  $('annuler').disabled = !oui;
  // The keyboard's place kept: the button pressed gives way to Annuler,
  // and Annuler back to the button that started the job.
  if (oui && (focus === $('calculer') || focus === $('etudier'))) $('annuler').focus();
  if (!oui && focus === $('annuler') && travail) travail.bouton.focus();
}

function lancer(type, args, bouton) {
  travail = { type, args, debut: performance.now(), bouton };
  $('messages').replaceChildren();
  const barre = $('progression');
  barre.removeAttribute('value');
  $('reste').textContent = '';
  occupe(true);
  etat('calcul');
  if (type === 'table') {
    $('resultat-table').hidden = true;
    $('telecharger').hidden = true;
  } else {
    lignesEtude = [];
    $('resultat-etude').hidden = true;
  }
  derniereAction = type === 'table' ? 'calculer' : 'etude';
  majAdresse();
  if (enPanne) {
    travailleur.terminate();
    nouveauTravailleur();
    enPanne = false;
  }
  if (pret) {
    travailleur.postMessage({ type, args });
    dire(type === 'table' ? TEXTES.calcul : TEXTES.etude);
  } else {
    attente = { type, args };
    dire(TEXTES.attente);
  }
}

function lancerTable() {
  for (const champ of CHAMPS) {
    if (!DEMANDES[champ.id] || !champ.table || (champ.methode && champ.methode !== methode())) continue;
    if (valeur(champ) === '') {
      dire(TEXTES.manque(DEMANDES[champ.id]), true);
      $(champ.id).focus();
      return;
    }
  }
  lancer('table', argumentsTable(), $('calculer'));
}

function lancerEtude() {
  // The study is of the scheme: its step, T and settings are those of
  // method 2's fields, shown for that.
  if (methode() !== '2') {
    $('methode').value = '2';
    montrerMethode();
  }
  $('section-etude').open = true;
  lancer('etude', argumentsEtude(), $('etudier'));
}

function terminer(e, texte, erreur = false) {
  const barre = $('progression');
  if (e === 'fini') {
    barre.max = 1;
    barre.value = 1;
  } else {
    barre.value = 0;
  }
  dire(texte, erreur);
  occupe(false);
  travail = null;
  etat(e);
}

function annuler() {
  if (!travail) return;
  travailleur.terminate();
  attente = null;
  nouveauTravailleur();
  $('reste').textContent = '';
  terminer('annule', TEXTES.annule);
}

function echecModule(texte) {
  enPanne = true;
  ajouterMessage(TEXTES.module(texte), 'erreur');
  if (travail) terminer('echec', TEXTES.module(texte), true);
  else {
    dire(TEXTES.module(texte), true);
    etat('echec');
  }
}

function duree(debut) {
  const ms = performance.now() - debut;
  if (ms < 1000) return `${Math.round(ms)} ms`;
  return ms < 10000 ? `${(ms / 1000).toFixed(1).replace('.', ',')} s` : `${Math.round(ms / 1000)} s`;
}

function recevoir(m) {
  switch (m.type) {
    case 'pret':
      pret = true;
      if (attente) {
        travailleur.postMessage(attente);
        dire(attente.type === 'table' ? TEXTES.calcul : TEXTES.etude);
        attente = null;
      } else if (!travail && !document.body.dataset.etat) {
        // A word the page said meanwhile (a step missing) stays.
        if ($('etat-texte').textContent === TEXTES.chargement) dire(TEXTES.pret);
        etat('pret');
      }
      break;
    case 'progression':
      if (!travail) break;
      $('progression').max = Math.max(1, m.total);
      $('progression').value = m.fait;
      if (travail.type === 'etude') {
        // Each level of a study is a computation of its own, which starts
        // its count at 0: the bar and the time left are the level's.
        if (m.fait === 0) travail.niveau = (travail.niveau ?? 0) + 1;
        $('reste').textContent = TEXTES.niveau(travail.niveau ?? 1, m.niveaux, m.texte);
      } else {
        $('reste').textContent = m.texte;
      }
      break;
    case 'message':
      ajouterMessage(m.texte, classeMessage(m.texte));
      break;
    case 'ligne':
      if (travail && travail.type === 'etude') {
        lignesEtude.push(m.texte);
        montrerEtude(lignesEtude);
      }
      break;
    case 'fin':
      if (travail) fin(m);
      break;
    case 'echec':
      echecModule(m.texte);
      break;
    default:
      break;
  }
}

// A line of standard error: the program's warnings and its confirmation
// are not errors; every other line is part of an error's message.
function classeMessage(texte) {
  if (/^\S+ : attention : /.test(texte)) return 'attention';
  if (/^Resultat cree dans le fichier /.test(texte)) return 'confirmation';
  return 'erreur';
}

function ajouterMessage(texte, classe) {
  const li = document.createElement('li');
  li.textContent = texte;
  li.className = classe;
  const liste = $('messages');
  liste.append(li);
  // The list scrolls to its last line, the page stays where it is.
  liste.scrollTop = liste.scrollHeight;
}

function fin(m) {
  const { type, debut } = travail;
  if (m.statut !== 0) {
    if (type === 'etude' && lignesEtude.length) montrerEtude(lignesEtude);
    terminer('echec', TEXTES.statut(m.statut), true);
    return;
  }
  if (type === 'table') {
    montrerTable(m);
    terminer('fini', TEXTES.table(m.nom, m.grille.x.length * m.grille.t.length, duree(debut)));
  } else {
    lignesEtude = m.sortie.split('\n').map((l) => l.replace(/\r$/, ''));
    const n = montrerEtude(lignesEtude);
    terminer('fini', TEXTES.etudeFaite(n, duree(debut)));
  }
}

// ---- A table's results -------------------------------------------------

let table = null; // {x, t, U, exacte, ecart, nom}
let urlTable = null;

function montrerTable({ nom, octets, grille }) {
  // The download is the bytes the program wrote, as received.
  if (urlTable) URL.revokeObjectURL(urlTable);
  urlTable = URL.createObjectURL(new Blob([octets], { type: 'application/octet-stream' }));
  const a = $('telecharger');
  a.href = urlTable;
  a.download = nom;
  a.textContent = TEXTES.telecharger(nom, octets.byteLength);
  a.hidden = false;

  const { x, t, U, exacte } = grille;
  const ecart = new Float64Array(U.length);
  for (let k = 0; k < U.length; k++) ecart[k] = Math.abs(U[k] - exacte[k]);
  let umin = Infinity;
  let umax = -Infinity;
  for (const tab of [U, exacte]) {
    for (const v of tab) {
      if (!Number.isFinite(v)) continue;
      if (v < umin) umin = v;
      if (v > umax) umax = v;
    }
  }
  table = { x, t, U, exacte, ecart, nom, umin, umax, ecartLog: etendueLog(ecart) };
  $('titre-table').textContent = TEXTES.titreTable(nom, x.length, t.length);
  const curseur = $('instant');
  curseur.max = String(t.length - 1);
  // A first instant where the profile has left the initial one and its
  // error shows: a tenth of the way.
  curseur.value = String(Math.min(t.length - 1, Math.round((t.length - 1) / 10)));
  $('resultat-table').hidden = false;
  // A table of no record (a series whose last abscissa is 0) has nothing
  // to draw.
  $('figures-table').hidden = U.length === 0;
  dessinerTable();
}

function dessinerTable() {
  if (!table || table.U.length === 0) return;
  const { x, t, U, ecart } = table;
  carte($('carte'), { x, t, valeurs: U, titreValeur: 'U' });
  carte($('carte-erreur'), { x, t, valeurs: ecart, log: true, titreValeur: TEXTES.ecart });
  dessinerProfils();
}

function dessinerProfils() {
  if (!table || table.U.length === 0) return;
  const { x, t, U, exacte, ecart, umin, umax, ecartLog } = table;
  const nx = x.length;
  const j = Number($('instant').value);
  $('instant-valeur').textContent = TEXTES.instant(formatG(t[j]), j, t.length);
  const ligne = (tab) => tab.subarray(j * nx, (j + 1) * nx);
  const marque = nx <= 60 ? 'rond' : undefined;
  courbes($('profils'), {
    series: [
      { x, y: ligne(U), couleur: '#1f4e9c', nom: TEXTES.calcule, marque, epaisseur: 3.5 },
      { x, y: ligne(exacte), couleur: '#111', nom: TEXTES.exacte, tirets: [9, 6], epaisseur: 2 },
    ],
    ax: { titre: 'x', min: x[0], max: x[nx - 1] },
    ay: { titre: 'U', min: umin, max: umax, marge: 0.05 },
  });
  courbes($('profils-erreur'), {
    series: [{ x, y: ligne(ecart), couleur: '#b03a2e', nom: TEXTES.ecart, marque, epaisseur: 3 }],
    ax: { titre: 'x', min: x[0], max: x[nx - 1] },
    ay: { titre: TEXTES.ecart, log: true, min: ecartLog.min, max: ecartLog.max, marge: 0.04 },
  });
}

// ---- The study -----------------------------------------------------------

let lignesEtude = [];
let etude = null;

// The study's output: a header line `# pasT pasX ...` naming the columns,
// a line a level; with --schemas, a line `# schema NAME` before each
// block's header, blocks apart by blank lines.
function lireEtude(lignes) {
  let colonnes = null;
  const blocs = [];
  let bloc = null;
  for (const brute of lignes) {
    const l = brute.trim();
    if (l === '') continue;
    const schema = /^#\s*schema\s+(\S+)/.exec(l);
    if (schema) {
      bloc = { nom: schema[1], niveaux: [] };
      blocs.push(bloc);
    } else if (l.startsWith('#')) {
      colonnes = l.slice(1).trim().split(/\s+/);
    } else {
      if (!bloc) {
        bloc = { nom: null, niveaux: [] };
        blocs.push(bloc);
      }
      bloc.niveaux.push(l.split(/\s+/));
    }
  }
  return { colonnes: colonnes ?? [], blocs };
}

function montrerEtude(lignes) {
  etude = lireEtude(lignes);
  const { colonnes, blocs } = etude;
  const tab = $('table-etude');
  const tete = document.createElement('thead');
  const tr = document.createElement('tr');
  for (const c of colonnes) {
    const th = document.createElement('th');
    th.scope = 'col';
    th.textContent = c;
    tr.append(th);
  }
  tete.append(tr);
  const corps = blocs.map((bloc) => {
    const tb = document.createElement('tbody');
    if (bloc.nom) {
      const r = document.createElement('tr');
      r.className = 'bloc';
      const th = document.createElement('th');
      th.scope = 'rowgroup';
      th.colSpan = Math.max(1, colonnes.length);
      th.textContent = TEXTES.schema(bloc.nom);
      r.append(th);
      tb.append(r);
    }
    for (const niveau of bloc.niveaux) {
      const r = document.createElement('tr');
      for (const v of niveau) {
        const td = document.createElement('td');
        td.textContent = v;
        r.append(td);
      }
      tb.append(r);
    }
    return tb;
  });
  tab.replaceChildren(tete, ...corps);
  const n = blocs.reduce((s, b) => Math.max(s, b.niveaux.length), 0);
  $('resultat-etude').hidden = n === 0;
  if (n > 0) dessinerEtude();
  return n;
}

const COULEURS = ['#1f4e9c', '#b03a2e', '#1e7b34', '#7d3c98', '#b9770e', '#117a8b'];
const MARQUES = ['rond', 'carre', 'triangle', 'losange'];

function dessinerEtude() {
  if (!etude) return;
  const { colonnes, blocs } = etude;
  const col = (nom) => colonnes.indexOf(nom);
  const nombres = (bloc, nom) => bloc.niveaux.map((n) => (col(nom) >= 0 ? Number(n[col(nom)]) : NaN));
  // The step refined: pasX, or pasT when only time is refined.
  const premier = blocs[0];
  const pasX = nombres(premier, 'pasX');
  const tempsSeul = pasX.length > 1 && pasX.every((v) => v === pasX[0]);
  const cleX = tempsSeul ? 'pasT' : 'pasX';
  const series = [];
  if (blocs.length === 1) {
    const xs = nombres(premier, cleX);
    [['erreur_max', 'rond'], ['erreur_rms', 'carre'], ['erreur_max_finale', 'triangle']].forEach(([nom, marque], k) => {
      series.push({ x: xs, y: nombres(premier, nom), couleur: COULEURS[k], marque, nom });
    });
    for (const apart of ['erreur_max_finale_richardson', 'erreur_max_finale_temps']) {
      if (col(apart) >= 0) {
        series.push({ x: xs, y: nombres(premier, apart), couleur: COULEURS[3], marque: 'losange', tirets: [10, 6], nom: apart });
      }
    }
  } else {
    blocs.forEach((bloc, k) => {
      const couleur = COULEURS[k % COULEURS.length];
      const marque = MARQUES[k % MARQUES.length];
      const xs = nombres(bloc, cleX);
      series.push({ x: xs, y: nombres(bloc, 'erreur_max_finale'), couleur, marque, nom: bloc.nom });
      if (col('erreur_max_finale_richardson') >= 0) {
        series.push({ x: xs, y: nombres(bloc, 'erreur_max_finale_richardson'), couleur, marque, tirets: [10, 6],
          epaisseur: 2, nom: TEXTES.extrapole(bloc.nom) });
      }
    });
  }
  // Slopes 1 and 2 through the coarsest level's error at the last time,
  // down to the finest step.
  const xs = nombres(premier, cleX);
  const x0 = xs[0];
  const y0 = nombres(premier, 'erreur_max_finale')[0];
  const x1 = Math.min(...xs.filter((v) => v > 0));
  const guides = [];
  if (x0 > 0 && y0 > 0 && x1 < x0) {
    for (const p of [1, 2]) guides.push({ x: [x0, x1], y: [y0, y0 * Math.pow(x1 / x0, p)], texte: TEXTES.pente(p) });
  }
  const ymin = Math.min(...series.flatMap((s) => s.y.filter((v) => v > 0)), ...guides.map((g) => g.y[1]));
  courbes($('convergence'), {
    series,
    guides,
    ax: { titre: tempsSeul ? TEXTES.pasT : TEXTES.pasX, log: true, marge: 0.04 },
    // Several schemes: each curve is its error at the last time.
    ay: { titre: blocs.length === 1 ? TEXTES.erreur : 'erreur_max_finale', log: true,
          min: Number.isFinite(ymin) ? ymin : undefined, marge: 0.04 },
  });
}

// ---- Start-up ------------------------------------------------------------

function redessiner() {
  dessinerTable();
  if (etude && !$('resultat-etude').hidden) dessinerEtude();
}

function demarrer() {
  const { calculer, etude: etudier } = lireAdresse();
  montrerMethode();
  majAdresse();
  const form = $('formulaire');
  form.addEventListener('input', majAdresse);
  form.addEventListener('change', (ev) => {
    if (ev.target.id === 'methode') montrerMethode();
    majAdresse();
  });
  // Enter in a field runs what that field belongs to: the study's fields
  // the study, the others the table.
  form.addEventListener('submit', (ev) => {
    ev.preventDefault();
    if (travail) return;
    if ($('section-etude').contains(document.activeElement)) lancerEtude(); else lancerTable();
  });
  $('etudier').addEventListener('click', () => {
    if (!travail) lancerEtude();
  });
  $('annuler').addEventListener('click', annuler);
  // Escape cancels too, wherever the keyboard is.
  document.addEventListener('keydown', (ev) => {
    if (ev.key === 'Escape' && travail) annuler();
  });
  $('instant').addEventListener('input', dessinerProfils);

  let demande = 0;
  const observateur = new ResizeObserver(() => {
    cancelAnimationFrame(demande);
    demande = requestAnimationFrame(redessiner);
  });
  observateur.observe($('resultat-table'));
  observateur.observe($('resultat-etude'));

  dire(TEXTES.chargement);
  nouveauTravailleur();
  if (calculer) lancerTable();
  else if (etudier) lancerEtude();
}

demarrer();
