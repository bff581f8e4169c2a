/*
 * Holds every loadable text in one constexpr array sorted by id, checks that order at compile
 * time, and finds an id by binary search. hasString and loadString both go through findString:
 * hasString only reports whether the id is present, while loadString throws when it is not.
 * mnemonicText and withoutMnemonic work on a loaded text. The first turns the table's tilde marker
 * into the toolkit's ampersand form. The second strips the marker so the text can stand inside a
 * sentence.
 */
#include "StringTable.h"

#include "Ids.h"
#include "SonabrixException.h"

#include <algorithm>
#include <iterator>

namespace {

// One row of the table: an id and its text as a string literal, which lives for the whole run, so
// pointers to it never dangle.
struct StringEntry {
    int id;
    const char* text;
};

// Sorted by id, for the binary search of findString. The texts are the program's wording letter
// for letter, slips included ("Accordian", "Harmmonica"): changing one is a change that users
// see, not a tidy-up.
constexpr StringEntry stringTable[] = {
    {mainWindowTitle, "Sonabrix"},
    {intervalAnswer(0), "~Unison"},
    {intervalAnswer(1), "~minor 2nd"},
    {intervalAnswer(2), "major ~2nd"},
    {intervalAnswer(3), "m~inor 3rd"},
    {intervalAnswer(4), "major ~3rd"},
    {intervalAnswer(5), "~4th"},
    {intervalAnswer(6), "dim 5th"},
    {intervalAnswer(7), "~5th"},
    {intervalAnswer(8), "min~or 6th"},
    {intervalAnswer(9), "major ~6th"},
    {intervalAnswer(10), "mino~r 7th"},
    {intervalAnswer(11), "major ~7th"},
    {intervalAnswer(12), "o~ctave"},
    {intervalAnswer(13), "minor 9~th"},
    {intervalAnswer(14), "major ~9th"},
    {intervalAnswer(15), "minor 1~0th"},
    {intervalAnswer(16), "major ~10th"},
    {scaleCommand, "Scale"},
    {instrumentName(0), "Acoustic piano"},
    {instrumentName(1), "Bright piano"},
    {instrumentName(2), "Electric grand piano"},
    {instrumentName(3), "Honky-tonk piano"},
    {instrumentName(4), "Rhodes piano"},
    {instrumentName(5), "Chorused piano"},
    {instrumentName(6), "Harpsichord"},
    {instrumentName(7), "Clavinet"},
    {instrumentName(8), "Celesta"},
    {instrumentName(9), "Glockenspiel"},
    {instrumentName(10), "Musicbox"},
    {instrumentName(11), "Vibraphone"},
    {instrumentName(12), "Marimba"},
    {instrumentName(13), "Xylophone"},
    {instrumentName(14), "Tubular bells"},
    {instrumentName(15), "Dulcimer"},
    {instrumentName(16), "Hammond organ"},
    {instrumentName(17), "Percussive organ"},
    {instrumentName(18), "Rock organ"},
    {instrumentName(19), "Church organ"},
    {instrumentName(20), "Reed organ"},
    {instrumentName(21), "Accordian"},
    {instrumentName(22), "Harmmonica"},
    {instrumentName(23), "Tango Accordion"},
    {instrumentName(24), "Acoustic guitar (nylon)"},
    {instrumentName(25), "Acoustic guitar (steel)"},
    {instrumentName(26), "Electric guitar (jazz)"},
    {instrumentName(27), "Electric guitar (clean)"},
    {instrumentName(28), "Electric guitar (muted)"},
    {instrumentName(29), "Electric guitar (overdriven)"},
    {instrumentName(30), "Electric guitar (distorted)"},
    {instrumentName(31), "Guitar harmonics"},
    {instrumentName(32), "Acoustic Bass"},
    {instrumentName(33), "Electric Bass (finger)"},
    {instrumentName(34), "Electric Bass (pick)"},
    {instrumentName(35), "Fretless Bass"},
    {instrumentName(36), "Slap Bass 1"},
    {instrumentName(37), "Slap Bass 2"},
    {instrumentName(38), "Synth Bass 1"},
    {instrumentName(39), "Synth Bass 2"},
    {instrumentName(40), "Violin"},
    {instrumentName(41), "Viola"},
    {instrumentName(42), "Cello"},
    {instrumentName(43), "Contrabass"},
    {instrumentName(44), "Tremelo strings"},
    {instrumentName(45), "Pizzicato strings"},
    {instrumentName(46), "orchestral harp"},
    {instrumentName(47), "Timpani"},
    {instrumentName(48), "String ensemble 1"},
    {instrumentName(49), "String ensemble 2"},
    {instrumentName(50), "Synth strings 1"},
    {instrumentName(51), "Synth strings 2"},
    {instrumentName(52), "Choir aahs"},
    {instrumentName(53), "Voice aahs"},
    {instrumentName(54), "Synth aahs"},
    {instrumentName(55), "Orchestral hit"},
    {instrumentName(56), "Trumpet"},
    {instrumentName(57), "Trombone"},
    {instrumentName(58), "Tuba"},
    {instrumentName(59), "Muted trumpet"},
    {instrumentName(60), "French horn"},
    {instrumentName(61), "Brass section"},
    {instrumentName(62), "Synth brass 1"},
    {instrumentName(63), "Synth brass 2"},
    {instrumentName(64), "Soprano sax"},
    {instrumentName(65), "Alto sax"},
    {instrumentName(66), "Tenor sax"},
    {instrumentName(67), "Baritone sax"},
    {instrumentName(68), "Oboe"},
    {instrumentName(69), "English horn"},
    {instrumentName(70), "Bassoon"},
    {instrumentName(71), "Clarinet"},
    {instrumentName(72), "Piccolo"},
    {instrumentName(73), "Flute"},
    {instrumentName(74), "Recorder"},
    {instrumentName(75), "Pan flute"},
    {instrumentName(76), "Bottle blow"},
    {instrumentName(77), "Shakuhachi"},
    {instrumentName(78), "Whistle"},
    {instrumentName(79), "Ocarina"},
    {instrumentName(80), "Lead 1 (square)"},
    {instrumentName(81), "Lead 2 (sawtooth)"},
    {instrumentName(82), "Lead 3 (calliope lead)"},
    {instrumentName(83), "Lead 4 (chiff lead)"},
    {instrumentName(84), "Lead 5 (charang)"},
    {instrumentName(85), "Lead 6 (voice)"},
    {instrumentName(86), "Lead 7 (fifths)"},
    {instrumentName(87), "Lead 8 (bass + lead)"},
    {instrumentName(88), "Pad 1 (newage)"},
    {instrumentName(89), "Pad 2 (warm)"},
    {instrumentName(90), "Pad 3 (polysynth)"},
    {instrumentName(91), "Pad 4 (choir)"},
    {instrumentName(92), "Pad 5 (bowed)"},
    {instrumentName(93), "Pad 6 (metallic)"},
    {instrumentName(94), "Pad 7 (halo)"},
    {instrumentName(95), "Pad 8 (sweep)"},
    {instrumentName(96), "Fx (rain)"},
    {instrumentName(97), "Fx (soundtrack)"},
    {instrumentName(98), "Fx (crystal)"},
    {instrumentName(99), "Fx (atmosphere)"},
    {instrumentName(100), "Fx (brightness)"},
    {instrumentName(101), "Fx (goblins)"},
    {instrumentName(102), "Fx (echos)"},
    {instrumentName(103), "Fx (sci-fi)"},
    {instrumentName(104), "Sitar"},
    {instrumentName(105), "Banjo"},
    {instrumentName(106), "Shamisen"},
    {instrumentName(107), "Koto"},
    {instrumentName(108), "Kalimba"},
    {instrumentName(109), "Bagpipe"},
    {instrumentName(110), "Fiddle"},
    {instrumentName(111), "Shanai"},
    {instrumentName(112), "Tinkle bell"},
    {instrumentName(113), "Agogo"},
    {instrumentName(114), "Steel drum"},
    {instrumentName(115), "Wood block"},
    {instrumentName(116), "Taiko drom"},
    {instrumentName(117), "Melodic tom"},
    {instrumentName(118), "Synth drum"},
    {instrumentName(119), "Reverse Cymbal"},
    {instrumentName(120), "Guitar fret noise"},
    {instrumentName(121), "Breath noise"},
    {instrumentName(122), "Seashore"},
    {instrumentName(123), "Bird tweet"},
    {instrumentName(124), "Telephone ring"},
    {instrumentName(125), "Helicopter"},
    {instrumentName(126), "Applaus"},
    {instrumentName(127), "Gunshot"},
    {saveFileAsText, "Save file as"},
    {fileSavedText, "File saved as %s"},
    {openButtonText, "Open"},
    {openFileTitle, "Open file"},
    {usingHelpText, "Using help"},
    {helpWindowTitle, "Sonabrix Help"},
    {showAnswerText, "Show answer"},
    {productInfoText, "Product information"},
    {selectInstrumentText, "Select instrument"},
    {setIntervalSizeText, "Set interval size"},
    {intervalName(0), "Unison"},
    {intervalName(1), "Minor second"},
    {intervalName(2), "Major second"},
    {intervalName(3), "Minor third"},
    {intervalName(4), "Major third"},
    {intervalName(5), "Perfect fourth"},
    {intervalName(6), "Diminished fifth"},
    {intervalName(7), "Perfect fifth"},
    {intervalName(8), "Minor sixth"},
    {intervalName(9), "Major sixth"},
    {intervalName(10), "Minor seventh"},
    {intervalName(11), "Major seventh"},
    {intervalName(12), "Octave"},
    {intervalName(13), "Minor ninth"},
    {intervalName(14), "Major ninth"},
    {intervalName(15), "Minor tenth"},
    {intervalName(16), "Major tenth"},
    {categoryName(0), "Major"},
    {categoryName(1), "Dominant 7th"},
    {categoryName(2), "Minor"},
    {categoryName(3), "Half diminished"},
    {categoryName(4), "Diminished"},
    {pressPlayText, "Press Play to hear interval again"},
    {guessIntervalText, "Guess interval"},
    {guessChordText, "Guess chord"},
    {guessScaleText, "Guess scale"},
    {hearAgainText, "Hear that again"},
    {answerCategoryText, "Guess the current scale or chord"},
    {answerIntervalText, "Guess the current interval"},
    {rightCategoryText, "Correct, listen to next chord or scale"},
    {wrongCategoryText, "Listen to chord or scale again"},
    {intervalScaleText, "Playing the scale from which intervals are choosen"},
    {previewText, "Playing a "},
    {scalePreviewText, " scale"},
    {chordPreviewText, " chord"},
    {playButtonText, "~Play"},
    {showButtonText, "~Show"},
    {nextButtonText, "~Next"},
    {categoriesGroupText, "Scales and Chords"},
    {intervalsGroupText, "Intervals"},
    {controlsGroupText, "Controls"},
};

// Runs at compile time. adjacent_find looks for the first neighbouring pair that is not strictly
// ascending, so finding none proves the order that findString's binary search needs.
constexpr bool sortedById() {
    return std::adjacent_find(std::begin(stringTable), std::end(stringTable),
                              [](const StringEntry& a, const StringEntry& b) {
                                  // Using >= rather than > also rejects two rows with the same id.
                                  // With a duplicate, lower_bound would only ever reach the first
                                  // of them, and the second text could never be loaded.
                                  return a.id >= b.id;
                              }) == std::end(stringTable);
}
// Adding a row out of order or reusing an id stops the build here, instead of making lookups
// silently miss at run time.
static_assert(sortedById(), "the string table must be sorted by id, each id once");

// Gives the row for id, or nullptr when no row has it. The pointer points into the constexpr
// array, so it stays valid for the program's lifetime.
const StringEntry* findString(int id) {
    const auto* end = std::end(stringTable);
    // lower_bound lands on the first row whose id is not below the key. For an id that falls
    // between two rows' ids, it lands on the higher of the two.
    const auto* found = std::lower_bound(std::begin(stringTable), end, id,
                                         [](const StringEntry& e, int key) { return e.id < key; });
    // The landing row is a match only if its id equals the key. Reaching the end, or landing on a
    // larger id, means the id is absent.
    return found != end && found->id == id ? found : nullptr;
}

} // namespace

// Never throws, so a caller can test an id before calling loadString.
bool hasString(int id) {
    return findString(id) != nullptr;
}

// Each call looks the id up again and builds a new QString from the table's bytes.
QString loadString(int id) {
    const StringEntry* entry = findString(id);
    if (entry == nullptr) {
        throw SonabrixException("The string table holds no string with the id " +
                                std::to_string(id) + ".");
    }
    // The text is decoded as UTF-8. Any tilde stays in the result for mnemonicText or
    // withoutMnemonic to handle.
    return QString::fromUtf8(entry->text);
}

// Makes one pass and maps every tilde, not just the first, to an ampersand. Example: "A&B~C"
// becomes "A&&B&C", which the toolkit shows as "A&BC" with the C underlined; "o~ctave" becomes
// "o&ctave".
QString mnemonicText(const QString& text) {
    QString shown;
    // Only a hint for the common case. Each doubled ampersand makes the result longer than the
    // input, and QString simply grows past the reserve.
    shown.reserve(text.size() + 1);
    for (const QChar c : text) {
        // A literal ampersand is doubled so the toolkit shows it as a character instead of taking
        // it as a mnemonic marker.
        if (c == QLatin1Char('&')) {
            shown += QLatin1String("&&");
        } else if (c == QLatin1Char('~')) {
            shown += QLatin1Char('&');
        } else {
            shown += c;
        }
    }
    return shown;
}

// Removes only the first tilde, since each table text has at most one. Example: "m~inor 3rd" gives
// "minor 3rd", and a text with no tilde comes back unchanged.
QString withoutMnemonic(const QString& text) {
    QString plain = text;
    // indexOf gives -1 when the text has no tilde, in which case the copy is returned untouched.
    const qsizetype tilde = plain.indexOf(QLatin1Char('~'));
    if (tilde >= 0) {
        plain.remove(tilde, 1);
    }
    return plain;
}
