# Compares the table L (Linux, LF line ends) with the table W (Windows,
# CR LF line ends); see comparer-tables.sh. Prints every record whose U
# texts differ and a summary line; exits with 1 on a difference that is not
# accepted.

# Decimal exponent of a number as %g prints it (six significant digits);
# zero has none and gets -9999.
function exposant(s,    p, entier, fraction, i, m) {
  sub(/^-/, "", s)
  if (s ~ /e/) {
    split(s, m, "e")
    return m[2] + 0
  }
  p = index(s, ".")
  entier = p ? substr(s, 1, p - 1) : s
  if (entier != "0")
    return length(entier) - 1
  if (!p)
    return -9999
  fraction = substr(s, p + 1)
  for (i = 1; substr(fraction, i, 1) == "0"; i++)
    ;
  return -i
}

function fini(s) { return s !~ /(inf|nan)/ }

function refuser(message) {
  printf "  ligne %d : %s\n", ligne, message
  refus++
}

BEGIN {
  ligne = 0; enregistrements = 0; differents = 0; refus = 0; pire = 0
  while ((getline l < L) > 0) {
    ligne++
    if ((getline w < W) <= 0) {
      refuser("la table Windows est plus courte")
      break
    }
    if (w !~ /\r$/) refuser("ligne Windows sans CR LF")
    if (l ~ /\r/) refuser("CR dans la table Linux")
    sub(/\r$/, "", w)
    if (l == "" || w == "") {
      if (l != w) refuser("ligne vide d'un seul cote")
      continue
    }
    enregistrements++
    nl = split(l, cl, "\t")
    nw = split(w, cw, "\t")
    if (nl != 3 || nw != 3 || cl[3] !~ / $/ || cw[3] !~ / $/) {
      refuser("enregistrement mal forme : \"" l "\" / \"" w "\"")
      continue
    }
    # Texts compared as texts ("" appended): awk would compare numbers.
    if (cl[1] "" != cw[1] "" || cl[2] "" != cw[2] "") {
      refuser("x ou t differents : \"" l "\" / \"" w "\"")
      continue
    }
    if (cl[3] "" == cw[3] "")
      continue
    differents++
    ul = substr(cl[3], 1, length(cl[3]) - 1)
    uw = substr(cw[3], 1, length(cw[3]) - 1)
    if (!fini(ul) || !fini(uw)) {
      refuser("U non fini d'un cote : " ul " / " uw)
      continue
    }
    # The unit of the finer of the two sixth digits, where the values
    # straddle a power of ten.
    e = exposant(ul)
    if (exposant(uw) < e) e = exposant(uw)
    if (e == -9999) {
      refuser("zero d'un seul cote : " ul " / " uw)
      continue
    }
    unites = (ul - uw) / (10 ^ (e - 5))
    if (unites < 0) unites = -unites
    if (unites > pire) pire = unites
    printf "  x %s t %s : U %s (Linux) / %s (Windows), %.3g unite(s) du 6e chiffre\n", cl[1], cl[2], ul, uw, unites
    if (unites > 2 + 1e-6) refuser("ecart de plus de 2 unites")
  }
  if ((getline w < W) > 0) refuser("la table Windows est plus longue")
  printf "  %d enregistrements, %d U differents (ecart max %.3g unite(s)), %d refus\n", enregistrements, differents, pire, refus
  exit refus > 0
}
