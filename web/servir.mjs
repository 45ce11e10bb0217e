// The page's development server: the files of one folder, on 127.0.0.1,
// nothing else. Node alone, no dependency.
//
//   node web/servir.mjs [FOLDER] [--port N]
//
// FOLDER is build-web/site of this source tree (what `cmake --build --preset web` makes) unless
// given; N is 8000 unless given, and 0 takes a free port. The address is
// printed on standard output once the server listens ("http://127.0.0.1:N/"),
// which is what the browser tests read.
import { createServer } from 'node:http';
import { open, realpath } from 'node:fs/promises';
import { extname, isAbsolute, relative, resolve, sep } from 'node:path';
import process from 'node:process';
import { fileURLToPath } from 'node:url';

// The types the page's files need. The worker's module must be
// application/wasm for the browser to compile it while it streams in; the
// scripts must be a JavaScript type for a module or a worker to run.
const TYPES = new Map([
  ['.html', 'text/html; charset=utf-8'],
  ['.js', 'text/javascript; charset=utf-8'],
  ['.mjs', 'text/javascript; charset=utf-8'],
  ['.css', 'text/css; charset=utf-8'],
  ['.json', 'application/json'],
  ['.wasm', 'application/wasm'],
  ['.svg', 'image/svg+xml'],
  ['.png', 'image/png'],
  ['.ico', 'image/x-icon'],
  ['.txt', 'text/plain; charset=utf-8'],
  ['.dat', 'text/plain; charset=iso-8859-1'],
]);

// The page runs isolated across origins, as it would be if it ever used
// shared memory between the worker and the page: every response says so.
const ENTETES_COMMUNES = {
  'Cross-Origin-Opener-Policy': 'same-origin',
  'Cross-Origin-Embedder-Policy': 'require-corp',
  'X-Content-Type-Options': 'nosniff',
  'Cache-Control': 'no-store',
};

function usage(texte) {
  process.stderr.write(`servir.mjs : ${texte}\n`
    + 'usage : node web/servir.mjs [DOSSIER] [--port N]\n');
  process.exit(2);
}

function lireArguments(args) {
  let dossier = null;
  let port = 8000;
  for (let i = 0; i < args.length; i++) {
    const a = args[i];
    let valeur = null;
    if (a === '--port') {
      valeur = args[++i];
      if (valeur === undefined) usage("l'option --port attend un numéro");
    } else if (a.startsWith('--port=')) {
      valeur = a.slice('--port='.length);
    } else if (a.startsWith('-') && a !== '-') {
      usage(`option inconnue ${a}`);
    } else if (dossier === null) {
      dossier = a;
    } else {
      usage(`un seul dossier, et non ${dossier} puis ${a}`);
    }
    if (valeur !== null) {
      if (!/^\d+$/.test(valeur) || Number(valeur) > 65535) usage(`port invalide ${valeur}`);
      port = Number(valeur);
    }
  }
  // By default the web build's folder of this source tree, wherever the
  // command is run from.
  return { dossier: dossier === null ? fileURLToPath(new URL('../build-web/site', import.meta.url)) : resolve(dossier), port };
}

// The file a request's path names, or null where it names none inside the
// folder. The path is decoded first (so that %2e%2e is seen as ..), then
// normalised; a NUL or a backslash is refused outright, and the real path
// (links followed) must still lie inside the folder's real path.
async function fichierDemande(racine, cheminUrl) {
  let chemin;
  try {
    chemin = decodeURIComponent(cheminUrl);
  } catch {
    return null;
  }
  if (chemin.includes('\0') || chemin.includes('\\')) return null;
  if (chemin.endsWith('/')) chemin += 'index.html';
  const demande = resolve(racine, '.' + sep + chemin);
  const dedans = (p) => {
    const r = relative(racine, p);
    return r !== '' && r !== '..' && !r.startsWith('..' + sep) && !isAbsolute(r);
  };
  if (!dedans(demande)) return null;
  let reel;
  try {
    reel = await realpath(demande);
  } catch {
    return null;
  }
  return dedans(reel) ? reel : null;
}

async function repondre(racine, requete, reponse) {
  const refuser = (statut, texte) => {
    reponse.writeHead(statut, { ...ENTETES_COMMUNES, 'Content-Type': 'text/plain; charset=utf-8' });
    reponse.end(requete.method === 'HEAD' ? undefined : texte + '\n');
  };
  if (requete.method !== 'GET' && requete.method !== 'HEAD') {
    reponse.setHeader('Allow', 'GET, HEAD');
    return refuser(405, 'Méthode non permise');
  }
  const cheminUrl = new URL(requete.url, 'http://127.0.0.1').pathname;
  const fichier = await fichierDemande(racine, cheminUrl);
  if (fichier === null) return refuser(404, 'Introuvable');
  let poignee;
  try {
    poignee = await open(fichier, 'r');
  } catch {
    return refuser(404, 'Introuvable');
  }
  try {
    const etat = await poignee.stat();
    if (!etat.isFile()) return refuser(404, 'Introuvable');
    const type = TYPES.get(extname(fichier).toLowerCase()) ?? 'application/octet-stream';
    reponse.writeHead(200, {
      ...ENTETES_COMMUNES,
      'Content-Type': type,
      'Content-Length': etat.size,
      // The page and its worker come from this origin alone.
      'Cross-Origin-Resource-Policy': 'same-origin',
    });
    if (requete.method === 'HEAD') return reponse.end();
    const flux = poignee.createReadStream();
    poignee = null; // the stream closes it
    await new Promise((fini) => {
      flux.on('error', () => { reponse.destroy(); fini(); });
      flux.on('end', fini);
      flux.pipe(reponse);
    });
  } finally {
    await poignee?.close();
  }
}

const { dossier, port } = lireArguments(process.argv.slice(2));
let racine;
try {
  racine = await realpath(dossier);
} catch {
  process.stderr.write(`servir.mjs : dossier introuvable ${dossier}`
    + ' (construire la page : cmake --workflow --preset web)\n');
  process.exit(1);
}

const serveur = createServer((requete, reponse) => {
  repondre(racine, requete, reponse).catch(() => {
    if (!reponse.headersSent) reponse.writeHead(500, ENTETES_COMMUNES);
    reponse.end();
  });
});
serveur.on('error', (e) => {
  process.stderr.write(`servir.mjs : ${e.message}\n`);
  process.exit(1);
});
serveur.listen(port, '127.0.0.1', () => {
  process.stdout.write(`http://127.0.0.1:${serveur.address().port}/\n`);
});
