// The address that shares a case (#lien): fields set, the address read and
// opened in a new page must give the same fields, and name no other key
// than those set; with calculer=1 the table is computed at once (the
// program's bytes), with etude=convergence the study is run.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  argumentsDe, attendreEtat, avecPage, capture, charger, environnement, exiger, lireChamps, memesOctets, natif,
  options, remplir, telecharger,
} from './commun.mjs';

const playwright = await exiger();

const CAS = [
  { nom: 'une table de la methode 2 et ses reglages',
    champs: { methode: '2', 'pas-temps': '0.02', 'pas-espace': '0.05', 'temps-final': '0.5', grille: 'exacte',
      precision: 'double', chiffres: '8', theta: '1', demarrage: '2', gradation: '1.5' } },
  { nom: 'une table de la methode 1',
    champs: { methode: '1', 'pas-temps': '0.05', 'pas-espace': '0.05', dimension: '21' } },
  { nom: 'une etude',
    champs: { methode: '2', 'pas-temps': '0.0625', 'pas-espace': '0.125', 'temps-final': '0.5', niveaux: '3',
      raffiner: 'temps', richardson: true, schemas: 'euler-implicite,crank-nicolson' } },
];

function lireLien(page) {
  return page.$eval('#lien', (el) => new URL(el.href || el.value, document.baseURI).href);
}

const env = environnement(playwright);

// The address of a case, from the page where its fields were set.
async function lienDe(champs) {
  let lien;
  await avecPage(env, async (page) => {
    await charger(page, env.serveur);
    await remplir(page, champs);
    lien = await lireLien(page);
  });
  return new URL(lien);
}

for (const cas of CAS) {
  test(`aller et retour : ${cas.nom}`, async () => {
    const lien = await lienDe(cas.champs);
    assert.equal(lien.origin, new URL(env.serveur.url).origin);
    const cles = [...lien.searchParams.keys()];
    assert.deepEqual(cles.filter((c) => !(c in cas.champs)), [], `keys of ${lien.search}`);
    await avecPage(env, async (page) => {
      await page.goto(lien.href);
      await attendreEtat(page, ['pret']);
      assert.deepEqual(await lireChamps(page, Object.keys(cas.champs)), cas.champs);
      assert.equal(await lireLien(page), lien.href, 'the address of the address is itself');
    });
  });
}

test('calculer=1 calcule la table a l\'ouverture', async () => {
  const champs = CAS[0].champs;
  const lien = await lienDe(champs);
  lien.searchParams.set('calculer', '1');
  const attendu = await natif(options.resolution, argumentsDe(champs));
  await avecPage(env, async (page) => {
    await page.goto(lien.href);
    assert.equal(await attendreEtat(page, ['fini', 'echec']), 'fini');
    const table = await telecharger(page);
    memesOctets(table.octets, attendu.fichiers['numerique.dat'], 'the table of the address');
  });
});

test('etude=convergence fait l\'etude a l\'ouverture', async () => {
  const champs = CAS[2].champs;
  const lien = await lienDe(champs);
  lien.searchParams.set('etude', 'convergence');
  const { methode, ...etude } = champs;
  const attendu = await natif(options.convergence, argumentsDe(etude));
  await avecPage(env, async (page) => {
    await page.goto(lien.href);
    assert.equal(await attendreEtat(page, ['fini', 'echec']), 'fini');
    await capture(page, 'etude-schemas');
    // One row a level of each scheme, as many as the tool's lines that
    // are neither headers nor blank.
    const niveaux = attendu.lignesSortie.filter((l) => l !== '' && !l.startsWith('#'));
    const cellules = await page.$$eval('#table-etude tr', (trs) => trs.filter((tr) => tr.querySelector('td'))
      .map((tr) => [...tr.cells].map((c) => c.textContent.trim())));
    assert.deepEqual(cellules, niveaux.map((l) => l.split(' ')));
  });
});
