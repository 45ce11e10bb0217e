// Result table file: (x, t, U) records, each "x\tt\tU \n\n", in a text file
// of the current directory.
//
// The file is created (or emptied) when the table is made, filled through a
// large buffer, and confirmed on the console only once it is complete and
// closed without error. Every failure throws Echec naming the file and the
// system's reason.
#pragma once

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

class TableResultat {
public:
    explicit TableResultat(std::string nom);
    ~TableResultat();
    TableResultat(const TableResultat&) = delete;
    TableResultat& operator=(const TableResultat&) = delete;

    // Appends one record.
    void ecrire(double x, double t, double U);
    // Appends text already in the record format.
    void ecrireTexte(std::string_view texte);
    // Writes out the buffer, closes the file and prints the confirmation line.
    void terminer();

private:
    void vider();
    [[noreturn]] void echecEcriture();

    std::string nom_;
    std::FILE* fichier_;
    std::vector<char> tampon_;
    std::size_t rempli_ = 0;
};
