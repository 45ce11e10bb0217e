// The table of the scheme's settings: what makes an entry coherent, the
// values it permits and their messages, and the scheme the values make,
// with an entry of the tests' own beside the table's.

#include "reglages_schema.h"
#include "support/reglages_essai.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

void rienAppliquer(ValeursCalcul&, const ValeurReglage&) {}

constexpr std::string_view motsEssai[] = {"un", "deux", "trois"};

const std::vector<ReglageSchema> avecEssais = essai::tableAvec({essai::poids, essai::demiPas});

} // namespace

// Each fault of an entry makes it incoherent; the table's own are not.
TEST(ReglagesSchema, EntreesIncoherentes)
{
    for (const ReglageSchema& r : reglagesSchema)
        EXPECT_TRUE(reglageCoherent(r)) << r.option;
    for (const ReglageSchema& r : avecEssais)
        EXPECT_TRUE(reglageCoherent(r)) << r.option;
    EXPECT_TRUE(reglagesSchemaCoherents(avecEssais));

    const ReglageSchema mots{"--mot", "le mot", Genre::mots, motsEssai, 0, 2, 0, 0, 1, {}, rienAppliquer};
    const ReglageSchema reel{"--reel", "le reel", Genre::reel, {}, 0, 0, -1.0, 1.0, 0.0, {}, rienAppliquer};
    struct Cas {
        const char* faute;
        ReglageSchema r;
    };
    const auto avec = [](ReglageSchema r, auto changer) {
        changer(r);
        return r;
    };
    const Cas cas[] = {
        {"no leading --", avec(mots, [](ReglageSchema& r) { r.option = "mot"; })},
        {"a word too few", avec(mots, [](ReglageSchema& r) { r.maximum = 1; })},
        {"words from 1", avec(mots, [](ReglageSchema& r) { r.minimum = 1; })},
        {"no words", avec(mots, [](ReglageSchema& r) { r.mots = {}; })},
        {"default past the words", avec(mots, [](ReglageSchema& r) { r.parDefaut = 3; })},
        {"a real default for words", avec(mots, [](ReglageSchema& r) { r.parDefaut = 1.0; })},
        {"int default below", avec(mots, [](ReglageSchema& r) {
             r.genre = Genre::entier;
             r.mots = {};
             r.minimum = 1;
             r.parDefaut = 0;
         })},
        {"an int default for a real", avec(reel, [](ReglageSchema& r) { r.parDefaut = 0; })},
        {"real default above", avec(reel, [](ReglageSchema& r) { r.parDefaut = 1.5; })},
        {"a real with words", avec(reel, [](ReglageSchema& r) { r.mots = motsEssai; })},
    };
    EXPECT_TRUE(reglageCoherent(mots));
    EXPECT_TRUE(reglageCoherent(reel));
    for (const Cas& c : cas)
        EXPECT_FALSE(reglageCoherent(c.r)) << c.faute;

    // An entry of the scheme's that applies nothing.
    std::vector<ReglageSchema> sansEffet = avecEssais;
    sansEffet.back().appliquer = nullptr;
    EXPECT_TRUE(reglageCoherent(sansEffet.back()));
    EXPECT_FALSE(reglagesSchemaCoherents(sansEffet));

    // One option twice.
    std::vector<ReglageSchema> deuxFois = avecEssais;
    deuxFois.push_back(avec(reel, [](ReglageSchema& r) { r.option = "--poids"; }));
    EXPECT_FALSE(reglagesSchemaCoherents(deuxFois));
}

// The values an entry permits, of its kind and within its bounds, and the
// message of one outside them.
TEST(ReglagesSchema, ValeursPermises)
{
    const ReglageSchema& precision = reglagesSchema[0];
    const ReglageSchema& poids = avecEssais[nombreReglagesSchema];
    const ReglageSchema& pas = avecEssais[nombreReglagesSchema + 1];
    const ReglageSchema& theta = reglagesSchema[2];
    const ReglageSchema& demarrage = reglagesSchema[3];
    const ReglageSchema& gradation = reglagesSchema[4];
    ASSERT_EQ(theta.option, "--theta");
    ASSERT_EQ(demarrage.option, "--demarrage");
    ASSERT_EQ(gradation.option, "--gradation");
    struct Cas {
        const ReglageSchema* r;
        ValeurReglage v;
        bool permise;
    };
    const Cas cas[] = {
        {&precision, 0, true},    {&precision, 1, true},    {&precision, 2, false},  {&precision, -1, false},
        {&precision, 1.0, false}, {&poids, 0.0, true},      {&poids, 1.0, true},     {&poids, 0.5, true},
        {&poids, -0.0, true},     {&poids, 1.0000001, false}, {&poids, -1e-300, false}, {&poids, 1, false},
        {&pas, 0, true},          {&pas, 4, true},          {&pas, 5, false},        {&pas, 2.0, false},
        // The scheme's weight, its start (even counts only), its gradation.
        {&theta, 0.0, true},      {&theta, 1.0, true},      {&theta, 1.5, false},    {&theta, 1, false},
        {&demarrage, 0, true},    {&demarrage, 2, true},    {&demarrage, 1000, true}, {&demarrage, 3, false},
        {&demarrage, -2, false},  {&demarrage, 1002, false}, {&demarrage, 2.0, false}, {&gradation, 1.0, true},
        {&gradation, 10.0, true}, {&gradation, 0.5, false}, {&gradation, 10.5, false},
    };
    for (const Cas& c : cas)
        EXPECT_EQ(valeurPermise(*c.r, c.v), c.permise) << c.r->option << " " << c.v.index();

    EXPECT_EQ(placeDuMot(precision, "simple"), 0);
    EXPECT_EQ(placeDuMot(precision, "double"), 1);
    EXPECT_EQ(placeDuMot(precision, "Double"), std::nullopt);
    EXPECT_EQ(placeDuMot(precision, ""), std::nullopt);
    EXPECT_EQ(motsEnListe(precision), "simple ou double");
    const ReglageSchema trois{"--mot", "le mot", Genre::mots, motsEssai, 0, 2, 0, 0, 1, {}, rienAppliquer};
    EXPECT_EQ(motsEnListe(trois), "un, deux ou trois");

    EXPECT_EQ(texteHorsLimites(poids), "le poids doit \xEAtre un nombre de 0 \xE0 1.");
    EXPECT_EQ(texteHorsLimites(pas), "le nombre de demi-pas doit \xEAtre un nombre entier de 0 \xE0 4.");
    EXPECT_EQ(texteHorsLimites(demarrage), "le d\xE9marrage doit \xEAtre un nombre entier pair de 0 \xE0 1000.");
    EXPECT_EQ(texteHorsLimites(gradation), "la gradation doit \xEAtre un nombre de 1 \xE0 10.");
    // Even ints only for an int setting, whose bounds and default are even.
    ReglageSchema impair = demarrage;
    impair.parDefaut = 1;
    EXPECT_FALSE(reglageCoherent(impair));
    ReglageSchema triple = demarrage;
    triple.multiple = 3;
    EXPECT_FALSE(reglageCoherent(triple));
    ReglageSchema reelPair = theta;
    reelPair.multiple = 2;
    EXPECT_FALSE(reglageCoherent(reelPair));
    ReglageSchema abrege = theta;
    abrege.abregeDes = 6; // beyond "theta"
    EXPECT_FALSE(reglageCoherent(abrege));
    EXPECT_TRUE(reglageCoherent(demarrage));
}

// The scheme the values make: the defaults give the program's, each value
// reaches its entry, whatever entries the table has.
TEST(ReglagesSchema, SchemaDesValeurs)
{
    const Schema parDefaut = schemaDe(valeursParDefaut());
    EXPECT_EQ(parDefaut.precision, Precision::simple);
    EXPECT_EQ(parDefaut.chemin, Chemin::rapide);
    EXPECT_EQ(calculDe(valeursParDefaut()).comptage, Comptage::quotientTronque);
    EXPECT_EQ(parDefaut.theta, 0.5);
    EXPECT_EQ(parDefaut.demarrage, 0);
    // Each entry of the table by its place: precision, grid, theta, start.
    const auto avec = [](std::size_t place, ValeurReglage valeur) {
        std::vector<ValeurReglage> v = valeursParDefaut();
        v.at(place) = valeur;
        return calculDe(v);
    };
    EXPECT_EQ(avec(0, 1).schema.precision, Precision::double_);
    const ValeursCalcul exacte = avec(1, 1);
    EXPECT_EQ(exacte.schema.precision, Precision::simple);
    EXPECT_EQ(exacte.comptage, Comptage::plusProche);
    EXPECT_EQ(avec(2, 0.0).schema.theta, 0.0);
    EXPECT_EQ(avec(2, 1.0).schema.theta, 1.0);
    EXPECT_EQ(avec(3, 4).schema.demarrage, 4);
    EXPECT_EQ(avec(3, 4).schema.theta, 0.5);

    essai::poidsRecu.reset();
    essai::demiPasRecus.reset();
    std::vector<ValeurReglage> v = valeursParDefaut(avecEssais);
    ASSERT_EQ(v.size(), nombreReglagesSchema + 2);
    EXPECT_EQ(v[nombreReglagesSchema], 0.5);
    EXPECT_EQ(v[nombreReglagesSchema + 1], 2);
    v[0] = 1;
    v[nombreReglagesSchema] = 0.25;
    v[nombreReglagesSchema + 1] = 3;
    EXPECT_EQ(schemaDe(v, avecEssais).precision, Precision::double_);
    EXPECT_EQ(essai::poidsRecu, 0.25);
    EXPECT_EQ(essai::demiPasRecus, 3);

    // A value for each entry, no more, no less.
    EXPECT_THROW(schemaDe(std::vector<ValeurReglage>{}, avecEssais), std::invalid_argument);
    EXPECT_THROW(schemaDe(valeursParDefaut(avecEssais)), std::invalid_argument);
}
