// For the tests only, never installed: the x87 control word and the SSE
// control register of the calling thread, read and set, so that a test can
// call the module under a state of the unit other than the program's and
// check that it finds it again afterwards.
#include <pybind11/pybind11.h>

namespace {

#if defined(__i386__) || defined(__x86_64__)
constexpr bool x87 = true;

unsigned motDeControle()
{
    unsigned short mot;
    __asm__ volatile("fnstcw %0" : "=m"(mot));
    return mot;
}

void fixerMotDeControle(unsigned mot)
{
    const auto m = static_cast<unsigned short>(mot);
    __asm__ volatile("fldcw %0" : : "m"(m));
}

unsigned registreSse()
{
    unsigned r;
    __asm__ volatile("stmxcsr %0" : "=m"(r));
    return r;
}

void fixerRegistreSse(unsigned r)
{
    __asm__ volatile("ldmxcsr %0" : : "m"(r));
}
#else
constexpr bool x87 = false;
unsigned motDeControle() { return 0; }
void fixerMotDeControle(unsigned) {}
unsigned registreSse() { return 0; }
void fixerRegistreSse(unsigned) {}
#endif

} // namespace

PYBIND11_MODULE(essais_unite_flottante, m)
{
    m.doc() = "The x87 control word and MXCSR of the calling thread, for the tests.";
    m.attr("x87") = x87;
    m.def("mot_de_controle", &motDeControle);
    m.def("fixer_mot_de_controle", &fixerMotDeControle);
    m.def("registre_sse", &registreSse);
    m.def("fixer_registre_sse", &fixerRegistreSse);
}
