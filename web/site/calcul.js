// The page's worker: the programs' WebAssembly module (resolution_page.js),
// one computation at a time, its lines and its progress posted to the page
// as they come. Cancelling is the page's: it terminates this worker.
importScripts('resolution_page.js');

// The directory of the tables in the module's memory: the program writes
// its table there, under the name it chooses, as in a current directory.
const dossier = '/travail';
const nomsTables = ['analytique.dat', 'numerique.dat'];

// What the running computation does with a line of standard output.
let surSortie = () => {};
// The levels of the running study (its progress starts anew at each),
// undefined for a table.
let niveaux;

const module = creerModule({
  print: (ligne) => surSortie(ligne),
  printErr: (ligne) => postMessage({ type: 'message', texte: ligne }),
  progression: (fait, total, texte) => postMessage({ type: 'progression', fait, total, texte, niveaux }),
});

function argumentsDe(m, liste) {
  const v = new m.Arguments();
  for (const a of liste) v.push_back(String(a));
  return v;
}

function table(m, args) {
  for (const nom of nomsTables) {
    try { m.FS.unlink(`${dossier}/${nom}`); } catch (e) { /* none yet */ }
  }
  surSortie = (ligne) => postMessage({ type: 'message', texte: ligne });
  const v = argumentsDe(m, args);
  const statut = m.executerTable(v);
  v.delete();
  if (statut !== 0) {
    postMessage({ type: 'fin', statut });
    return;
  }
  const nom = nomsTables.find((n) => m.FS.analyzePath(`${dossier}/${n}`).exists);
  const chemin = `${dossier}/${nom}`;
  const lu = m.FS.readFile(chemin);
  const octets = lu.buffer.slice(lu.byteOffset, lu.byteOffset + lu.byteLength);
  const grille = m.grille(chemin);
  m.FS.unlink(chemin);
  if (grille.faute !== undefined) {
    postMessage({ type: 'echec', texte: grille.faute });
    return;
  }
  postMessage({ type: 'fin', statut, nom, octets, grille },
              [octets, grille.x.buffer, grille.t.buffer, grille.U.buffer, grille.exacte.buffer]);
}

function etude(m, args) {
  const lignes = [];
  surSortie = (ligne) => {
    lignes.push(ligne);
    postMessage({ type: 'ligne', texte: ligne });
  };
  const v = argumentsDe(m, args);
  niveaux = m.niveauxEtude(v);
  const statut = m.executerEtude(v);
  niveaux = undefined;
  v.delete();
  postMessage({ type: 'fin', statut, sortie: lignes.length ? lignes.join('\n') + '\n' : '' });
}

module.then((m) => {
  m.FS.mkdir(dossier);
  m.FS.chdir(dossier);
  onmessage = (evenement) => {
    const { type, args } = evenement.data;
    try {
      if (type === 'table') table(m, args);
      else if (type === 'etude') etude(m, args);
    } catch (e) {
      postMessage({ type: 'echec', texte: String(e && e.message ? e.message : e) });
    }
  };
  postMessage({ type: 'pret' });
}, (e) => postMessage({ type: 'echec', texte: String(e) }));
