#pragma once

// Every id of the program: windows, commands, strings and help panels. They share one number
// space: a menu item's or a button's id is the command it sends, the interval buttons and Scale
// take their texts from the strings of their own ids, and help finds a control's panel by its
// window id. Code and tests name ids from here; the values are fixed, since the profile stores
// the learning mode as its menu id.

// The main window. Its id is also the id of its title string, its menu, its accelerator table
// and its icon.
inline constexpr int mainWindowId = 100;
inline constexpr int mainWindowTitle = mainWindowId;
inline constexpr int mainMenuId = mainWindowId;
inline constexpr int acceleratorTableId = mainWindowId;
inline constexpr int iconId = mainWindowId;

// The main window's controls. Its client canvas is 8008 in decimal, not the dialogs' 0x8008.
inline constexpr int mainClientCanvasId = 8008;
inline constexpr int intervalsCanvasId = 101;
inline constexpr int controlsCanvasId = 102;
inline constexpr int statusTextId = 103;
inline constexpr int statusStripId = 105;
inline constexpr int scoreTextId = 106;
inline constexpr int categoriesCanvasId = 175;

// The interval answers: the button of k semitones, 0 to 16, is 1000 + k, and so is its text.
inline constexpr int firstIntervalAnswer = 1000;
inline constexpr int lastIntervalAnswer = 1016;
constexpr int intervalAnswer(int semitones) {
    return firstIntervalAnswer + semitones;
}
inline constexpr int majorTenthButton = intervalAnswer(16);

// The controls, and Scale, which plays the scale the intervals come from; its text is string 1020.
inline constexpr int playCommand = 1017;
inline constexpr int showCommand = 1018;
inline constexpr int nextCommand = 1019;
inline constexpr int scaleCommand = 1020;

// The category answers, one button per category in the order of the category names.
inline constexpr int firstCategoryAnswer = 1021;
inline constexpr int lastCategoryAnswer = 1025;
constexpr int categoryAnswer(int category) {
    return firstCategoryAnswer + category;
}
inline constexpr int majorButton = categoryAnswer(0);
inline constexpr int dominantButton = categoryAnswer(1);
inline constexpr int minorButton = categoryAnswer(2);
inline constexpr int halfDiminishedButton = categoryAnswer(3);
inline constexpr int diminishedButton = categoryAnswer(4);

// Menu 100. File:
inline constexpr int fileMenuId = 2022;
inline constexpr int openCommand = 2023;
inline constexpr int saveCommand = 2024;
inline constexpr int saveAsCommand = 2025;

// Mode: the value of LearningMode is the id of its item.
inline constexpr int modeMenuId = 2082;
inline constexpr int scalesMode = 2087;
inline constexpr int chordsMode = 2097;
inline constexpr int intervalsMode = 2107;

// Difficulty, and its Scales submenu: ScaleNotes n (3, 5, 7, or 13 for Octave) is item 2167 + n.
// Octave's 13 is also the span in semitones, from the root, whose notes its count holds.
inline constexpr int difficultyMenuId = 2127;
inline constexpr int scaleNotesMenuId = 2167;
inline constexpr int scaleNotesBase = scaleNotesMenuId;
inline constexpr int octaveScaleNotes = 13;
inline constexpr int threeNotesCommand = scaleNotesBase + 3;
inline constexpr int fiveNotesCommand = scaleNotesBase + 5;
inline constexpr int sevenNotesCommand = scaleNotesBase + 7;
inline constexpr int octaveCommand = scaleNotesBase + octaveScaleNotes;

// Difficulty, Chords: Tones n (3 to 5) is item 2145 + n, Inversion n (0 to 3) is 2151 + n,
// ArpeggioChords n (0 or 1) is 2200 + n.
inline constexpr int chordsMenuId = 2147;
inline constexpr int tonesBase = 2145;
inline constexpr int threeTonesCommand = tonesBase + 3;
inline constexpr int fourTonesCommand = tonesBase + 4;
inline constexpr int fiveTonesCommand = tonesBase + 5;
inline constexpr int inversionBase = 2151;
inline constexpr int noInversionCommand = inversionBase + 0;
inline constexpr int firstInversionCommand = inversionBase + 1;
inline constexpr int secondInversionCommand = inversionBase + 2;
inline constexpr int randomInversionCommand = inversionBase + 3;
inline constexpr int harmonicChordsCommand = 2200;
inline constexpr int arpeggioChordsCommand = 2201;

// Difficulty, Intervals: the note-range dialog, harmonic intervals and the scale the intervals
// come from. ScaleMode n, the row n (0 to 30) of the scale table, is item 2047 + n; a scale that
// belongs to several categories stands in each of their submenus with the same id.
inline constexpr int intervalsMenuId = 2157;
inline constexpr int noteRangeCommand = 2038;
inline constexpr int harmonicIntervalsCommand = 2040;
inline constexpr int scaleMenuId = 2041;
inline constexpr int majorScalesMenuId = 2042;
inline constexpr int dominantScalesMenuId = 2043;
inline constexpr int minorScalesMenuId = 2044;
inline constexpr int halfDiminishedScalesMenuId = 2045;
inline constexpr int diminishedScalesMenuId = 2046;
inline constexpr int firstScaleCommand = 2047;
inline constexpr int lastScaleCommand = 2077;
constexpr int scaleModeCommand(int row) {
    return firstScaleCommand + row;
}

// Difficulty, Tempo.
inline constexpr int tempoCommand = 2039;

// Options: the instrument dialog, the note-range dialog again, and ScaleDirection n (0
// ascending, 1 descending) as item 2030 + n.
inline constexpr int optionsMenuId = 2027;
inline constexpr int instrumentCommand = 2021;
inline constexpr int ascendingCommand = 2030;
inline constexpr int descendingCommand = 2031;

// Help. Help index and General help are served by the help window, not the command handler.
inline constexpr int helpMenuId = 2032;
inline constexpr int helpIndexCommand = 32787;
inline constexpr int generalHelpCommand = 32788;
inline constexpr int usingHelpCommand = 2035;
inline constexpr int productInfoCommand = 2037;

// Strings besides the button texts: the instrument names, status lines, file-dialog and window
// titles, and the names of the intervals and categories.
inline constexpr int firstInstrumentName = 2000; // the name of General MIDI program n is 2000 + n
inline constexpr int lastInstrumentName = 2127;
constexpr int instrumentName(int program) {
    return firstInstrumentName + program;
}
inline constexpr int saveFileAsText = 3001;
inline constexpr int fileSavedText = 3002;
inline constexpr int openButtonText = 3003;
inline constexpr int openFileTitle = 3004;
inline constexpr int usingHelpText = 3027;
inline constexpr int helpWindowTitle = 3033;
inline constexpr int showAnswerText = 3037;
inline constexpr int productInfoText = 3038;
inline constexpr int selectInstrumentText = 3039;
inline constexpr int setIntervalSizeText = 3040;
inline constexpr int firstIntervalName = 3047; // the name of the interval of k semitones
inline constexpr int lastIntervalName = 3063;
constexpr int intervalName(int semitones) {
    return firstIntervalName + semitones;
}
inline constexpr int firstCategoryName = 3147; // in the order of the category buttons
inline constexpr int lastCategoryName = 3151;
constexpr int categoryName(int category) {
    return firstCategoryName + category;
}

// The program's own texts beside the strings above: the exercise's status lines, the words of a
// preview's line, and the labels of the controls and of the groups. A block of their own, 6000
// to 6099, apart from every window, command, string and help id above.
inline constexpr int firstOwnText = 6000;
inline constexpr int pressPlayText = firstOwnText; // the status line until the first question
inline constexpr int guessIntervalText = 6001;
inline constexpr int guessChordText = 6002;
inline constexpr int guessScaleText = 6003;
inline constexpr int hearAgainText = 6004;
inline constexpr int answerCategoryText = 6005; // an interval answered to a chord or scale
inline constexpr int answerIntervalText = 6006; // a category answered to an interval
inline constexpr int rightCategoryText = 6007;
inline constexpr int wrongCategoryText = 6008;
inline constexpr int intervalScaleText = 6009; // Scale: the scale the intervals come from
inline constexpr int previewText = 6010;       // before the previewed answer's name
inline constexpr int scalePreviewText = 6011;  // after a category's name in the Scales mode
inline constexpr int chordPreviewText = 6012;  // after a category's name in the other modes
inline constexpr int playButtonText = 6013;
inline constexpr int showButtonText = 6014;
inline constexpr int nextButtonText = 6015;
inline constexpr int categoriesGroupText = 6016;
inline constexpr int intervalsGroupText = 6017;
inline constexpr int controlsGroupText = 6018;
inline constexpr int lastOwnText = controlsGroupText;
static_assert(lastOwnText < 6100, "the program's own texts stay in their block");

// Every string the program loads, so that a test can hold the string table to it.
struct IdRange {
    int first;
    int last;
};
inline constexpr IdRange loadedStrings[] = {
    {mainWindowTitle, mainWindowTitle},
    {firstIntervalAnswer, lastIntervalAnswer},
    {scaleCommand, scaleCommand},
    {firstInstrumentName, lastInstrumentName},
    {saveFileAsText, saveFileAsText},
    {fileSavedText, fileSavedText},
    {openButtonText, openButtonText},
    {openFileTitle, openFileTitle},
    {usingHelpText, usingHelpText},
    {helpWindowTitle, helpWindowTitle},
    {showAnswerText, showAnswerText},
    {productInfoText, productInfoText},
    {selectInstrumentText, selectInstrumentText},
    {setIntervalSizeText, setIntervalSizeText},
    {firstIntervalName, lastIntervalName},
    {firstCategoryName, lastCategoryName},
    {firstOwnText, lastOwnText},
};

// The modal windows. Each one's client canvas is 0x8008; the settings dialogs put OK and Cancel
// into a deck of their own.
inline constexpr int dialogClientCanvasId = 0x8008;
inline constexpr int buttonDeckId = 109;
inline constexpr int cancelButtonId = 110;
inline constexpr int okButtonId = 111;

// The tempo dialog.
inline constexpr int tempoDialogId = 160;
inline constexpr int tempoFieldId = 666;
inline constexpr int tempoLabelId = 112;

// The instrument dialog.
inline constexpr int instrumentDialogId = 104;
inline constexpr int instrumentBoxId = 666;

// The note-range dialog: a caption, a slider and a value label in each of three rows.
inline constexpr int noteRangeDialogId = 104;
inline constexpr int lowestCaptionId = 105;
inline constexpr int lowestLabelId = 106;
inline constexpr int highestCaptionId = 107;
inline constexpr int highestLabelId = 108;
inline constexpr int intervalCaptionId = 109;
inline constexpr int intervalLabelId = 110;
inline constexpr int lowestSliderId = 120;
inline constexpr int highestSliderId = 135;
inline constexpr int intervalSliderId = 150;

// The product-information window. Its one button also ends the modal run with its id.
inline constexpr int productInfoWindowId = 4001;
inline constexpr int productLineId = 4002;
inline constexpr int creditLineId = 4003;
inline constexpr int productInfoOkId = 4007;

// Help table 5001 and its subtable 5002, and the panels of the help file that they name.
inline constexpr int helpTableId = 5001;
inline constexpr int helpSubtableId = 5002;
inline constexpr int generalHelpPanel = 10; // the main window and its client canvas
inline constexpr int controlsHelpPanel = 30;
inline constexpr int fileMenuHelpPanel = 100;
inline constexpr int instrumentHelpPanel = 150;
inline constexpr int optionsMenuHelpPanel = 170;
