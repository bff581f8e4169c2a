#pragma once

#include "Ids.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <vector>

class QIODevice;

// Help table 5001: the main window (100) uses help subtable 5002 and general help panel 10.
struct HelpTableEntry {
    int windowId;
    int subtableId;
    int generalHelpPanel;
};

constexpr HelpTableEntry helpTable = {mainWindowId, helpSubtableId, generalHelpPanel};

// Help subtable 5002: a window or menu id and the panel shown when help is asked for it.
struct HelpSubtableEntry {
    int id;
    int panel;
};

constexpr std::array<HelpSubtableEntry, 7> helpSubtable = {{
    {mainClientCanvasId, generalHelpPanel},
    {fileMenuId, fileMenuHelpPanel},
    {optionsMenuId, optionsMenuHelpPanel},
    {instrumentCommand, instrumentHelpPanel},
    {playCommand, controlsHelpPanel},
    {nextCommand, controlsHelpPanel},
    {showCommand, controlsHelpPanel},
}};

// The subtable's panel for a window or menu id, if it has one.
std::optional<int> helpPanelFor(int id);

// The help file. A UTF-8 text file of our own:
//
//   SONABRIX-HELP 1
//   # comments and blank lines may stand before the first panel
//   @panel 10 Title of the panel
//   <p>HTML body, up to the next "@panel" line or the end of the file</p>
//
// A panel's key is its number, or "using" for the using-help panel and "index" for the index.
// Bodies link to other panels with <a href="panel:KEY">.
struct HelpPanel {
    QString key;
    QString title;
    QString body; // HTML
};

inline constexpr char helpFileName[] = "SONABRIX.HLP";
inline constexpr char helpFileHeader[] = "SONABRIX-HELP 1";
inline constexpr char usingHelpKey[] = "using";
inline constexpr char helpIndexKey[] = "index";
inline constexpr char panelLinkScheme[] = "panel";

class HelpFile {
public:
    // Throw SonabrixException, its first line naming the file and the fault, when the text is
    // no help file or lacks a panel that the program shows.
    static HelpFile parse(const QByteArray& bytes, const QString& fileName);
    static HelpFile read(QIODevice& device, const QString& fileName);
    static HelpFile read(const QString& path);

    // The panel with this key, or nullptr.
    const HelpPanel* panel(const QString& key) const;
    const HelpPanel* panel(int id) const { return panel(QString::number(id)); }
    const std::vector<HelpPanel>& panels() const { return entries_; }

    // The keys that every help file must hold.
    static QStringList requiredKeys();

private:
    std::vector<HelpPanel> entries_;
};

// Where the help file is looked for, in this order: the executable's directory, the installed
// data directories, the current directory.
QStringList helpFileDirectories();
// The full path of the first existing file of this name in the directories, or an empty text.
QString findHelpFile(const QString& fileName, const QStringList& directories);
