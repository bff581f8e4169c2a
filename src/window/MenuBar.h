#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <functional>
#include <vector>

class QAction;
class QMainWindow;
class QMenu;
class QMenuBar;
struct MenuItem;

// The main window's menu bar, built from menu 100. Each action carries its id (QAction::data).
// Check marks move only through checkItem: triggering an item never changes a mark by itself.
class MenuBar : public QObject {
public:
    using CommandSink = std::function<void(int id)>;

    // Builds the menu bar and puts it into the frame. Command items call commandSink with their
    // id; the Help menu's system commands (help index, general help) call systemCommandSink.
    MenuBar(QMainWindow* frame, CommandSink commandSink, CommandSink systemCommandSink);

    QMenuBar* widget() const { return bar_; }

    // The item's text as the resource gives it, "~" included. Throws when no item has the id.
    QString itemText(int id) const;

    // Sets or clears the mark on every item with this id. Throws when no item has it.
    void checkItem(int id, bool check = true);
    // Whether the items with this id carry the mark. Throws when no item has it.
    bool isItemChecked(int id) const;

    // Every action with this id, in menu order (empty when none).
    QList<QAction*> actions(int id) const;

    // The id an action of this menu bar carries, or 0.
    static int actionId(const QAction* action);

private:
    void addItems(QMenu* menu, const std::vector<MenuItem>& items);
    QAction* addAction(QMenu* menu, const MenuItem& item);
    QList<QAction*> requireActions(int id) const;
    void setMark(QAction* action, bool check);
    void triggered(QAction* action);

    QMenuBar* bar_;
    CommandSink commands_;
    CommandSink systemCommands_;
    QList<QAction*> allActions_;
    QSet<int> checkedIds_;
};
