// The file of a result table: created (or emptied) when the table is made,
// filled with text through a large buffer, closed by terminer. What the text
// holds is the caller's (see enregistrement.h). Every failure throws Echec
// naming the file and the system's reason; the caller confirms the table once
// terminer has returned.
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

    const std::string& nom() const { return nom_; }

    // Appends texte to the file.
    void ecrireTexte(std::string_view texte);
    // Writes out the buffer and closes the file: once it returns, the file
    // is complete on disk.
    void terminer();

private:
    void vider();
    [[noreturn]] void echecEcriture();

    std::string nom_;
    std::FILE* fichier_;
    std::vector<char> tampon_;
    std::size_t rempli_ = 0;
};
