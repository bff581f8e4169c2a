/*
 * Tests the help tables and HelpFile. The help table ties the main window to a subtable that maps
 * command ids to help panels. HelpFile reads and parses the SONABRIX-HELP format and reports each
 * fault with the file name, and a line number where one applies. Other checks cover the program's
 * own help file, its links and text, the read failures, and the directories searched for a help
 * file.
 */
#include "HelpTable.h"

#include "Ids.h"
#include "QStringPrinting.h"
#include "SonabrixException.h"
#include "StringTable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>

namespace {

QString sourceHelpFile() {
    // The path is built from this source file, so the tests read the help file from the source
    // tree whatever the working directory. weakly_canonical resolves the "..".
    const auto path =
        std::filesystem::path(__FILE__).parent_path() / "../../resources" / "SONABRIX.HLP";
    return QString::fromStdString(std::filesystem::weakly_canonical(path).string());
}

// The first text line of the exception that the call throws, or a note that none came.
template <typename Call> std::string failureOf(Call call) {
    try {
        // Only SonabrixException is caught; any other exception leaves the test.
        call();
    } catch (const SonabrixException& e) {
        return e.what();
    }
    return "(no exception)";
}

QByteArray minimalFile(const QByteArray& extra = {}) {
    QByteArray text = "SONABRIX-HELP 1\n";
    for (const char* key : {"10", "30", "100", "150", "170", "using", "index"}) {
        text += QByteArray("@panel ") + key + " Title " + key + "\n<p>Body</p>\n";
    }
    return text + extra;
}

TEST(HelpTable, MainWindowUsesSubtable5002AndGeneralPanel10) {
    EXPECT_EQ(helpTableId, 5001);
    EXPECT_EQ(helpTable.windowId, 100);
    EXPECT_EQ(helpTable.subtableId, 5002);
    EXPECT_EQ(helpTable.generalHelpPanel, 10);
}

TEST(HelpTable, SubtablePanels) {
    const std::pair<int, int> expected[] = {{8008, 10}, {2022, 100}, {2027, 170}, {2021, 150},
                                            {1017, 30}, {1019, 30},  {1018, 30}};
    ASSERT_EQ(helpSubtable.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        EXPECT_EQ(helpSubtable[i].id, expected[i].first);
        EXPECT_EQ(helpSubtable[i].panel, expected[i].second);
        // Each id must also be found through helpPanelFor, not only listed in the subtable.
        EXPECT_EQ(helpPanelFor(expected[i].first), expected[i].second);
    }
    // Ids outside the subtable, including 0, give no panel.
    for (const int id : {mainWindowId, intervalAnswer(0), scaleCommand, openCommand, helpMenuId,
                         helpIndexCommand, 0}) {
        EXPECT_FALSE(helpPanelFor(id).has_value()) << id;
    }
}

TEST(HelpFile, TheProgramsHelpFileHasItsSevenPanels) {
    const HelpFile file = HelpFile::read(sourceHelpFile());
    QStringList keys;
    for (const HelpPanel& panel : file.panels()) {
        keys.append(panel.key);
        EXPECT_FALSE(panel.title.isEmpty()) << panel.key.toStdString();
        EXPECT_GT(panel.body.size(), 200) << panel.key.toStdString();
    }
    // Panels keep the order of the file.
    EXPECT_EQ(keys, QStringList({"10", "30", "100", "150", "170", "using", "index"}));
    EXPECT_EQ(file.panel(generalHelpPanel)->title, QStringLiteral("Sonabrix"));
    EXPECT_EQ(file.panel(QStringLiteral("using"))->title, QStringLiteral("Using help"));
    EXPECT_EQ(file.panel(QStringLiteral("index"))->title, QStringLiteral("Help index"));
    // A panel can be looked up by number or by key, and one that is absent gives nullptr.
    EXPECT_EQ(file.panel(31), nullptr);
}

TEST(HelpFile, EveryLinkOfTheProgramsHelpFileLeadsToAPanel) {
    const HelpFile file = HelpFile::read(sourceHelpFile());
    const QRegularExpression link(QStringLiteral("href=\"([^\"]*)\""));
    int links = 0;
    for (const HelpPanel& panel : file.panels()) {
        // Every href must be "panel:" with a key, optionally followed by "#" and a place inside
        // that panel. mid(6) drops the six characters of "panel:".
        for (const auto& match : link.globalMatch(panel.body)) {
            const QString target = match.captured(1);
            ASSERT_TRUE(target.startsWith(QStringLiteral("panel:"))) << target.toStdString();
            const QStringList keyAndPlace = target.mid(6).split(QLatin1Char('#'));
            const HelpPanel* linked = file.panel(keyAndPlace.front());
            ASSERT_NE(linked, nullptr) << target.toStdString();
            if (keyAndPlace.size() > 1) {
                // A place must exist in the target panel as an anchor with that name.
                EXPECT_TRUE(linked->body.contains(
                    QStringLiteral("<a name=\"%1\">").arg(keyAndPlace.back())))
                    << target.toStdString();
            }
            ++links;
        }
    }
    EXPECT_GT(links, 20);
    // The index reaches every other panel.
    for (const HelpPanel& panel : file.panels()) {
        if (panel.key != QStringLiteral("index")) {
            // The closing quote keeps "panel:10" from matching inside "panel:100".
            EXPECT_TRUE(file.panel(QStringLiteral("index"))
                            ->body.contains(QStringLiteral("panel:") + panel.key + "\""))
                << panel.key.toStdString();
        }
    }
}

TEST(HelpFile, TheKeysTableSaysHowTheChordAndScaleAnswersAreGiven) {
    // The category buttons carry no mnemonic, so Alt with a letter reaches none of them.
    for (int id = firstCategoryName; id <= lastCategoryName; ++id) {
        EXPECT_FALSE(loadString(id).contains(QLatin1Char('~'))) << id;
    }
    const QString overview =
        HelpFile::read(sourceHelpFile()).panel(generalHelpPanel)->body.simplified();
    EXPECT_FALSE(overview.contains(QStringLiteral("underlined letter")));
    EXPECT_TRUE(overview.contains(QStringLiteral(
        "The chord and scale answers have no keys: click them, or reach them with Tab and "
        "press Space.")));
}

TEST(HelpFile, KeepsBodiesAndAcceptsCrLfAndComments) {
    // The header ends in CRLF and is followed by a comment and a blank line, all before the first
    // panel. The body comes back with LF line ends only.
    const HelpFile file = HelpFile::parse("SONABRIX-HELP 1\r\n# note\r\n\r\n" +
                                              minimalFile().mid(16).replace("\n", "\r\n"),
                                          QStringLiteral("x.hlp"));
    ASSERT_EQ(file.panels().size(), 7u);
    EXPECT_EQ(file.panel(30)->title, QStringLiteral("Title 30"));
    EXPECT_EQ(file.panel(30)->body, QStringLiteral("<p>Body</p>\n"));
}

TEST(HelpFile, FaultsNameTheFileAndTheLine) {
    struct Case {
        QByteArray text;
        std::string fault;
    };
    // Each case's text must appear in the fault. Panel numbers must be plain decimal with no
    // leading zero or sign. Panels 150 and using must be present. A stray byte that is not valid
    // UTF-8 is refused.
    const Case cases[] = {
        {"", "The help file x.hlp cannot be used: its first line is not \"SONABRIX-HELP 1\"."},
        {"SONABRIX-HELP 2\n" + minimalFile().mid(16), "its first line is not"},
        {"SONABRIX-HELP 1\nstray text\n" + minimalFile().mid(16),
         "x.hlp cannot be used: line 2: text stands before the first panel."},
        {minimalFile("@panel 30 Again\n<p>x</p>\n"), "line 16: panel 30 appears twice."},
        {minimalFile("@panel 12\n<p>x</p>\n"), "line 16: panel 12 has no title."},
        {minimalFile("@panel abc Title\n<p>x</p>\n"), "line 16: \"abc\" is no panel number"},
        {minimalFile("@panel 010 Title\n<p>x</p>\n"), "\"010\" is no panel number"},
        {minimalFile("@panel -5 Title\n<p>x</p>\n"), "\"-5\" is no panel number"},
        {minimalFile("@panels 12 Title\n"), "line 16: \"@panels 12 Title\" is no panel line."},
        {minimalFile("@panel 12 Empty\n\n  \n"), "line 16: panel 12 has no text."},
        {QByteArray(minimalFile()).replace("@panel 150 Title 150", "@panel 151 Title 151"),
         "it has no panel 150."},
        {QByteArray(minimalFile()).replace("@panel using", "@panel 11"), "it has no panel using."},
        {minimalFile("<p>caf\xe9</p>\n"), "it is not UTF-8 text."},
    };
    for (const Case& c : cases) {
        const std::string fault =
            failureOf([&] { HelpFile::parse(c.text, QStringLiteral("x.hlp")); });
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        // rfind with position 0 tests only whether the fault begins with the prefix.
        EXPECT_EQ(fault.rfind("The help file x.hlp cannot be used: ", 0), 0u) << fault;
    }
}

// A device that opens but fails on reading, as a disk error would.
class FailingDevice : public QIODevice {
protected:
    // Each read fails and sets the error text that the fault must carry.
    qint64 readData(char*, qint64) override {
        setErrorString(QStringLiteral("Input/output error"));
        return -1;
    }
    qint64 writeData(const char*, qint64) override { return -1; }
};

TEST(HelpFile, UnreadableOrMissingFilesThrow) {
    FailingDevice device;
    device.open(QIODevice::ReadOnly);
    EXPECT_EQ(failureOf([&] { HelpFile::read(device, QStringLiteral("bad.hlp")); }),
              "The help file bad.hlp cannot be used: Input/output error.");

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string missing =
        failureOf([&] { HelpFile::read(dir.filePath(QStringLiteral("none.hlp"))); });
    EXPECT_NE(missing.find("none.hlp cannot be used"), std::string::npos) << missing;
    EXPECT_NE(failureOf([&] { HelpFile::read(dir.path()); }).find("it is a directory."),
              std::string::npos);

    QFile big(dir.filePath(QStringLiteral("big.hlp")));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    big.write(minimalFile());
    // 2 << 20 bytes, 2 MiB, pushes the file past the size the reader accepts.
    big.write(QByteArray(2 << 20, 'x'));
    big.close();
    EXPECT_NE(failureOf([&] { HelpFile::read(big.fileName()); }).find("it is larger than"),
              std::string::npos);
}

TEST(HelpFile, SearchOrderIsExecutableDataThenCurrentDirectory) {
    QTemporaryDir first;
    QTemporaryDir second;
    const QString previous = QDir::currentPath();
    // The working directory is changed only around helpFileDirectories and then restored, so later
    // tests see the old one.
    QDir::setCurrent(first.path());
    const QStringList dirs = helpFileDirectories();
    QDir::setCurrent(previous);
    ASSERT_GE(dirs.size(), 3);
    EXPECT_EQ(dirs.first().toStdString(), QCoreApplication::applicationDirPath().toStdString());
    EXPECT_EQ(dirs.at(1).toStdString(), QDir::cleanPath(QCoreApplication::applicationDirPath() +
                                                        QStringLiteral("/../share/sonabrix"))
                                            .toStdString());
    // The working directory comes last, in canonical form.
    EXPECT_EQ(dirs.last().toStdString(), QDir(first.path()).canonicalPath().toStdString());

    for (QTemporaryDir* d : {&first, &second}) {
        // Opening for writing leaves an empty file, which is enough for findHelpFile to see it.
        QFile f(d->filePath(QStringLiteral("H.HLP")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // The first directory that holds the file wins. A missing directory is passed over, and when
    // no directory has the file the result is an empty string.
    EXPECT_EQ(findHelpFile(QStringLiteral("H.HLP"), {first.path(), second.path()}),
              first.filePath(QStringLiteral("H.HLP")));
    EXPECT_EQ(findHelpFile(QStringLiteral("H.HLP"), {"/nonexistent", second.path()}),
              second.filePath(QStringLiteral("H.HLP")));
    EXPECT_EQ(findHelpFile(QStringLiteral("NONE.HLP"), {first.path(), second.path()}), QString());
}

} // namespace
