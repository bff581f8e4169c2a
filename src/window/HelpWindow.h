#pragma once

#include "HelpTable.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class QTextBrowser;
class QUrl;

// The program's help: a window of its own, owned by the main window, that shows the panels of
// the help file. F1 on a control or on a highlighted menu item shows that item's panel from
// help subtable 5002, or the general help panel.
class HelpWindow : public QWidget {
public:
    explicit HelpWindow(QWidget* owner);

    // Finds the help file (see helpFileDirectories) and reads it. Throws SonabrixException when
    // it is not found, cannot be read or is no help file; the window keeps no help then.
    void addLibraries(const QString& fileName);
    bool hasLibrary() const { return file_.has_value(); }

    void setTitle(const QString& title);

    // Each shows the window with the panel. Without a help file they do nothing.
    void showPanel(int panel);
    void showIndex();
    void showGeneralHelp();
    void showUsingHelp();

    // Serves F1 for the frame, its controls and its menus.
    void handleEventsFor(QWidget* frame);

    // The panel for a help request on this widget: the subtable's panel for the nearest window
    // id (property "windowId") at or above it, else the general help panel.
    static int panelForWidget(const QWidget* widget);
    // The panel for a menu item (its id in QAction::data()), else the general help panel.
    static int panelForMenuId(int id);

    // The key of the panel on show ("10", "using", "index"), empty before the first.
    QString currentPanelKey() const { return currentKey_; }
    QTextBrowser* browser() const { return view_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showKey(const QString& key);
    void openLink(const QUrl& url);
    bool helpRequested(QObject* watched);

    QTextBrowser* view_;
    std::optional<HelpFile> file_;
    QString currentKey_;
    QPointer<QWidget> frame_;
};
