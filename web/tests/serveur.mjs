// The development server (web/servir.mjs) on a small folder of its own:
// each file under the type the browser needs, the isolation headers on
// every answer, 404 for whatever is not a file of the folder, however the
// path is spelt, links out of it included; bound to 127.0.0.1 on the port
// it was given or a free one.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdir, mkdtemp, rm, symlink, writeFile } from 'node:fs/promises';
import { createServer, request } from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import process from 'node:process';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { SERVIR, demarrerServeur } from './commun.mjs';

// A raw request: the path is sent as it is written, without the
// normalisation fetch() would apply to it.
function obtenir(url, chemin, methode = 'GET') {
  return new Promise((resolu, rejete) => {
    const { hostname, port } = new URL(url);
    const r = request({ hostname, port, path: chemin, method: methode }, (reponse) => {
      const morceaux = [];
      reponse.on('data', (m) => morceaux.push(m));
      reponse.on('end', () => resolu({ statut: reponse.statusCode, entetes: reponse.headers, corps: Buffer.concat(morceaux) }));
    });
    r.on('error', rejete);
    r.end();
  });
}

let racine;
let serveur;
before(async () => {
  racine = await mkdtemp(join(tmpdir(), 'resolution-servir-'));
  const site = join(racine, 'site');
  await mkdir(join(site, 'sous'), { recursive: true });
  await mkdir(join(racine, 'site-voisin'));
  await writeFile(join(site, 'index.html'), '<!doctype html><title>essai</title>');
  await writeFile(join(site, 'calcul.js'), 'postMessage(1);');
  await writeFile(join(site, 'module.mjs'), 'export {};');
  await writeFile(join(site, 'resolution_page.wasm'), Buffer.from([0, 0x61, 0x73, 0x6d, 1, 0, 0, 0]));
  await writeFile(join(site, 'style.css'), 'body {}');
  await writeFile(join(site, 'icone.svg'), '<svg xmlns="http://www.w3.org/2000/svg"/>');
  await writeFile(join(site, 'sous', 'index.html'), 'sous');
  await writeFile(join(site, 'sous', 'a b.txt'), 'espace');
  await writeFile(join(racine, 'secret.txt'), 'secret');
  await writeFile(join(racine, 'site-voisin', 'x.txt'), 'voisin');
  await symlink(join(racine, 'secret.txt'), join(site, 'lien-dehors.txt'));
  await symlink(join(site, 'style.css'), join(site, 'lien-dedans.css'));
  serveur = await demarrerServeur(site);
});
after(async () => {
  serveur?.arreter();
  await rm(racine, { recursive: true, force: true });
});

test('chaque fichier sous son type, la page pour un dossier', async () => {
  const CAS = [
    ['/', 'text/html; charset=utf-8', '<!doctype html><title>essai</title>'],
    ['/index.html', 'text/html; charset=utf-8', '<!doctype html><title>essai</title>'],
    ['/calcul.js', 'text/javascript; charset=utf-8', 'postMessage(1);'],
    ['/module.mjs', 'text/javascript; charset=utf-8', 'export {};'],
    ['/resolution_page.wasm', 'application/wasm', '\0asm\x01\0\0\0'],
    ['/style.css', 'text/css; charset=utf-8', 'body {}'],
    ['/icone.svg', 'image/svg+xml', '<svg xmlns="http://www.w3.org/2000/svg"/>'],
    ['/sous/', 'text/html; charset=utf-8', 'sous'],
    ['/sous/a%20b.txt', 'text/plain; charset=utf-8', 'espace'],
    ['/lien-dedans.css', 'text/css; charset=utf-8', 'body {}'],
    ['/calcul.js?v=2', 'text/javascript; charset=utf-8', 'postMessage(1);'],
  ];
  for (const [chemin, type, corps] of CAS) {
    const r = await obtenir(serveur.url, chemin);
    assert.equal(r.statut, 200, chemin);
    assert.equal(r.entetes['content-type'], type, chemin);
    assert.equal(r.corps.toString('latin1'), corps, chemin);
    assert.equal(r.entetes['content-length'], String(Buffer.byteLength(corps, 'latin1')), chemin);
  }
});

test('404 hors du dossier et pour ce qui n\'est pas un fichier', async () => {
  const CAS = ['/absent.html', '/sous', '/../secret.txt', '/%2e%2e/secret.txt', '/%2E%2E%2Fsecret.txt',
    '/sous/..%2f..%2fsecret.txt', '/sous/%2e%2e/%2e%2e/secret.txt', '/..%5csecret.txt', '/%5c..%5csecret.txt',
    '/lien-dehors.txt', '/../site-voisin/x.txt', '/%2e%2e/site-voisin/x.txt', '/index.html%00.txt',
    '/%zz', '//etc/passwd', '/%2fetc%2fpasswd'];
  for (const chemin of CAS) {
    const r = await obtenir(serveur.url, chemin);
    assert.equal(r.statut, 404, chemin);
    assert.doesNotMatch(r.corps.toString(), /secret|voisin|root:/, chemin);
  }
});

test('les en-tetes d\'isolation sur chaque reponse, HEAD sans corps, POST refuse', async () => {
  for (const [chemin, methode, statut] of [['/', 'GET', 200], ['/absent', 'GET', 404], ['/calcul.js', 'HEAD', 200],
    ['/', 'POST', 405]]) {
    const r = await obtenir(serveur.url, chemin, methode);
    assert.equal(r.statut, statut, `${methode} ${chemin}`);
    assert.equal(r.entetes['cross-origin-opener-policy'], 'same-origin', `${methode} ${chemin}`);
    assert.equal(r.entetes['cross-origin-embedder-policy'], 'require-corp', `${methode} ${chemin}`);
    if (methode === 'HEAD') assert.equal(r.corps.length, 0);
  }
});

test('127.0.0.1, un port libre par serveur, ou le port donne', async () => {
  assert.match(serveur.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
  const autre = await demarrerServeur(racine);
  autre.arreter();
  assert.notEqual(new URL(autre.url).port, new URL(serveur.url).port);
  // A port the system has just handed out and taken back, given by number.
  const libre = createServer();
  await new Promise((fini) => libre.listen(0, '127.0.0.1', fini));
  const { port } = libre.address();
  await new Promise((fini) => libre.close(fini));
  const donne = await demarrerServeur(racine, port);
  donne.arreter();
  assert.equal(donne.url, `http://127.0.0.1:${port}/`);
});

test('un dossier absent ou une option inconnue : un message et un statut non nul', async () => {
  const executer = promisify(execFile);
  for (const [args, statut, message] of [[[join(racine, 'absent')], 1, /dossier introuvable/],
    [['--port', 'x'], 2, /port invalide/], [['--inconnue'], 2, /option inconnue/]]) {
    const e = await executer(process.execPath, [SERVIR, ...args]).then(() => null, (x) => x);
    assert.ok(e, `${args} should fail`);
    assert.equal(e.code, statut, String(args));
    assert.match(e.stderr, message);
  }
});
