# Composes the catalogue from the libraries we know.
#
# Input: dll-metadata.csv (names with the facts read from their version resources) and
# dll-names.txt (names alone). Output: `rows` lines of
#   dllname, description, company, copyright, version, language, size, release_date
# tab-separated with LOAD DATA's escapes, grouped by name in byte order. Given
# `defaultDigest` (and `otherDigests`, lines of a name, a tab and a digest), each row also
# ends with the digest of its name's file: its line's, else defaultDigest.
#
# Every name gets a share of the rows (between about half and one and a half times the
# average), spread over several versions and, for each version, several languages. A
# name with known facts keeps them unchanged in its newest version, in every language.
# Older versions, and every version of a name without facts, follow the Windows release
# series with an update revision and date; a name without facts is described as
# "<stem> library" and has no company or copyright. Pseudo-random choices come from a
# fixed hash of the name's position, so the output depends only on the inputs and rows.

BEGIN {
    FS = ","
    nrel = split("6.3.9600 6.2.9200 6.1.7601 6.1.7600 6.0.6002 6.0.6001 6.0.6000 " \
                 "5.2.3790 5.1.2600 5.0.2195 4.10.2222 4.10.1998 4.0.1381 4.0.950", release, " ")
    split("2013-08-22 2012-07-26 2011-02-22 2009-07-22 2009-05-26 2008-02-04 2006-11-08 " \
          "2003-03-28 2001-08-24 1999-12-15 1999-05-05 1998-05-15 1996-07-31 1995-07-14",
          releaseDate, " ")
    nlang = split("German|French|Japanese|Chinese (Simplified)|Chinese (Traditional)|Korean|" \
                  "Spanish|Italian|Portuguese (Brazil)|Russian|Polish|Dutch|Swedish|Czech|Turkish",
                  otherLanguage, "|")
    n = split(otherDigests, line, "\n")
    for (i = 1; i <= n; i++)
        if (split(line[i], pair, "\t") == 2)
            servedDigest[pair[1]] = pair[2]
}

# RFC 4180 fields of one line: quoted fields may hold commas and doubled quotes.
function parseCsv(line, field,    n, pos, c, value, quoted) {
    n = 0
    pos = 1
    while (1) {
        value = ""
        quoted = substr(line, pos, 1) == "\""
        if (quoted) {
            pos++
            while (pos <= length(line)) {
                c = substr(line, pos, 1)
                if (c == "\"") {
                    if (substr(line, pos + 1, 1) == "\"") { value = value "\""; pos += 2; continue }
                    pos++
                    break
                }
                value = value c
                pos++
            }
        } else {
            while (pos <= length(line) && (c = substr(line, pos, 1)) != ",") { value = value c; pos++ }
        }
        field[++n] = value
        if (substr(line, pos, 1) != ",") return n
        pos++
    }
}

FNR == 1 && FILENAME ~ /\.csv$/ { next }
FILENAME ~ /\.csv$/ {
    parseCsv($0, f)
    name = f[1]
    known[name] = 1
    description[name] = f[2]; company[name] = f[3]; copyright[name] = f[4]
    version[name] = f[5]; language[name] = f[6]; sizeKb[name] = f[7]; released[name] = f[8]
    names[++count] = name
    next
}
NF > 0 { names[++count] = $0 }

# A fixed pseudo-random value in [0, 2^31 - 1) from two small integers (MINSTD steps,
# exact in awk's double arithmetic).
function hash(a, b) {
    a = ((a + 1) * 48271) % 2147483647
    a = ((a + b * 7919 + 1) * 48271) % 2147483647
    return (a * 48271) % 2147483647
}

function daysFromCivil(y, m, d,    era, yoe, doy, doe) {
    y -= m <= 2
    era = int(y / 400)
    yoe = y - era * 400
    doy = int((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5) + d - 1
    doe = yoe * 365 + int(yoe / 4) - int(yoe / 100) + doy
    return era * 146097 + doe
}

function civilFromDays(z,    era, doe, yoe, y, doy, mp, d, m) {
    era = int(z / 146097)
    doe = z - era * 146097
    yoe = int((doe - int(doe / 1460) + int(doe / 36524) - int(doe / 146096)) / 365)
    y = yoe + era * 400
    doy = doe - (365 * yoe + int(yoe / 4) - int(yoe / 100))
    mp = int((5 * doy + 2) / 153)
    d = doy - int((153 * mp + 2) / 5) + 1
    m = mp + (mp < 10 ? 3 : -9)
    return sprintf("%04d-%02d-%02d", y + (m <= 2), m, d)
}

function daysAfter(date, days,    p) {
    split(date, p, "-")
    return civilFromDays(daysFromCivil(p[1] + 0, p[2] + 0, p[3] + 0) + days)
}

# LOAD DATA's escapes; an empty date is unknown, stored as NULL.
function text(s) {
    gsub(/\\/, "\\\\", s)
    gsub(/\t/, "\\t", s)
    gsub(/\n/, "\\n", s)
    return s
}
function date(s) { return s == "" ? "\\N" : s }

function emit(name, desc, comp, copy, ver, lang, size, day) {
    printf "%s\t%s\t%s\t%s\t%s\t%s\t%d\t%s", text(name), text(desc), text(comp), text(copy),
           text(ver), text(lang), size, date(day)
    if (defaultDigest != "")
        printf "\t%s", (name in servedDigest) ? servedDigest[name] : defaultDigest
    printf "\n"
}

function emitName(n, name, share,    languages, firstLang, base, stem, j, v, l, r, h, lang) {
    languages = 4 + hash(n, 1) % 9
    firstLang = hash(n, 2) % nlang
    base = (name in known) ? sizeKb[name] + 0 : 24 + hash(n, 3) % 1900
    stem = name
    sub(/\.[^.]*$/, "", stem)
    for (j = 0; j < share; j++) {
        v = int(j / languages)
        l = j % languages
        if (l == 0)
            lang = (name in known) ? language[name] : "English"
        else
            lang = otherLanguage[1 + (firstLang + l - 1) % nlang]
        if (name in known && v == 0) {
            emit(name, description[name], company[name], copyright[name], version[name], lang,
                 sizeKb[name], released[name])
            continue
        }
        r = (name in known ? v - 1 : v) % nrel
        h = hash(n, 100 + v)
        emit(name,
             (name in known) ? description[name] : stem " library",
             (name in known) ? company[name] : "",
             (name in known) ? copyright[name] : "",
             release[r + 1] "." (16384 + h % 8000),
             lang,
             int(base * (100 - 4 * r) / 100) + 1 + l % 3,
             daysAfter(releaseDate[r + 1], h % 400))
    }
}

END {
    # Insertion sort: a few hundred names, byte order under LC_ALL=C.
    for (i = 2; i <= count; i++) {
        key = names[i]
        for (k = i - 1; k >= 1 && names[k] > key; k--) names[k + 1] = names[k]
        names[k + 1] = key
    }
    totalWeight = 0
    for (i = 1; i <= count; i++) {
        weight[i] = 20 + hash(i, 0) % 37
        totalWeight += weight[i]
    }
    # Shares by cumulative weight, so they add up to exactly `rows`.
    below = 0
    done = 0
    for (i = 1; i <= count; i++) {
        below += weight[i]
        upTo = int(rows * below / totalWeight)
        emitName(i, names[i], upTo - done)
        done = upTo
    }
}
