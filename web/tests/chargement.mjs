// The page as it loads: no console error, no failed request (a missing
// icon's 404 counts), nothing asked of another host; the worker ready; the
// elements the other groups use present; every field labelled and every
// control reachable by the keyboard alone, its focus visible.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { avecPage, capture, charger, environnement, exiger } from './commun.mjs';

const playwright = await exiger();

const CHAMPS = ['methode', 'pas-temps', 'pas-espace', 'dimension', 'temps-final', 'precision', 'chiffres', 'grille',
  'theta', 'demarrage', 'gradation', 'niveaux', 'raffiner', 'richardson', 'schemas'];
const AUTRES = ['calculer', 'etudier', 'annuler', 'progression', 'reste', 'messages', 'telecharger', 'lien',
  'carte', 'profils', 'instant', 'carte-erreur', 'profils-erreur', 'convergence', 'table-etude'];

const env = environnement(playwright);

test('la page se charge sans erreur ni requete ailleurs', async () => {
  await avecPage(env, async (page) => {
    const requetes = [];
    page.context().on('requestfinished', (r) => requetes.push(new URL(r.url()).pathname));
    await charger(page, env.serveur);
    await capture(page, 'chargement');
    // The module and the worker came from this server.
    for (const fichier of ['/calcul.js', '/resolution_page.wasm']) {
      assert.ok(requetes.includes(fichier), `${fichier} among ${requetes.join(' ')}`);
    }
    // Every file the document names is there, its icon among them (a
    // browser asks for /favicon.ico where none is named, and logs the 404).
    const references = await page.evaluate(() => [...document.querySelectorAll('link[href], script[src], img[src]')]
      .map((el) => ({ url: el.href || el.src, icone: /\bicon\b/.test(el.rel ?? '') })));
    assert.ok(references.some((r) => r.icone), 'the page names its icon');
    for (const { url } of references) {
      assert.equal(new URL(url).origin, new URL(env.serveur.url).origin, url);
      assert.equal(await page.evaluate((u) => fetch(u).then((r) => r.status), url), 200, url);
    }
    assert.equal(await page.locator('#annuler').isDisabled(), true);
    assert.equal(await page.locator('#telecharger').isHidden(), true);
    assert.equal(await page.evaluate(() => document.documentElement.lang), 'fr');
  });
});

test('les elements de la page et leurs etiquettes', async () => {
  await avecPage(env, async (page) => {
    await charger(page, env.serveur);
    const absents = await page.evaluate((ids) => ids.filter((id) => !document.getElementById(id)), [...CHAMPS, ...AUTRES]);
    assert.deepEqual(absents, []);
    // Every field has a label a screen reader and a student can read.
    const sansEtiquette = await page.evaluate(() => [...document.querySelectorAll('input, select, textarea')]
      .filter((el) => el.type !== 'hidden' && !el.labels?.length && !el.getAttribute('aria-label')
        && !el.getAttribute('aria-labelledby'))
      .map((el) => el.id || el.outerHTML));
    assert.deepEqual(sansEtiquette, []);
  });
});

test('chaque commande visible est atteinte par la touche Tab', async () => {
  await avecPage(env, async (page) => {
    await charger(page, env.serveur);
    const visibles = await page.evaluate(() => [...document.querySelectorAll('input, select, textarea, button, a[href]')]
      .filter((el) => !el.disabled && el.checkVisibility?.() !== false && el.getClientRects().length)
      .map((el) => el.id || el.outerHTML.slice(0, 80)));
    const atteints = new Set();
    const sansFocusVisible = [];
    // Tab through the page until the focus comes back to the first control.
    let premier = null;
    for (let i = 0; i < 200; i++) {
      await page.keyboard.press('Tab');
      const actif = await page.evaluate(() => {
        const el = document.activeElement;
        if (!el || el === document.body) return null;
        // The focus shows: an outline or a shadow drawn around the control.
        const style = getComputedStyle(el);
        const visible = (style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) > 0)
          || style.boxShadow !== 'none';
        return { id: el.id || el.outerHTML.slice(0, 80), visible };
      });
      if (actif === null) continue;
      if (actif.id === premier) break;
      premier ??= actif.id;
      atteints.add(actif.id);
      if (!actif.visible) sansFocusVisible.push(actif.id);
    }
    assert.deepEqual(visibles.filter((id) => !atteints.has(id)), []);
    assert.deepEqual(sansFocusVisible, [], 'controls whose focus does not show');
  });
});
