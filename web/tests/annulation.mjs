// Cancelling a job: a long table and a long study started, #annuler clicked
// (or Escape pressed) once the job has made progress; the worker that ran it must be gone (its
// thread closed, not merely ignored), the page in state 'annule' with
// #annuler disabled again, and a small table computed next must be the
// native program's, byte for byte.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  argumentsDe, attendreEtat, avecPage, borne, capture, charger, environnement, exiger, memesOctets, natif, options, remplir,
  telecharger,
} from './commun.mjs';

const playwright = await exiger();

// Each job lasts minutes in the page: a series of dimension 2000 on 4·10^6
// points (some 5 s natively on one processor), a study of 11 levels (4 s
// natively; the module's memory refuses a 12th).
const TABLE_LONGUE = { methode: '1', 'pas-temps': '0.0005', 'pas-espace': '0.0005', dimension: '2000' };
// What shows the job under way: the table's progress bar and its time
// left, the study's first levels in its table.
const TABLE_EN_COURS = () => document.getElementById('progression').value > 0
  && document.getElementById('reste').textContent !== '';
const CAS = [
  { nom: 'une table longue', bouton: '#calculer', capture: 'calcul-en-cours', enCours: TABLE_EN_COURS,
    champs: TABLE_LONGUE },
  { nom: 'une table longue, par la touche Echap', bouton: '#calculer', touche: 'Escape', enCours: TABLE_EN_COURS,
    champs: TABLE_LONGUE },
  { nom: 'une etude longue', bouton: '#etudier',
    enCours: () => document.querySelectorAll('#table-etude td').length > 0,
    champs: { methode: '2', 'pas-temps': '0.0625', 'pas-espace': '0.0625', 'temps-final': '0.5', niveaux: '11' } },
];
const PETITE = { methode: '2', 'pas-temps': '0.01', 'pas-espace': '0.125', 'temps-final': '1' };

const env = environnement(playwright);

for (const cas of CAS) {
  test(`annuler ${cas.nom}, puis une petite table`, async () => {
    await avecPage(env, async (page) => {
      const workers = [];
      page.on('worker', (w) => {
        if (!w.url().endsWith('/calcul.js')) return;
        const suivi = { ferme: false };
        suivi.fin = new Promise((fini) => w.on('close', () => { suivi.ferme = true; fini(); }));
        workers.push(suivi);
      });
      await charger(page, env.serveur);
      assert.equal(workers.length, 1, 'one worker at load');
      assert.equal(await page.locator('#annuler').isDisabled(), true, '#annuler before any job');
      await remplir(page, cas.champs);
      await page.click(cas.bouton);
      // Progress made: the job is running in the worker, not still queued
      // (nor already ended).
      await page.waitForFunction(`(${cas.enCours})() || document.body.dataset.etat !== 'calcul'`, null, { polling: 50 });
      assert.equal(await page.evaluate(() => document.body.dataset.etat), 'calcul');
      if (cas.bouton === '#calculer') {
        // The program's own progress line.
        assert.match(await page.locator('#reste').textContent(), /^ *\d+ % - reste ~(\d+|\?) (s|min)$/);
      } else {
        // The level under way among the study's, and its progress line.
        assert.match(await page.locator('#reste').textContent(),
          /^niveau ([1-9]|1[01]) sur 11( : \d+ % - reste ~(\d+|\?) (s|min))?$/);
      }
      assert.equal(await page.locator('#annuler').isDisabled(), false, '#annuler while the job runs');
      if (cas.capture) await capture(page, cas.capture);

      if (cas.touche) await page.keyboard.press(cas.touche);
      else await page.click('#annuler');
      assert.equal(await attendreEtat(page, ['annule', 'fini', 'echec']), 'annule');
      if (cas.capture) await capture(page, 'annule');
      assert.equal(await page.locator('#annuler').isDisabled(), true, '#annuler after the cancel');
      await borne(workers[0].fin, 'the worker that ran the job is still alive');

      // A new worker computes the next job, whole.
      await remplir(page, PETITE);
      await page.click('#calculer');
      assert.equal(await attendreEtat(page, ['fini', 'echec']), 'fini');
      const attendu = await natif(options.resolution, argumentsDe(PETITE));
      const table = await telecharger(page);
      memesOctets(table.octets, attendu.fichiers['numerique.dat'], 'the table after a cancel');
      assert.equal(workers.filter((w) => !w.ferme).length, 1, 'one worker alive at the end');
    });
  });
}
