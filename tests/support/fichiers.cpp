/*
 * Creates and removes scratch directories with random names, moves whole files in binary mode so
 * that no line end is translated, and computes the texts and hidden names a test can compare with.
 * A failed open or stat throws, while the cleanup ignores errors because a destructor must not
 * throw.
 */
#include "fichiers.h"

#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

#if RESOLUTION_POSIX
#include <sys/stat.h>
#endif

namespace fs = std::filesystem;

Dossier::Dossier()
{
    std::random_device alea;
    for (;;) {
        chemin_ = fs::temp_directory_path() / ("resolution-test-" + std::to_string(alea()));
        // False means that the directory already exists: another number is drawn, so that two
        // tests never share one. Other errors throw.
        if (fs::create_directory(chemin_))
            break;
    }
}

Dossier::~Dossier()
{
    // Write permission back first: a directory left read-only could not be
    // emptied.
    std::error_code ignore;
    fs::permissions(chemin_, fs::perms::owner_all, fs::perm_options::add, ignore);
    fs::remove_all(chemin_, ignore);
}

std::string lireFichier(const fs::path& chemin)
{
    std::ifstream f(chemin, std::ios::binary);
    if (!f)
        throw std::runtime_error("cannot read " + chemin.string());
    return std::string(std::istreambuf_iterator<char>(f), {});
}

void ecrireFichier(const fs::path& chemin, std::string_view contenu)
{
    std::ofstream f(chemin, std::ios::binary);
    f.write(contenu.data(), static_cast<std::streamsize>(contenu.size()));
    if (!f)
        throw std::runtime_error("cannot write " + chemin.string());
}

std::string enModeTexte(std::string_view texte)
{
    std::string r;
    for (char c : texte)
        if (c == '\n')
            r += finDeLigne;
        else
            r += c;
    return r;
}

std::string enUtf8(std::string_view latin1)
{
    std::string r;
    for (const char c : latin1) {
        // Where char is signed, 0xE9 would be negative and pass for ASCII below.
        const auto octet = static_cast<unsigned char>(c);
        if (octet < 0x80) {
            r += c;
        } else {
            // The two high bits, then the six low ones: 0xE9 gives 0xC3 0xA9.
            r += static_cast<char>(0xC0 | (octet >> 6));
            r += static_cast<char>(0x80 | (octet & 0x3F));
        }
    }
    return r;
}

std::vector<std::string> fichiersCaches(const fs::path& chemin)
{
    std::vector<std::string> caches;
    for (const auto& entree : fs::directory_iterator(chemin)) {
        const std::string nom = entree.path().filename().string();
        if (nom.front() == '.')
            caches.push_back(nom);
    }
    return caches;
}

#if RESOLUTION_POSIX
std::string nomLaisse(const fs::path& chemin, std::string_view table)
{
    struct stat st {};
    // lstat does not follow a symbolic link, so the inode is that of the link itself.
    if (lstat(chemin.c_str(), &st) != 0)
        throw std::runtime_error("cannot stat " + chemin.string());
    std::string chiffres;
    // Digits come out lowest first, hence the insertion at the front: inode 100 gives 28 then 2,
    // so "2s". The empty() test makes 0 come out as "0".
    for (auto n = static_cast<unsigned long long>(st.st_ino); n != 0 || chiffres.empty(); n /= 36)
        chiffres.insert(chiffres.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
    std::string nom(1, '.');
    nom.append(table).append(".resolution-").append(chiffres);
    return nom;
}
#endif
