// What the page's tests share: their command line, what they need and the
// skip where it is missing, the server on a free port, Chromium, a page
// watched for errors and for requests elsewhere, the page's fields, and the
// native programs run in a folder of their own.
//
// Every runner is started by ctest as
//   node web/tests/GROUPE.mjs --site DIR --resolution EXE --convergence EXE --captures DIR
// and exits with SAUTE (ctest's SKIP_RETURN_CODE) when Chromium, the built
// page or playwright-core is missing, saying which (fails instead under CI,
// which installs them).
import assert from 'node:assert/strict';
import { spawn, execFile } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, mkdtemp, readFile, readdir, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { delimiter, join, resolve } from 'node:path';
import process from 'node:process';
import { after, before } from 'node:test';
import { fileURLToPath } from 'node:url';
import { parseArgs, promisify } from 'node:util';

export const SAUTE = 77;
export const SERVIR = fileURLToPath(new URL('../servir.mjs', import.meta.url));
const CHROMIUM = process.env.RESOLUTION_CHROMIUM || '/usr/bin/chromium';

// Long enough for a loaded machine running eight tests at once; what a test
// waits for is always a state of the page, this only bounds the wait.
export const ATTENTE_MS = 120_000;

const lus = parseArgs({
  options: {
    site: { type: 'string' },
    resolution: { type: 'string' },
    convergence: { type: 'string' },
    captures: { type: 'string' },
  },
  strict: true,
}).values;
// Absolute: the native programs run in folders of their own. The page is
// the web build's of this source tree unless given.
export const options = Object.fromEntries(Object.entries(lus).map(([cle, chemin]) => [cle, resolve(chemin)]));
options.site ??= fileURLToPath(new URL('../../build-web/site', import.meta.url));

function surChemin(programme) {
  return (process.env.PATH ?? '').split(delimiter).some((d) => d && existsSync(join(d, programme)));
}

// What a group on the page needs that the machine lacks, or the skip:
// Chromium, playwright-core and the built page, which the fixture of ctest
// (navigateur.page) makes where emcc is.
export async function exiger() {
  const manque = [];
  let playwright = null;
  if (!existsSync(CHROMIUM)) manque.push(`${CHROMIUM} (paquet chromium)`);
  try {
    playwright = await import('playwright-core');
  } catch {
    manque.push('playwright-core (npm ci dans web/, ou sh tools/dependances.sh)');
  }
  if (!existsSync(join(options.site, 'index.html'))) {
    if (!surChemin('emcc')) {
      manque.push('emcc (paquet emscripten) pour construire la page');
    } else {
      // emcc is there: the page should have been built, and its absence is
      // a failure, not a skip.
      console.error(`page absente : ${options.site}/index.html (cmake --workflow --preset web)`);
      process.exit(1);
    }
  }
  if (manque.length) {
    // CI installs them all (.ci/paquets/web): there a skip would hide the
    // page's faults, and fails instead.
    if (process.env.CI) {
      console.error(`il manque ${manque.join(', ')}, que CI installe (sh tools/dependances.sh .ci/paquets/*)`);
      process.exit(1);
    }
    console.log(`SAUTE : il manque ${manque.join(', ')}`);
    process.exit(SAUTE);
  }
  return playwright;
}

// The development server on a folder (the built page by default) and a
// port (a free one by default); resolves once it has printed its address.
export function demarrerServeur(dossier = options.site, port = 0) {
  return new Promise((resolu, rejete) => {
    const serveur = spawn(process.execPath, [SERVIR, dossier, '--port', String(port)],
      { stdio: ['ignore', 'pipe', 'inherit'] });
    let sortie = '';
    serveur.stdout.setEncoding('utf8');
    serveur.stdout.on('data', (morceau) => {
      sortie += morceau;
      const adresse = sortie.match(/^(http:\/\/127\.0\.0\.1:\d+\/)\n/);
      if (adresse) resolu({ url: adresse[1], arreter: () => serveur.kill() });
    });
    // Not left behind by a runner that ends before its tests' end.
    process.on('exit', () => serveur.kill());
    serveur.on('exit', (statut) => rejete(new Error(`servir.mjs s'est arrêté (statut ${statut}) : ${sortie}`)));
  });
}

// Chromium headless, without the connections of its own that a closed
// network refuses (Playwright passes --no-sandbox itself).
export function lancerNavigateur(playwright) {
  return playwright.chromium.launch({
    executablePath: CHROMIUM,
    args: ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync'],
  });
}

// A new page (in a context of its own) whose faults are collected in
// `defauts`: console errors, uncaught exceptions, failed requests, responses
// of 400 and above, and any request to another origin than the server's.
export async function ouvrirPage(navigateur, serveur) {
  const contexte = await navigateur.newContext({ acceptDownloads: true, viewport: { width: 1280, height: 900 } });
  const page = await contexte.newPage();
  const origine = new URL(serveur.url).origin;
  const defauts = [];
  page.on('console', (m) => { if (m.type() === 'error') defauts.push(`console : ${m.text()}`); });
  page.on('pageerror', (e) => defauts.push(`exception : ${e.message}`));
  contexte.on('requestfailed', (r) => defauts.push(`requête échouée : ${r.url()} (${r.failure()?.errorText})`));
  contexte.on('request', (r) => {
    const url = r.url();
    if (!url.startsWith('blob:') && !url.startsWith('data:') && new URL(url).origin !== origine) {
      defauts.push(`requête vers un autre hôte : ${url}`);
    }
  });
  contexte.on('response', (r) => { if (r.status() >= 400) defauts.push(`réponse ${r.status()} : ${r.url()}`); });
  page.setDefaultTimeout(ATTENTE_MS);
  return { page, defauts, fermer: () => contexte.close() };
}

// A promise awaited, failing with `texte` if it has not settled within
// ATTENTE_MS (a bound on a wait for an event, not a delay).
export function borne(promesse, texte) {
  let minuterie;
  const limite = new Promise((_, rejete) => { minuterie = setTimeout(() => rejete(new Error(texte)), ATTENTE_MS); });
  return Promise.race([promesse, limite]).finally(() => clearTimeout(minuterie));
}

// The page's state, document.body.dataset.etat, awaited until it is one of
// `etats` (an array); returns it.
export async function attendreEtat(page, etats) {
  await page.waitForFunction((attendus) => attendus.includes(document.body?.dataset.etat),
    etats, { timeout: ATTENTE_MS, polling: 50 });
  return page.evaluate(() => document.body.dataset.etat);
}

// The page opened at `chemin` of the server and loaded up to its worker's
// readiness.
export async function charger(page, serveur, chemin = '') {
  await page.goto(serveur.url + chemin);
  await attendreEtat(page, ['pret']);
}

// Fields set as a user would: a select chosen, a checkbox ticked or not,
// a text typed. `champs` maps the fields' ids (the options' names) to
// values; `methode` is set first, since it decides which fields show.
// A field inside a closed <details> is opened to first.
export async function remplir(page, champs) {
  const ordre = Object.keys(champs).sort((a, b) => (b === 'methode') - (a === 'methode'));
  for (const id of ordre) {
    const valeur = champs[id];
    const champ = page.locator(`#${id}`);
    await champ.evaluate((el) => {
      for (let d = el.closest('details'); d; d = d.parentElement?.closest('details')) d.open = true;
    });
    const genre = await champ.evaluate((el) => (el.tagName === 'SELECT' ? 'select' : el.type));
    if (genre === 'select') await champ.selectOption(String(valeur));
    else if (genre === 'checkbox') await champ.setChecked(Boolean(valeur));
    else await champ.fill(String(valeur));
  }
}

// The fields' values as the page holds them (a checkbox as true or false).
export function lireChamps(page, ids) {
  return page.evaluate((liste) => Object.fromEntries(liste.map((id) => {
    const el = document.getElementById(id);
    return [id, el.type === 'checkbox' ? el.checked : el.value];
  })), ids);
}

// The options of the command line that the fields say.
export function argumentsDe(champs) {
  return Object.entries(champs).flatMap(([cle, valeur]) =>
    (typeof valeur === 'boolean' ? (valeur ? [`--${cle}`] : []) : [`--${cle}`, String(valeur)]));
}

// The lines of #messages, and which are marked as errors.
export function lireMessages(page) {
  return page.$$eval('#messages > *', (lignes) =>
    lignes.map((l) => ({ texte: l.textContent, erreur: l.classList.contains('erreur') })));
}

// #table-etude as rows of cell texts: its rows of headers alone (the
// columns', a scheme's) and its levels apart.
export function lireTableEtude(page) {
  return page.$$eval('#table-etude tr', (lignes) => {
    const table = { entete: [], niveaux: [] };
    for (const tr of lignes) {
      const cellules = [...tr.cells].map((c) => c.textContent.trim());
      if ([...tr.cells].every((c) => c.tagName === 'TH')) table.entete.push(cellules);
      else table.niveaux.push(cellules);
    }
    return table;
  });
}

// The levels of resolution-convergence's output, as lists of fields: its
// lines that are neither headers nor blank.
export function niveauxDe(lignes) {
  return lignes.filter((l) => l !== '' && !l.startsWith('#')).map((l) => l.split(' '));
}

// The table offered by #telecharger, through the browser's download: its
// suggested name and its bytes.
export async function telecharger(page) {
  await page.locator('#telecharger').waitFor({ state: 'visible' });
  const [telechargement] = await Promise.all([page.waitForEvent('download'), page.click('#telecharger')]);
  const chemin = await telechargement.path();
  return { nom: telechargement.suggestedFilename(), octets: await readFile(chemin) };
}

// The downloaded bytes the native program's, or a failure that says where
// they part.
export function memesOctets(recus, attendus, nom) {
  if (recus.equals(attendus)) return;
  const n = Math.min(recus.length, attendus.length);
  let i = 0;
  while (i < n && recus[i] === attendus[i]) i++;
  const autour = (o) => JSON.stringify(o.subarray(Math.max(0, i - 20), i + 20).toString('latin1'));
  throw new Error(`${nom}: ${recus.length} bytes downloaded, the program's has ${attendus.length}; `
    + `they differ from byte ${i}: ${autour(recus)} against ${autour(attendus)}`);
}

const executer = promisify(execFile);

// A native program run in a new folder with `args`, its messages in UTF-8
// as the worker gives them: its status, standard output and error (each as
// lines), and the files it left (name → bytes).
export async function natif(programme, args) {
  const dossier = await mkdtemp(join(tmpdir(), 'resolution-natif-'));
  try {
    let statut = 0;
    let stdout;
    let stderr;
    try {
      ({ stdout, stderr } = await executer(programme, args,
        { cwd: dossier, env: { ...process.env, LC_ALL: 'C.UTF-8' }, maxBuffer: 1 << 30 }));
    } catch (e) {
      if (typeof e.code !== 'number') throw e;
      ({ stdout, stderr, code: statut } = e);
    }
    const fichiers = {};
    for (const nom of await readdir(dossier)) fichiers[nom] = await readFile(join(dossier, nom));
    const lignes = (t) => t.split('\n').filter((l, i, tout) => i < tout.length - 1 || l !== '');
    return { statut, sortie: stdout, lignesSortie: lignes(stdout), lignesErreur: lignes(stderr), fichiers };
  } finally {
    await rm(dossier, { recursive: true, force: true });
  }
}

// A picture of the page as a student sees it, for whoever reviews it:
// captures/NOM.png under the build directory.
export async function capture(page, nom) {
  if (!options.captures) return;
  await mkdir(options.captures, { recursive: true });
  await page.screenshot({ path: join(options.captures, `${nom}.png`), fullPage: true });
}

// The server and the browser for one group's tests: started before them,
// stopped after them. The object returned is filled once they start.
export function environnement(playwright) {
  const env = {};
  before(async () => {
    env.serveur = await demarrerServeur();
    env.navigateur = await lancerNavigateur(playwright);
  });
  after(async () => {
    await env.navigateur?.close();
    env.serveur?.arreter();
  });
  return env;
}

// `corps(page)` on a new page of the group's browser, closed after it;
// the page must have met no fault (ouvrirPage).
export async function avecPage(env, corps) {
  const { page, defauts, fermer } = await ouvrirPage(env.navigateur, env.serveur);
  try {
    await corps(page);
    assert.deepEqual(defauts, []);
  } finally {
    await fermer();
  }
}

// A canvas with something drawn on it: not every pixel the same.
export function dessine(page, id) {
  return page.$eval(`#${id}`, (c) => {
    const d = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
    for (let i = 4; i < d.length; i++) if (d[i] !== d[i % 4]) return true;
    return false;
  });
}
