#include "MenuBar.h"

#include "AcceleratorTable.h"
#include "MenuTable.h"
#include "SonabrixException.h"
#include "StringTable.h"

#include <QAction>
#include <QKeySequence>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <utility>

namespace {

// "Ctrl+Q" for an item that an accelerator also sends, shown beside its text.
QString acceleratorText(int id) {
    for (const AcceleratorEntry& entry : acceleratorTable()) {
        if (entry.command == id && entry.ctrl && !entry.shift) {
            const QChar key = QChar::fromLatin1(entry.key).toUpper();
            return QKeySequence(QKeyCombination(Qt::ControlModifier, Qt::Key(key.unicode())))
                .toString(QKeySequence::NativeText);
        }
    }
    return {};
}

[[noreturn]] void noSuchItem(int id) {
    throw SonabrixException("The menu has no item with the id " + std::to_string(id) + ".");
}

} // namespace

MenuBar::MenuBar(QMainWindow* frame, CommandSink commandSink, CommandSink systemCommandSink)
    : QObject(frame), bar_(new QMenuBar(frame)), commands_(std::move(commandSink)),
      systemCommands_(std::move(systemCommandSink)) {
    // Keep the menu in the window on every desktop, where users and tests find it.
    bar_->setNativeMenuBar(false);
    for (const MenuItem& top : mainMenu()) {
        QMenu* menu = bar_->addMenu(mnemonicText(QString::fromLatin1(top.text)));
        QAction* menuAction = menu->menuAction();
        menuAction->setData(top.id);
        menuAction->setProperty("menuText", QString::fromLatin1(top.text));
        menuAction->setProperty("helpMenu", top.helpMenu);
        allActions_.append(menuAction);
        addItems(menu, top.items);
    }
    frame->setMenuBar(bar_);
}

void MenuBar::addItems(QMenu* menu, const std::vector<MenuItem>& items) {
    for (const MenuItem& item : items) {
        if (item.kind == MenuItemKind::separator) {
            menu->addSeparator();
        } else if (item.kind == MenuItemKind::submenu) {
            QMenu* sub = menu->addMenu(mnemonicText(QString::fromLatin1(item.text)));
            QAction* menuAction = sub->menuAction();
            menuAction->setData(item.id);
            menuAction->setProperty("menuText", QString::fromLatin1(item.text));
            allActions_.append(menuAction);
            addItems(sub, item.items);
        } else {
            addAction(menu, item);
        }
    }
}

QAction* MenuBar::addAction(QMenu* menu, const MenuItem& item) {
    QString shown = mnemonicText(QString::fromLatin1(item.text));
    const QString keys = acceleratorText(item.id);
    if (!keys.isEmpty()) {
        // Text after a tab is shown as the key; it registers no shortcut, the accelerator
        // table serves the key.
        shown += QLatin1Char('\t') + keys;
    }
    QAction* action = menu->addAction(shown);
    action->setData(item.id);
    action->setProperty("menuText", QString::fromLatin1(item.text));
    action->setProperty("systemCommand", item.kind == MenuItemKind::systemCommand);
    connect(action, &QAction::triggered, this, [this, action] { triggered(action); });
    allActions_.append(action);
    return action;
}

void MenuBar::triggered(QAction* action) {
    // A checkable action has just toggled itself; the mark belongs to the setters, so put it back
    // before the command runs (Harmonic intervals reads the mark it had when chosen).
    setMark(action, checkedIds_.contains(actionId(action)));
    const int id = actionId(action);
    if (action->property("systemCommand").toBool()) {
        if (systemCommands_) {
            systemCommands_(id);
        }
    } else if (commands_) {
        commands_(id);
    }
}

int MenuBar::actionId(const QAction* action) {
    return action == nullptr ? 0 : action->data().toInt();
}

QList<QAction*> MenuBar::actions(int id) const {
    QList<QAction*> found;
    for (QAction* action : allActions_) {
        if (actionId(action) == id) {
            found.append(action);
        }
    }
    return found;
}

QList<QAction*> MenuBar::requireActions(int id) const {
    QList<QAction*> found = actions(id);
    if (found.isEmpty()) {
        noSuchItem(id);
    }
    return found;
}

QString MenuBar::itemText(int id) const {
    return requireActions(id).first()->property("menuText").toString();
}

void MenuBar::setMark(QAction* action, bool check) {
    // Only a marked item is checkable, so unmarked items look like plain commands.
    action->setCheckable(check);
    action->setChecked(check);
}

void MenuBar::checkItem(int id, bool check) {
    const QList<QAction*> found = requireActions(id);
    if (check) {
        checkedIds_.insert(id);
    } else {
        checkedIds_.remove(id);
    }
    for (QAction* action : found) {
        setMark(action, check);
    }
}

bool MenuBar::isItemChecked(int id) const {
    return requireActions(id).first()->isChecked();
}
