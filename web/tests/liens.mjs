// The address that shares a case (#lien): fields set, the address read and
// opened in a new page must give the same fields, and name no other key
// than those set; with calculer=1 the table is computed at once (the
// program's bytes), with etude=convergence the study is run; the page's
// examples compute what the programs compute.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  argumentsDe, attendreEtat, avecPage, capture, charger, environnement, exiger, lireChamps, lireTableEtude,
  memesOctets, natif, niveauxDe, options, remplir, telecharger,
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
    // One row a level of each scheme.
    assert.deepEqual((await lireTableEtude(page)).niveaux, niveauxDe(attendu.lignesSortie));
  });
});

// The page's own examples (its links to itself with a case): each computes,
// as it opens, what the programs compute with the options of its address.
test('les exemples de la page', async () => {
  let exemples;
  await avecPage(env, async (page) => {
    await charger(page, env.serveur);
    exemples = await page.$$eval('a[href]', (liens) => liens
      .filter((a) => a.id !== 'lien' && a.origin === location.origin && a.search).map((a) => a.href));
  });
  assert.ok(exemples.length > 0, 'the page has examples');
  for (const exemple of exemples) {
    const cles = [...new URL(exemple).searchParams].filter(([c]) => c !== 'calculer' && c !== 'etude');
    const champs = Object.fromEntries(cles.map(([c, v]) => [c, c === 'richardson' ? v !== '0' : v]));
    await avecPage(env, async (page) => {
      await page.goto(exemple);
      assert.equal(await attendreEtat(page, ['fini', 'echec']), 'fini', exemple);
      if (new URL(exemple).searchParams.get('etude') === 'convergence') {
        const { methode, ...etude } = champs;
        const attendu = await natif(options.convergence, argumentsDe(etude));
        assert.deepEqual((await lireTableEtude(page)).niveaux, niveauxDe(attendu.lignesSortie), exemple);
      } else {
        // The method the address leaves out is the form's.
        champs.methode ??= await page.$eval('#methode', (el) => el.value);
        const attendu = await natif(options.resolution, argumentsDe(champs));
        const [nom] = Object.keys(attendu.fichiers);
        memesOctets((await telecharger(page)).octets, attendu.fichiers[nom], exemple);
      }
    });
  }
});
