// The page's figures in Chromium on this machine (headless, through the
// tests' server and browser, web/tests/commun.mjs): its first load, a table
// of 10^6 records from the click to its download link, the double-precision
// study of 8 levels; each beside the native program on the same job.
//
//   cmake --workflow --preset web && cmake --build --preset default
//   node bench/page.mjs [--resolution build/resolution --convergence build/resolution-convergence]
//
// Environment: FOIS=5, the runs of each figure (the median is quoted, with
// the smallest and the largest).
import { execFile } from 'node:child_process';
import { mkdtemp, rm } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import {
  argumentsDe, attendreEtat, demarrerServeur, exiger, lancerNavigateur, options, ouvrirPage, remplir,
} from '../web/tests/commun.mjs';

const fois = Number(process.env.FOIS ?? 5);
const construit = (nom) => options[nom] ?? fileURLToPath(new URL(`../build/${nom === 'resolution' ? 'resolution' : 'resolution-convergence'}`, import.meta.url));

const TABLE = { methode: '2', 'pas-temps': '0.001', 'pas-espace': '0.001', 'temps-final': '1' };
const ETUDE = { 'pas-temps': '0.0625', 'pas-espace': '0.0625', niveaux: '8', precision: 'double' };

// In the page, from its first script on: the instant (performance.now(),
// from the navigation's start) of every change of state, and of every
// click on a button.
function sonder() {
  window.sonde = { etats: [], clics: [], fins: [] };
  // The worker's end of a job, apart from what the page then draws.
  const Travailleur = window.Worker;
  window.Worker = class extends Travailleur {
    constructor(...args) {
      super(...args);
      this.addEventListener('message', (e) => { if (e.data?.type === 'fin') window.sonde.fins.push(performance.now()); });
    }
  };
  document.addEventListener('click', (e) => window.sonde.clics.push([e.target.id, performance.now()]), true);
  new MutationObserver(() => {
    const e = document.body?.dataset.etat;
    const etats = window.sonde.etats;
    if (e && etats.at(-1)?.[0] !== e) etats.push([e, performance.now()]);
  }).observe(document, { subtree: true, attributes: true, attributeFilter: ['data-etat'], childList: true });
}

function resume(nom, ms, unite = 's') {
  const tries = [...ms].sort((a, b) => a - b);
  const f = (v) => (unite === 's' ? (v / 1000).toFixed(3) : v.toFixed(0));
  console.log(`${nom.padEnd(58)} ${f(tries[Math.floor(tries.length / 2)])} ${unite}`
    + `  (${f(tries[0])} à ${f(tries.at(-1))}, ${tries.length} fois)`);
}

// The native program's wall time on the same job, on every processor or
// (taskset) on one, as the module runs.
async function natif(programme, args, unSeul = false) {
  const dossier = await mkdtemp(join(tmpdir(), 'resolution-banc-'));
  try {
    const debut = performance.now();
    const [exe, ...tout] = unSeul ? ['taskset', '-c', '0', programme, ...args] : [programme, ...args];
    await promisify(execFile)(exe, tout, { cwd: dossier, maxBuffer: 1 << 26 });
    return performance.now() - debut;
  } finally {
    await rm(dossier, { recursive: true, force: true });
  }
}

const playwright = await exiger();
const serveur = await demarrerServeur();
const navigateur = await lancerNavigateur(playwright);
try {
  const mesures = {
    pret: [], charge: [], table: [], tableTravailleur: [], etude: [], etudeTravailleur: [],
    tableNatif: [], tableNatif1: [], etudeNatif: [],
  };
  for (let i = 0; i < fois; i++) {
    // A new context each time: nothing cached, the module compiled anew.
    const { page, fermer } = await ouvrirPage(navigateur, serveur);
    try {
      await page.addInitScript(sonder);
      await page.goto(serveur.url);
      await attendreEtat(page, ['pret']);
      const { etats, charge } = await page.evaluate(() => ({
        etats: window.sonde.etats, charge: performance.getEntriesByType('navigation')[0].loadEventEnd,
      }));
      mesures.pret.push(etats.find(([e]) => e === 'pret')[1]);
      mesures.charge.push(charge);

      for (const [nom, champs, bouton] of [['table', TABLE, '#calculer'], ['etude', { methode: '2', ...ETUDE }, '#etudier']]) {
        await remplir(page, champs);
        await page.evaluate(() => { for (const liste of Object.values(window.sonde)) liste.length = 0; });
        await page.click(bouton);
        if (await attendreEtat(page, ['fini', 'echec']) !== 'fini') throw new Error(`${nom} : échec`);
        if (nom === 'table') await page.locator('#telecharger').waitFor({ state: 'visible' });
        const { etats, clics, fins } = await page.evaluate(() => window.sonde);
        const clic = clics.find(([id]) => id === bouton.slice(1))[1];
        mesures[nom].push(etats.find(([e, t]) => e === 'fini' && t > clic)[1] - clic);
        mesures[`${nom}Travailleur`].push(fins.find((t) => t > clic) - clic);
      }
    } finally {
      await fermer();
    }
    mesures.tableNatif.push(await natif(construit('resolution'), argumentsDe(TABLE)));
    mesures.tableNatif1.push(await natif(construit('resolution'), argumentsDe(TABLE), true));
    mesures.etudeNatif.push(await natif(construit('convergence'), argumentsDe(ETUDE)));
  }
  console.log(`La page dans Chromium (headless, ${navigateur.version()}), servie par web/servir.mjs`);
  resume('premier chargement : jusqu\'à l\'état pret (module compilé)', mesures.pret);
  resume('premier chargement : fin de l\'événement load', mesures.charge);
  resume('table de 999 000 enregistrements : clic -> lien de téléchargement', mesures.table);
  resume('   dont le travailleur : clic -> son message de fin', mesures.tableTravailleur);
  resume('   le programme natif, même table, tous les processeurs', mesures.tableNatif);
  resume('   le programme natif, même table, un processeur', mesures.tableNatif1);
  resume('étude double précision, 8 niveaux de 1/16 : clic -> tableau', mesures.etude);
  resume('   dont le travailleur : clic -> son message de fin', mesures.etudeTravailleur);
  resume('   resolution-convergence natif, même étude (un processeur)', mesures.etudeNatif);
} finally {
  await navigateur.close();
  serveur.arreter();
}
