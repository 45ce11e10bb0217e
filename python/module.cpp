// The Python module resolution: both methods and the reading of a table, as
// numpy arrays.
//
// Each function checks its arguments and has its memory on the calling
// thread, then computes on a thread of its own with the GIL released while
// the calling thread looks for signals every 20 ms: Ctrl-C (or any signal
// handler that raises) asks the computation to stop, waits for its threads
// to end and raises. The arrays returned own the blocks the computation
// filled: nothing is copied.

#include "calculs.h"
#include "domaines.h"
#include "fils.h"
#include "lecture_table.h"
#include "messages_python.h"
#include "unite_flottante.h"
#include "parallele.h"
#include "reglages_module.h"
#include "remplir.h"
#include "textes_commun.h"
#include "textes_module.h"

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace py = pybind11;

namespace {

// ---- Arrays that own their block ------------------------------------------------------

template <typename Bloc>
py::capsule proprietaire(Bloc&& bloc)
{
    // Bloc must come as an rvalue, a vector or a unique_ptr: moving it leaves its heap storage
    // where it was, so a pointer taken before the call stays valid. tenu frees the block if the
    // capsule's constructor throws, and lets go of it once the capsule exists.
    auto tenu = std::make_unique<Bloc>(std::move(bloc));
    py::capsule c(tenu.get(), [](void* p) { delete static_cast<Bloc*>(p); });
    tenu.release();
    return c;
}

// A float64 array of that shape and those strides (in values) over the
// doubles at valeurs, which base keeps alive.
py::array tableau(std::vector<py::ssize_t> forme, std::vector<py::ssize_t> pas, const double* valeurs,
                  const py::capsule& base)
{
    // numpy counts strides in bytes: {1, N} becomes {8, 8 N}.
    for (auto& p : pas)
        p *= static_cast<py::ssize_t>(sizeof(double));
    // Given a base, pybind11 wraps the pointer; without one it would copy the values. The array
    // holds a reference to base, so the block is freed when the last array or view over it goes.
    return py::array(py::dtype::of<double>(), std::move(forme), std::move(pas), valeurs, base);
}

py::array vecteur(std::vector<double>&& v)
{
    // Size and address are read before the move: v is empty afterwards, while its buffer, now
    // owned by the capsule, has not moved.
    const auto n = static_cast<py::ssize_t>(v.size());
    const double* d = v.data();
    return tableau({n}, {1}, d, proprietaire(std::move(v)));
}

// ---- A computation on a thread of its own ------------------------------------------------

using namespace std::chrono_literals;

// How often the calling thread looks for signals.
constexpr auto periodeSignaux = 20ms;

// Runs travail on a thread of its own, the GIL released, and returns once it
// has ended; rethrows what it threw. A signal whose Python handler raises
// (SIGINT: KeyboardInterrupt) asks it to stop: once its threads have ended,
// that exception is raised.
void calculerSansGil(const std::function<void(const Annulation&)>& travail)
{
    Annulation annulation;
    std::mutex verrou;
    std::condition_variable fin;
    bool fini = false;
    std::exception_ptr erreur;
    bool interrompu = false;
    {
        const py::gil_scoped_release sansGil;
        // No asynchronous signal on it (fils.h): they go to Python's main
        // thread, whose handlers this one looks for.
        std::thread ouvrier = filSansSignaux([&] {
            try {
                travail(annulation);
            } catch (...) {
                erreur = std::current_exception();
            }
            std::lock_guard<std::mutex> l(verrou);
            fini = true;
            fin.notify_all();
        });
        std::unique_lock<std::mutex> l(verrou);
        while (!fin.wait_for(l, periodeSignaux, [&] { return fini; })) {
            l.unlock();
            {
                const py::gil_scoped_acquire avecGil;
                interrompu = PyErr_CheckSignals() != 0;
            }
            if (interrompu) {
                annulation.demander();
                break;
            }
            l.lock();
        }
        if (l.owns_lock())
            l.unlock();
        ouvrier.join();
    }
    if (interrompu)
        throw py::error_already_set(); // the handler's exception, still pending
    if (erreur)
        std::rethrow_exception(erreur);
}

// ---- The functions --------------------------------------------------------------------

// A value the program cannot be given: its reads take no inf and no nan (a
// number of the formatted extraction), whatever the answer. Refused as it
// refuses an answer that is no number, before any rule of the domain, as
// the program reads every answer before it checks them.
void verifierLisible(double valeur, std::string_view quoi)
{
    if (!std::isfinite(valeur))
        lever(PyExc_ValueError, depuisLatin1(texte::remplir(texte::illisible, {quoi, texte::attenduReel, ""})));
}

// A step or T as a double, as float() makes one: an int beyond a double's
// range raises OverflowError, what is no number TypeError; then checked by
// verifierLisible.
double reel(const py::object& valeur, std::string_view quoi)
{
    const double v = PyFloat_AsDouble(valeur.ptr());
    if (v == -1.0 && PyErr_Occurred())
        throw py::error_already_set();
    verifierLisible(v, quoi);
    return v;
}

// The results (x, t, U): a named tuple, resolution.Table, made when the
// module is loaded and kept for its life.
py::handle typeTable;

py::object resultat(py::array x, py::array t, py::array U)
{
    return typeTable(std::move(x), std::move(t), std::move(U));
}

// resolution.AvertissementGrille, a UserWarning: a grid that stops short of
// x = 1 or of t = T, passes x = 1, or whose step was not the one asked for;
// or whose ratio pasT / pasX^2 passes the bound of the scheme's weight.
PyObject* avertissementGrille = nullptr;

// The program's warnings of a grid, each a warning of that class; raised
// when the warnings are made errors.
void avertirGrille(const std::vector<std::string>& avertissements)
{
    for (const std::string& avertissement : avertissements) {
        if (PyErr_WarnEx(avertissementGrille, py::str(depuisLatin1(avertissement)).cast<std::string>().c_str(), 1) !=
            0)
            throw py::error_already_set();
    }
}

// The scheme, its settings those of their table (reglages_module.h): after
// the three steps, by position or by keyword.
py::object numerique(const py::object& pasTDonne, const py::object& pasXDonne, const py::object& TDonne,
                     const py::args& positionnels, const py::kwargs& nommes)
{
    const ArgumentsReglages arguments = lierReglages("numerique", 3, positionnels, nommes);
    const double pasT = reel(pasTDonne, texte::quoiPasT);
    const double pasX = reel(pasXDonne, texte::quoiPasX);
    const double T = reel(TDonne, texte::quoiT);
    const ValeursCalcul reglages = calculDe(valeursReglages(arguments));
    auto calcul = std::make_unique<CalculNumerique>(pasX, pasT, T, reglages, filsDisponibles());
    // A grid that stops short of 1 or of T: the program's warnings, once its
    // memory is had, before anything is computed.
    avertirGrille(calcul->avertissements());
    calculerSansGil([&](const Annulation& a) { calcul->calculer(a); });
    const auto N = static_cast<py::ssize_t>(calcul->noeuds());
    const auto niveaux = static_cast<py::ssize_t>(calcul->niveaux());
    py::array x = vecteur(std::move(calcul->x));
    py::array t = vecteur(std::move(calcul->t));
    const double* valeurs = calcul->valeurs();
    py::array U = tableau({N, niveaux}, {1, N}, valeurs, proprietaire(std::move(calcul)));
    return resultat(std::move(x), std::move(t), std::move(U));
}

// An array of doubles from what numpy makes one of (a number, a list, an
// array of any real type), as it is when it already is one.
py::array enDoubles(const py::object& valeurs)
{
    const py::module_ np = py::module_::import("numpy");
    return np.attr("asarray")(valeurs, py::arg("dtype") = np.attr("float64"));
}

// Borrows the array's data, which must outlive the view. The strides stay in bytes as numpy gives
// them, unlike those tableau takes, so slices and reversed arrays need no copy. An array of
// dimension 0 gives empty lists.
VueTableau vue(const py::array& a)
{
    VueTableau v{static_cast<const double*>(a.data()), {}, {}};
    for (py::ssize_t k = 0; k < a.ndim(); ++k) {
        v.forme.push_back(a.shape(k));
        v.pas.push_back(a.strides(k));
    }
    return v;
}

py::array exacte(const py::object& x, const py::object& t)
{
    // Named so that they live through the computation: for a list or a number, the array numpy
    // makes has no other owner.
    const py::array ax = enDoubles(x), at = enDoubles(t);
    auto calcul = std::make_unique<CalculExacte>(vue(ax), vue(at), filsDisponibles());
    calculerSansGil([&](const Annulation& a) { calcul->calculer(a); });
    std::vector<py::ssize_t> forme(calcul->forme.begin(), calcul->forme.end()), pas(forme.size());
    py::ssize_t p = 1;
    // Strides of a contiguous array, last index fastest: the shape {2, 3, 4} gives {12, 4, 1}. For
    // dimension 0 the loop does not run.
    for (std::size_t a = forme.size(); a-- > 0;) {
        pas[a] = p;
        p *= forme[a];
    }
    const double* valeurs = calcul->U.get();
    return tableau(std::move(forme), std::move(pas), valeurs, proprietaire(std::move(calcul->U)));
}

py::object analytique(const py::object& pasTDonne, const py::object& pasXDonne, const py::object& dimension)
{
    const double pasT = reel(pasTDonne, texte::quoiPasT);
    const double pasX = reel(pasXDonne, texte::quoiPasX);
    const py::object entier = py::reinterpret_steal<py::object>(PyNumber_Index(dimension.ptr()));
    if (!entier)
        throw py::error_already_set();
    int depasse = 0;
    long long D = PyLong_AsLongLongAndOverflow(entier.ptr(), &depasse);
    if (D == -1 && PyErr_Occurred())
        throw py::error_already_set();
    if (depasse != 0)
        D = depasse > 0 ? LLONG_MAX : LLONG_MIN;
    // The dimension as a double, for the memory it needs: D is clamped, this
    // is the value given (inf beyond a double's range).
    double taille = PyLong_AsDouble(entier.ptr());
    if (taille == -1.0 && PyErr_Occurred()) {
        PyErr_Clear();
        taille = depasse > 0 ? HUGE_VAL : -HUGE_VAL;
    }
    auto calcul =
        std::make_unique<CalculAnalytique>(pasX, pasT, D, taille, std::string(py::str(entier)), filsDisponibles());
    // Abscissas that pass x = 1 or stop short of it: the program's warning,
    // before anything is computed.
    avertirGrille(calcul->avertissements());
    calculerSansGil([&](const Annulation& a) { calcul->calculer(a); });
    const auto lignes = static_cast<py::ssize_t>(calcul->lignes());
    const auto colonnes = static_cast<py::ssize_t>(calcul->colonnes());
    const double* valeurs = calcul->U.get();
    py::array U = tableau({lignes, colonnes}, {colonnes, 1}, valeurs, proprietaire(std::move(calcul->U)));
    return resultat(vecteur(std::move(calcul->x)), vecteur(std::move(calcul->t)), std::move(U));
}

py::object lire(const py::object& nom)
{
    const py::module_ os = py::module_::import("os");
    const std::string chemin = py::bytes(os.attr("fsencode")(nom));
    if (chemin.find('\0') != std::string::npos)
        lever(PyExc_ValueError, depuisLatin1(std::string(texte::nomAvecOctetNul)));
    GrilleLue table;
    try {
        calculerSansGil([&](const Annulation& a) {
            // The reading threads under the program's floating-point unit
            // (from_chars rounds with it), stopped by the annulation.
            ContexteLecture contexte;
            contexte.fils = filsDisponibles();
            contexte.repartir = [&contexte](std::size_t nombre, const std::function<void(std::size_t)>& tache) {
                executerSousUniteProgramme(nombre, contexte.fils, tache);
            };
            contexte.etape = [&a] {
                uniteFaite(a);
                if (a.demandee())
                    throw Annule{};
            };
            // A pipe whose writer is slow or never closes: its waits end
            // on an interruption too.
            contexte.attente = [&a] {
                if (a.demandee())
                    throw Annule{};
            };
            try {
                // The first abscissa is read on this thread.
                const UniteFlottanteProgramme unite;
                table = lireGrille(chemin, contexte);
            } catch (const MemoireTableLue& e) {
                throw MemoireInsuffisante(texte::remplir(texte::memoireTableLue, {std::to_string(e.enregistrements)}));
            }
        });
    } catch (const LectureImpossible& e) {
        lever(PyExc_OSError, py::make_tuple(e.erreur, depuisLatin1(e.raison), nom));
    } catch (const PasUneTable& e) {
        const py::str affiche = os.attr("fsdecode")(nom);
        lever(PyExc_ValueError,
              py::str("{}{}").format(affiche, depuisLatin1(texte::remplir(texte::pasUneTable, {e.raison}))));
    }
    const auto nx = static_cast<py::ssize_t>(table.x.size());
    const auto nt = static_cast<py::ssize_t>(table.t.size());
    const double* valeurs = table.U.get();
    py::array U = tableau({nx, nt}, {nt, 1}, valeurs, proprietaire(std::move(table.U)));
    return resultat(vecteur(std::move(table.x)), vecteur(std::move(table.t)), std::move(U));
}

} // namespace

PYBIND11_MODULE(resolution, m)
{
    m.doc() = R"(Ut = Uxx + Ux sur [0, 1], U = 0 aux deux bords, U(x, 0) = exp(-0.5x) x (x - 1).

Les deux méthodes du programme resolution, dont les tableaux numpy portent
exactement les valeurs que ses tables écrivent, et la lecture d'une table :

    numerique(pas_temps, pas_espace, temps_final)   le schéma de Crank-Nicolson
    analytique(pas_temps, pas_espace, dimension)    la série de sinus
    lire(nom)                                       une table écrite par le programme
    exacte(x, t)                                    la solution exacte

Les trois premières rendent une Table (x, t, U), un tuple nommé : les
abscisses, les instants, et U[i, j], la valeur en (x[i], t[j]), en float64. Les arguments suivent l'ordre des questions du
programme et ses règles ; une valeur hors de son domaine lève ValueError avec
le message du programme, une mémoire insuffisante MemoryError avant tout
calcul. Le calcul se fait sur d'autres fils, sans le GIL ; Ctrl-C l'arrête
(KeyboardInterrupt). L'unité de calcul flottant de l'appelant est laissée
comme elle était.)";
    m.attr("__version__") = RESOLUTION_VERSION;
    avertissementGrille = PyErr_NewExceptionWithDoc(
        "resolution.AvertissementGrille",
        "Une grille qui ne finit pas en x = 1 ou en t = temps_final : celle du schéma, tronquée, qui s'arrête "
        "avant, celle de la série qui dépasse x = 1 ou s'arrête avant, ou un pas remplacé par le plus proche qui "
        "divise (grille=\"exacte\") ; ou un schéma de poids theta sous 0.5 dont r = pas_temps / pas_espace² "
        "dépasse sa borne de stabilité. Ses phrases sont celles du programme. Une sous-classe de UserWarning.",
        PyExc_UserWarning, nullptr);
    if (avertissementGrille == nullptr)
        throw py::error_already_set();
    m.attr("AvertissementGrille") = py::reinterpret_borrow<py::object>(avertissementGrille);

    // What numerique, analytique and lire return: still the tuple (x, t, U)
    // it always was, its fields named. Kept for the interpreter's life, as
    // the module is.
    const py::object table = py::module_::import("collections")
                                 .attr("namedtuple")("Table", py::make_tuple("x", "t", "U"),
                                                     py::arg("module") = "resolution");
    table.attr("__doc__") = "(x, t, U) : les abscisses, les instants, et U[i, j], la valeur en (x[i], t[j]).";
    m.attr("Table") = table;
    typeTable = table.inc_ref();
    m.attr("__all__") = py::make_tuple("numerique", "analytique", "lire", "exacte", "Table", "AvertissementGrille");

    py::register_exception_translator([](std::exception_ptr p) {
        try {
            if (p)
                std::rethrow_exception(p);
        } catch (const HorsDomaine& e) {
            PyErr_SetObject(PyExc_ValueError, depuisLatin1(e.what()).ptr());
        } catch (const FormesIncompatibles& e) {
            PyErr_SetObject(PyExc_ValueError, depuisLatin1(e.what()).ptr());
        } catch (const MemoireInsuffisante& e) {
            PyErr_SetObject(PyExc_MemoryError, depuisLatin1(e.what()).ptr());
        }
    });

    m.def("numerique", &numerique, py::arg("pas_temps"), py::arg("pas_espace"), py::arg("temps_final"),
          R"(Le schéma de poids theta, Crank-Nicolson par défaut, comme la méthode 2 du programme.

grille="tronquee" (celle du programme) : n = 1 / pas_espace intervalles et
m = temps_final / pas_temps pas (quotients tronqués en précision étendue,
comme le programme) : x[i] = i pas_espace pour i = 0 ... n, t[j] = j pas_temps
pour j = 0 ... m. grille="exacte" (--grille exacte) : n et m les entiers les
plus proches de ces quotients, x[i] = i / n, t[j] = (j / m) temps_final, la
grille finit en x = 1 et t = temps_final ; un pas qui ne divise pas 1 ou
temps_final est remplacé par le plus proche qui le divise. U de forme (n + 1, m + 1),
rangé colonne par colonne (U[:, j], le niveau j, est contigu). La colonne
initiale est celle du programme en double.

precision : "simple", le schéma du programme, ses niveaux en float, élargis
exactement : "%g" % U[i, j] est le texte de sa table ; ou "double", le même
schéma, les mêmes opérations dans le même ordre, en double là où le programme
a des floats (les coefficients implicites, les niveaux, les résultats du
solveur).

theta (--theta) : le poids du côté implicite, de 0 à 1 ; 0.5 Crank-Nicolson
(par défaut), 1 Euler implicite, 0 Euler explicite (aucun système résolu).
Sous 0.5, quand r = pas_temps / pas_espace² dépasse 1 / (2 (1 - 2 theta)),
un AvertissementGrille le dit avant le calcul, qui se poursuit.
demarrage (--demarrage) : un nombre pair N de 0 à 1000 ; les N / 2 premiers
pas pris chacun en deux demi-pas d'Euler implicite (0 par défaut).
gradation (--gradation) : de 1 (par défaut, des pas égaux) à 10 ; les
instants t[j] = t[m] (j / m)^gradation, m et t[m] ceux de la grille, les pas
croissant de t[0] = 0 à t[m].

Domaine : des nombres finis, pas_espace > 0 et au plus 0.5 (grille="exacte" :
au plus 1 / 1.5), pas_temps > 0,
temps_final >= 0, les nombres d'intervalles et de pas dans un int ; sinon
ValueError. Mémoire : 8 octets par valeur, U lui-même, dans l'une ou l'autre
précision ; MemoryError si la machine ne les a pas. Une grille qui s'arrête
avant x = 1 ou avant t = temps_final, ou un pas remplacé, est signalé avant
tout calcul, comme le programme le signale, par un AvertissementGrille.)");
    m.def("analytique", &analytique, py::arg("pas_temps"), py::arg("pas_espace"), py::arg("dimension"),
          R"(La série de sinus, comme la méthode 1 du programme.

x[i] = i pas_espace pour i = 0 ... dimension - 2, t[j] = j pas_temps pour
j = 0 ... dimension - 1, dimension - 2 termes, et U de forme
(dimension - 1, dimension) : "%g" % U[i, j] est le texte de la table du
programme. Les pas sont des nombres finis, libres sinon (un pas de temps
négatif donne inf et nan, comme le programme) ; dimension, un entier au
moins égal à 1 (sinon ValueError). Mémoire : 16 dimension² octets environ ;
MemoryError si la machine ne les a pas. Des abscisses qui dépassent x = 1 ou
s'arrêtent avant sont signalées avant tout calcul, comme le programme les
signale, par un AvertissementGrille ; le nombre d'abscisses est celui de la
dimension, il n'y a pas de grille="exacte" pour la série.)");
    m.def("lire", &lire, py::arg("nom"),
          R"(Une table écrite par le programme (l'une ou l'autre méthode, lignes LF ou CR LF).

Rend (x, t, U) : les abscisses de la table, ses instants, et U de forme
(len(x), len(t)), U[i, j] la valeur écrite en (x[i], t[j]), les nombres tels
qu'ils sont écrits (six chiffres). Chaque ligne non blanche porte trois
nombres x, t, U ; chaque x, dans l'ordre, les mêmes instants que le premier.
Une table vide donne des tableaux vides. Un fichier illisible lève OSError
(errno, raison, nom), un fichier qui n'est pas une table ValueError, en
nommant la ligne fautive.)");

    m.def("exacte", &exacte, py::arg("x"), py::arg("t"),
          R"(La solution exacte du problème, U(x, t), en chaque point de x et t diffusés
ensemble comme numpy les diffuse.

x et t : des nombres ou des tableaux (tout ce dont numpy.asarray fait des
float64) ; le résultat, un tableau float64 de leur forme diffusée (de
dimension 0 pour deux nombres), par exemple exacte(x[:, None], t) sur la
grille (x, t) d'un calcul, de la forme de son U. Chaque valeur est celle
que resolution-compare --exacte prend : U = exp(-x/2 - t/4) w, w la série
de sinus du problème de la chaleur (où 64 termes au plus suffisent) ou la
somme de ses images (aux plus petits t), à 1e-14 près ; le profil initial
en t = 0 ; nan hors du domaine 0 <= x <= 1, t >= 0. Des formes qui ne se
diffusent pas lèvent ValueError, une mémoire insuffisante MemoryError avant
tout calcul.)");

    // For the tests: the progress of the computations, and a pause in them,
    // in a private submodule that no public name leads to.
    py::module_ essais = m.def_submodule(
        "_essais", "Pour les essais du module seulement : l'avancement des calculs et leur mise en pause.");
    essais.def("avancement", &unitesFaites,
               "Unités de calcul faites depuis le chargement du module (pas, instants, abscisses, morceaux lus, "
               "morceaux d'une table préparés).");
    essais.def(
        "pause",
        [](const py::object& unites) {
            if (unites.is_none())
                leverPause();
            else
                pauserApres(unites.cast<std::uint64_t>());
        },
        py::arg("unites"),
        "Les calculs s'arrêtent après ce nombre d'unités de plus, jusqu'à pause(None) ou leur interruption.");
    essais.def("en_pause", &enPause, "Fils de calcul retenus par pause.");
}
