// The true solution of the problem, with the real pi, to 1e-14 absolute.
//
// With U = e^(-x/2 - t/4) w, the problem Ut = Uxx + Ux, U = 0 at x = 0 and
// x = 1, U(x, 0) = e^(-x/2) x (x - 1) becomes the heat equation wt = wxx,
// w = 0 at both ends, w(x, 0) = x (x - 1), whose solution has two forms:
//
//   the sine series   w = sum over odd k of -8 / (k pi)^3 e^(-k^2 pi^2 t) sin(k pi x),
//                     few terms for large t, ever more as t -> 0;
//   the image sum     w = the heat kernel applied to the odd 2-periodic
//                     extension F of x (x - 1), F(y) = (-1)^n (y - n)(y - n - 1)
//                     on [n, n + 1]: a few intervals around x for small t,
//                     ever more as t grows.
//
// Each form is cut where a bound proves the rest below 5e-15 (see
// solution_exacte.cpp), which leaves room within 1e-14 for the roundings of
// the sum (a few units of 1e-16 times the number of terms). solutionExacte
// uses the series where it needs at most termesSerieMax terms, the images
// below, the initial profile itself at t = 0, and the boundary condition
// itself at x = 0 and x = 1: 0 exactly (where the forms would give -0 or a
// rounding of sin(k pi) of some 1e-18). Its domain is 0 <= x <= 1, t >= 0:
// outside it (NaN included) it is NaN.
//
// Everything is in double precision: the scheme's tables are compared with
// it, never written from it.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

// U(x, t), or NaN outside 0 <= x <= 1, t >= 0.
double solutionExacte(double x, double t);

// The initial profile e^(-x/2) x (x - 1), as solutionExacte gives it at
// t = 0: exp(-0.5 x), times x, times x - 1.
double profilInitial(double x);

// What each form leaves out once cut, never more than this.
inline constexpr double resteAdmis = 5e-15;

// The least number of odd terms (k = 1, 3 ... 2 termes - 1) whose tail the
// bound proves below resteAdmis at t > 0; plafond + 1 when more than
// plafond would be needed. 1 for t infinite.
int termesSerieExacte(double t, int plafond);

// solutionExacte uses the series up to this many terms.
inline constexpr int termesSerieMax = 64;

// The least N >= 1 for which the image sum over the intervals n = -N ... N
// is proved within resteAdmis of w at t > 0 (0 <= x <= 1); for t so large
// that none below 2^20 is (t infinite), 2^20.
int imagesSolutionExacte(double t);

// U at (x, t), t > 0, 0 <= x <= 1, by one form with the count given: the
// series with termes odd terms, the image sum over n = -images ... images.
// For the checks of the two forms against each other; solutionExacte picks
// the form and the count.
double solutionExacteSerie(double x, double t, int termes);
double solutionExacteImages(double x, double t, int images);

// The true solution on a grid: every abscissa at every instant, each value
// the same double as solutionExacte(abscisses[i], instants[j]), at the cost
// of a few products where the series is used. What the terms share is formed
// once: the damped coefficients once an instant, the sines and e^(-x/2) once
// an abscissa (up to the most terms any instant needs); the image sum, used
// at the smallest instants only, is formed point by point.
class SolutionExacteGrille {
public:
    SolutionExacteGrille(std::span<const double> abscisses, std::span<const double> instants);

    // solutionExacte(abscisses[i], instants[j]).
    double valeur(std::size_t i, std::size_t j) const;

    std::size_t abscisses() const { return x_.size(); }
    std::size_t instants() const { return instants_.size(); }

private:
    enum class Forme : unsigned char { horsDomaine, profil, serie, images };
    struct Instant {
        double t;
        Forme forme;
        int nombre;           // terms of the series, or N of the images
        std::size_t premier;  // first damped coefficient, in coefficients_
    };
    std::vector<double> x_;
    std::vector<double> exponentielles_; // e^(-x/2) of each abscissa
    std::vector<Instant> instants_;
    std::vector<double> coefficients_;   // damped coefficients, instant by instant
    std::size_t termes_ = 0;             // sines kept for each abscissa
    std::vector<double> sinus_;          // sin(k pi x), abscissa by abscissa, k = 1, 3 ...
};
