// The convergence study in the page against resolution-convergence's: the
// study's fields set, #etudier clicked; #table-etude must hold the tool's
// table, its header and a row a level, each cell the tool's own text, and
// #messages the tool's lines on standard error.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import {
  argumentsDe, attendreEtat, avecPage, capture, charger, dessine, environnement, exiger, lireMessages,
  lireTableEtude, natif, options, remplir,
} from './commun.mjs';

const playwright = await exiger();

// The steps, T and the grid are shared with the table's fields, whose
// defaults are the program's, not the study's: each case sets them.
const NIVEAU_1 = { 'pas-temps': '0.0625', 'pas-espace': '0.0625', 'temps-final': '0.5', grille: 'exacte' };
const CAS = [
  { nom: 'double precision, 5 niveaux', capture: 'etude',
    champs: { ...NIVEAU_1, precision: 'double', niveaux: '5' } },
  { nom: 'Richardson, l\'espace seul raffine sur la grille tronquee (avertissements)',
    champs: { ...NIVEAU_1, 'pas-espace': '0.1', niveaux: '4', raffiner: 'espace', grille: 'tronquee', richardson: true } },
  { nom: 'theta 1 et gradation 2, 4 niveaux',
    champs: { ...NIVEAU_1, 'temps-final': '1', theta: '1', gradation: '2', niveaux: '4' } },
  { nom: 'refus : 45 niveaux', champs: { ...NIVEAU_1, niveaux: '45' } },
];

const env = environnement(playwright);

for (const cas of CAS) {
  test(cas.nom, async () => {
    const attendu = await natif(options.convergence, argumentsDe(cas.champs));
    await avecPage(env, async (page) => {
      await charger(page, env.serveur);
      // The scheme's fields show with method 2.
      await remplir(page, { methode: '2', ...cas.champs });
      await page.click('#etudier');
      const etat = await attendreEtat(page, ['fini', 'echec']);
      if (cas.capture) await capture(page, cas.capture);
      const messages = await lireMessages(page);
      assert.deepEqual(messages.map((m) => m.texte), attendu.lignesErreur);
      if (attendu.statut === 0) {
        assert.equal(etat, 'fini');
        const [entete, ...niveaux] = attendu.lignesSortie;
        assert.match(entete, /^# /);
        const table = await lireTableEtude(page);
        assert.deepEqual(table.entete, [entete.slice(2).split(' ')]);
        assert.deepEqual(table.niveaux, niveaux.map((l) => l.split(' ')));
        assert.ok(await dessine(page, 'convergence'), '#convergence is blank');
      } else {
        assert.equal(etat, 'echec');
        assert.ok(messages.some((m) => m.erreur), 'the refusal is marked as an error');
      }
    });
  });
}
