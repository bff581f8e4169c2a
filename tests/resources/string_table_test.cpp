#include "StringTable.h"

#include "SonabrixException.h"

#include <gtest/gtest.h>

#include <iterator>

namespace {

struct ExpectedString {
    int id;
    const char* text;
};

// Every string the program loads, as the user sees it (typos included).
constexpr ExpectedString expectedStrings[] = {
    {100, "Sonabrix"},
    {1000, "~Unison"},
    {1001, "~minor 2nd"},
    {1002, "major ~2nd"},
    {1003, "m~inor 3rd"},
    {1004, "major ~3rd"},
    {1005, "~4th"},
    {1006, "dim 5th"},
    {1007, "~5th"},
    {1008, "min~or 6th"},
    {1009, "major ~6th"},
    {1010, "mino~r 7th"},
    {1011, "major ~7th"},
    {1012, "o~ctave"},
    {1013, "minor 9~th"},
    {1014, "major ~9th"},
    {1015, "minor 1~0th"},
    {1016, "major ~10th"},
    {1020, "Scale"},
    {2000, "Acoustic piano"},
    {2001, "Bright piano"},
    {2002, "Electric grand piano"},
    {2003, "Honky-tonk piano"},
    {2004, "Rhodes piano"},
    {2005, "Chorused piano"},
    {2006, "Harpsichord"},
    {2007, "Clavinet"},
    {2008, "Celesta"},
    {2009, "Glockenspiel"},
    {2010, "Musicbox"},
    {2011, "Vibraphone"},
    {2012, "Marimba"},
    {2013, "Xylophone"},
    {2014, "Tubular bells"},
    {2015, "Dulcimer"},
    {2016, "Hammond organ"},
    {2017, "Percussive organ"},
    {2018, "Rock organ"},
    {2019, "Church organ"},
    {2020, "Reed organ"},
    {2021, "Accordian"},
    {2022, "Harmmonica"},
    {2023, "Tango Accordion"},
    {2024, "Acoustic guitar (nylon)"},
    {2025, "Acoustic guitar (steel)"},
    {2026, "Electric guitar (jazz)"},
    {2027, "Electric guitar (clean)"},
    {2028, "Electric guitar (muted)"},
    {2029, "Electric guitar (overdriven)"},
    {2030, "Electric guitar (distorted)"},
    {2031, "Guitar harmonics"},
    {2032, "Acoustic Bass"},
    {2033, "Electric Bass (finger)"},
    {2034, "Electric Bass (pick)"},
    {2035, "Fretless Bass"},
    {2036, "Slap Bass 1"},
    {2037, "Slap Bass 2"},
    {2038, "Synth Bass 1"},
    {2039, "Synth Bass 2"},
    {2040, "Violin"},
    {2041, "Viola"},
    {2042, "Cello"},
    {2043, "Contrabass"},
    {2044, "Tremelo strings"},
    {2045, "Pizzicato strings"},
    {2046, "orchestral harp"},
    {2047, "Timpani"},
    {2048, "String ensemble 1"},
    {2049, "String ensemble 2"},
    {2050, "Synth strings 1"},
    {2051, "Synth strings 2"},
    {2052, "Choir aahs"},
    {2053, "Voice aahs"},
    {2054, "Synth aahs"},
    {2055, "Orchestral hit"},
    {2056, "Trumpet"},
    {2057, "Trombone"},
    {2058, "Tuba"},
    {2059, "Muted trumpet"},
    {2060, "French horn"},
    {2061, "Brass section"},
    {2062, "Synth brass 1"},
    {2063, "Synth brass 2"},
    {2064, "Soprano sax"},
    {2065, "Alto sax"},
    {2066, "Tenor sax"},
    {2067, "Baritone sax"},
    {2068, "Oboe"},
    {2069, "English horn"},
    {2070, "Bassoon"},
    {2071, "Clarinet"},
    {2072, "Piccolo"},
    {2073, "Flute"},
    {2074, "Recorder"},
    {2075, "Pan flute"},
    {2076, "Bottle blow"},
    {2077, "Shakuhachi"},
    {2078, "Whistle"},
    {2079, "Ocarina"},
    {2080, "Lead 1 (square)"},
    {2081, "Lead 2 (sawtooth)"},
    {2082, "Lead 3 (calliope lead)"},
    {2083, "Lead 4 (chiff lead)"},
    {2084, "Lead 5 (charang)"},
    {2085, "Lead 6 (voice)"},
    {2086, "Lead 7 (fifths)"},
    {2087, "Lead 8 (bass + lead)"},
    {2088, "Pad 1 (newage)"},
    {2089, "Pad 2 (warm)"},
    {2090, "Pad 3 (polysynth)"},
    {2091, "Pad 4 (choir)"},
    {2092, "Pad 5 (bowed)"},
    {2093, "Pad 6 (metallic)"},
    {2094, "Pad 7 (halo)"},
    {2095, "Pad 8 (sweep)"},
    {2096, "Fx (rain)"},
    {2097, "Fx (soundtrack)"},
    {2098, "Fx (crystal)"},
    {2099, "Fx (atmosphere)"},
    {2100, "Fx (brightness)"},
    {2101, "Fx (goblins)"},
    {2102, "Fx (echos)"},
    {2103, "Fx (sci-fi)"},
    {2104, "Sitar"},
    {2105, "Banjo"},
    {2106, "Shamisen"},
    {2107, "Koto"},
    {2108, "Kalimba"},
    {2109, "Bagpipe"},
    {2110, "Fiddle"},
    {2111, "Shanai"},
    {2112, "Tinkle bell"},
    {2113, "Agogo"},
    {2114, "Steel drum"},
    {2115, "Wood block"},
    {2116, "Taiko drom"},
    {2117, "Melodic tom"},
    {2118, "Synth drum"},
    {2119, "Reverse Cymbal"},
    {2120, "Guitar fret noise"},
    {2121, "Breath noise"},
    {2122, "Seashore"},
    {2123, "Bird tweet"},
    {2124, "Telephone ring"},
    {2125, "Helicopter"},
    {2126, "Applaus"},
    {2127, "Gunshot"},
    {3001, "Save file as"},
    {3002, "File saved as %s"},
    {3003, "Open"},
    {3004, "Open file"},
    {3027, "Using help"},
    {3033, "Sonabrix Help"},
    {3037, "Show answer"},
    {3038, "Product information"},
    {3039, "Select instrument"},
    {3040, "Set interval size"},
    {3047, "Unison"},
    {3048, "Minor second"},
    {3049, "Major second"},
    {3050, "Minor third"},
    {3051, "Major third"},
    {3052, "Perfect fourth"},
    {3053, "Diminished fifth"},
    {3054, "Perfect fifth"},
    {3055, "Minor sixth"},
    {3056, "Major sixth"},
    {3057, "Minor seventh"},
    {3058, "Major seventh"},
    {3059, "Octave"},
    {3060, "Minor ninth"},
    {3061, "Major ninth"},
    {3062, "Minor tenth"},
    {3063, "Major tenth"},
    {3147, "Major"},
    {3148, "Dominant 7th"},
    {3149, "Minor"},
    {3150, "Half diminished"},
    {3151, "Diminished"},
};

TEST(StringTable, HoldsEveryStringExactly) {
    EXPECT_EQ(std::size(expectedStrings), 179u);
    for (const ExpectedString& expected : expectedStrings) {
        SCOPED_TRACE(expected.id);
        ASSERT_TRUE(hasString(expected.id));
        EXPECT_EQ(loadString(expected.id), QString::fromUtf8(expected.text));
    }
}

TEST(StringTable, HoldsNothingElse) {
    int count = 0;
    for (int id = 0; id <= 40000; ++id) {
        count += hasString(id) ? 1 : 0;
    }
    EXPECT_EQ(count, static_cast<int>(std::size(expectedStrings)));
}

TEST(StringTable, MissingIdThrowsNamingTheId) {
    for (const int id : {0, 99, 1017, 1021, 2128, 3000, 3064, 3152, -1}) {
        SCOPED_TRACE(id);
        EXPECT_FALSE(hasString(id));
        try {
            loadString(id);
            ADD_FAILURE() << "no exception";
        } catch (const SonabrixException& e) {
            EXPECT_NE(std::string(e.what()).find(std::to_string(id)), std::string::npos)
                << e.what();
        }
    }
}

TEST(StringTable, MnemonicTextForTheToolkit) {
    EXPECT_EQ(mnemonicText(QStringLiteral("major ~10th")), QStringLiteral("major &10th"));
    EXPECT_EQ(mnemonicText(QStringLiteral("dim 5th")), QStringLiteral("dim 5th"));
    EXPECT_EQ(mnemonicText(QStringLiteral("Rock & ~Roll")), QStringLiteral("Rock && &Roll"));
    EXPECT_EQ(withoutMnemonic(QStringLiteral("m~inor 3rd")), QStringLiteral("minor 3rd"));
    EXPECT_EQ(withoutMnemonic(QStringLiteral("Half diminished")),
              QStringLiteral("Half diminished"));
}

} // namespace
