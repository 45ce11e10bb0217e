// The tables the page computes against the native program's: for each case
// the fields set, #calculer clicked, and the table downloaded through
// #telecharger must be, byte for byte, the file `resolution` writes with the
// same options in a folder of its own; the page's lines (#messages) must be
// the program's own, warnings, confirmation and refusals alike.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  argumentsDe, attendreEtat, avecPage, capture, charger, dessine, environnement, exiger, lireMessages,
  memesOctets, natif, options, remplir, telecharger,
} from './commun.mjs';

const playwright = await exiger();

// Every option of the table's command line at least once, both methods, the
// grids that end short of x = 1 and T (so that the warnings show) and those
// that do not.
const CAS = [
  { nom: 'methode 2, grille tronquee', capture: 'table-methode-2',
    champs: { methode: '2', 'pas-temps': '0.01', 'pas-espace': '0.125', 'temps-final': '1' } },
  { nom: 'methode 2, --grille exacte',
    champs: { methode: '2', 'pas-temps': '0.01', 'pas-espace': '0.1', 'temps-final': '1', grille: 'exacte' } },
  { nom: 'methode 2, --precision double --chiffres 10',
    champs: { methode: '2', 'pas-temps': '0.01', 'pas-espace': '0.125', 'temps-final': '0.5',
      precision: 'double', chiffres: '10' } },
  { nom: 'methode 2, theta 1 et demarrage 2',
    champs: { methode: '2', 'pas-temps': '0.01', 'pas-espace': '0.1', 'temps-final': '0.5', theta: '1', demarrage: '2' } },
  { nom: 'methode 2, gradation 2 sur la grille exacte',
    champs: { methode: '2', 'pas-temps': '0.02', 'pas-espace': '0.05', 'temps-final': '1', gradation: '2', grille: 'exacte' } },
  { nom: 'methode 2, theta 0.2 instable (avertissement)',
    champs: { methode: '2', 'pas-temps': '0.01', 'pas-espace': '0.1', 'temps-final': '0.2', theta: '0.2' } },
  { nom: 'methode 1, dimension 21', capture: 'table-methode-1',
    champs: { methode: '1', 'pas-temps': '0.05', 'pas-espace': '0.05', dimension: '21' } },
  { nom: 'methode 1, --chiffres 10',
    champs: { methode: '1', 'pas-temps': '0.1', 'pas-espace': '0.04', dimension: '25', chiffres: '10' } },
  // Refused by the program's domain and by its reading of an option: the
  // page shows the program's own message, and no table.
  { nom: 'refus : pas d\'espace au-dela de 0.5', capture: 'refus',
    champs: { methode: '2', 'pas-temps': '0.01', 'pas-espace': '1.5', 'temps-final': '1' } },
  { nom: 'refus : theta 1.5',
    champs: { methode: '2', 'pas-temps': '0.01', 'pas-espace': '0.1', 'temps-final': '1', theta: '1.5' } },
];

const env = environnement(playwright);

for (const cas of CAS) {
  test(cas.nom, async () => {
    const attendu = await natif(options.resolution, argumentsDe(cas.champs));
    await avecPage(env, async (page) => {
      await charger(page, env.serveur);
      await remplir(page, cas.champs);
      await page.click('#calculer');
      const etat = await attendreEtat(page, ['fini', 'echec']);
      const messages = await lireMessages(page);
      if (cas.capture) await capture(page, cas.capture);

      // The program's lines in the order it writes them: its warnings and
      // refusals (standard error), then its confirmation.
      assert.deepEqual(messages.map((m) => m.texte), [...attendu.lignesErreur, ...attendu.lignesSortie]);
      if (attendu.statut === 0) {
        assert.equal(etat, 'fini');
        assert.deepEqual(messages.filter((m) => m.erreur), [], 'a warning is not an error');
        const [nom] = Object.keys(attendu.fichiers);
        const table = await telecharger(page);
        assert.equal(table.nom, nom);
        memesOctets(table.octets, attendu.fichiers[nom], nom);
        for (const id of ['carte', 'profils', 'carte-erreur', 'profils-erreur']) {
          assert.ok(await dessine(page, id), `#${id} is blank`);
        }
      } else {
        assert.equal(etat, 'echec');
        assert.deepEqual(Object.keys(attendu.fichiers), []);
        assert.equal(messages.at(-1).erreur, true, 'the refusal is marked as an error');
        assert.ok(await page.locator('#telecharger').isHidden(), 'no table is offered after a refusal');
      }
      assert.equal(await page.locator('#annuler').isDisabled(), true, '#annuler once the job has ended');
    });
  });
}
