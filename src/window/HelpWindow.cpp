/*
 * Shows panels of a help file in a top-level browser window and turns F1 presses anywhere in the
 * application into the panel that fits. addLibraries must load a file first: without one, showKey
 * and helpRequested do nothing. Links with the panel scheme open panels here and web links go to
 * the desktop's browser; any other link is ignored. handleEventsFor names the main frame and
 * installs the window as an application-wide event filter. Its F1 handling picks a panel from the
 * frame's open menu, its menu bar, or the nearest widget ancestor with a windowId property.
 */
#include "HelpWindow.h"

#include "MenuBar.h"
#include "SonabrixException.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr int initialWidth = 560;
constexpr int initialHeight = 460;

// Whether a menu opens from the frame's menu bar, directly or through other menus.
bool isMenuOf(const QWidget* menu, const QWidget* frame) {
    // Only menus may stand between the menu and the bar. Any other widget on the way, or no bar at
    // all, gives false.
    for (const QWidget* w = menu; w != nullptr; w = w->parentWidget()) {
        if (const auto* bar = qobject_cast<const QMenuBar*>(w)) {
            return bar->window() == frame;
        }
        if (qobject_cast<const QMenu*>(w) == nullptr) {
            return false;
        }
    }
    return false;
}

} // namespace

HelpWindow::HelpWindow(QWidget* owner) : QWidget(owner, Qt::Window), view_(new QTextBrowser(this)) {
    // The browser does not follow links itself: every click goes to openLink.
    view_->setOpenLinks(false);
    connect(view_, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) { openLink(url); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);
    resize(initialWidth, initialHeight);
}

void HelpWindow::addLibraries(const QString& fileName) {
    // The old file is dropped first, so a failed load leaves no file and help shows nothing.
    file_.reset();
    const QString path = findHelpFile(fileName, helpFileDirectories());
    if (path.isEmpty()) {
        throw SonabrixException(
            QStringLiteral("The help file %1 was not found beside the program, in its data "
                           "directory or in the current directory.")
                .arg(fileName)
                .toStdString());
    }
    file_ = HelpFile::read(path);
}

void HelpWindow::setTitle(const QString& title) {
    setWindowTitle(title);
}

void HelpWindow::showPanel(int panel) {
    showKey(QString::number(panel));
}

void HelpWindow::showIndex() {
    showKey(QLatin1String(helpIndexKey));
}

void HelpWindow::showGeneralHelp() {
    showPanel(generalHelpPanel);
}

void HelpWindow::showUsingHelp() {
    showKey(QLatin1String(usingHelpKey));
}

void HelpWindow::showKey(const QString& key) {
    if (!file_) {
        return;
    }
    const HelpPanel* panel = file_->panel(key);
    QString html;
    if (panel != nullptr) {
        // The title is escaped, while the body goes in as HTML unchanged.
        html = QStringLiteral("<h2>%1</h2>\n%2").arg(panel->title.toHtmlEscaped(), panel->body);
    } else {
        html = QStringLiteral("<p>The help file has no panel %1. See the "
                              "<a href=\"panel:index\">index</a>.</p>")
                   .arg(key.toHtmlEscaped());
    }
    view_->setHtml(html);
    currentKey_ = key;
    // Showing, raising and activating brings the window to the front with focus, even when it is
    // already open.
    show();
    raise();
    activateWindow();
}

void HelpWindow::openLink(const QUrl& url) {
    if (url.scheme() == QLatin1String(panelLinkScheme)) {
        // For "panel:10#keys" the path is "10", the panel's key.
        showKey(url.path());
        // "panel:10#keys" opens the panel at its Keys section rather than at its top.
        if (url.hasFragment()) {
            view_->scrollToAnchor(url.fragment());
        }
    } else if (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https")) {
        QDesktopServices::openUrl(url);
    }
}

int HelpWindow::panelForWidget(const QWidget* widget) {
    for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
        const QVariant id = w->property("windowId");
        // The nearest ancestor with a windowId decides. An id without a panel of its own gives the
        // general panel; the search does not go further up.
        if (id.isValid()) {
            return helpPanelFor(id.toInt()).value_or(generalHelpPanel);
        }
    }
    return generalHelpPanel;
}

int HelpWindow::panelForMenuId(int id) {
    return helpPanelFor(id).value_or(generalHelpPanel);
}

void HelpWindow::handleEventsFor(QWidget* helpFrame) {
    frame_ = helpFrame;
    // Removing first keeps the filter from being installed twice when this is called again.
    qApp->removeEventFilter(this);
    qApp->installEventFilter(this);
}

bool HelpWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress && watched->isWidgetType()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 with no modifier other than the keypad one; Shift+F1 and the like pass through.
        if (key->key() == Qt::Key_F1 && (key->modifiers() & ~Qt::KeypadModifier) == 0) {
            return helpRequested(watched);
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool HelpWindow::helpRequested(QObject* watched) {
    if (!file_ || frame_.isNull()) {
        return false;
    }
    auto* widget = static_cast<QWidget*>(watched);
    // F1 inside the help window shows the panel on using help.
    if (widget->window() == this) {
        showUsingHelp();
        return true;
    }
    // An open menu or the menu bar in keyboard mode: the highlighted item, or else the item whose
    // menu is open.
    if (auto* menu = qobject_cast<QMenu*>(widget); menu != nullptr && isMenuOf(menu, frame_)) {
        // With no item highlighted, the menu's own action is used: the item that opened this menu.
        const QAction* item = menu->activeAction() ? menu->activeAction() : menu->menuAction();
        showPanel(panelForMenuId(MenuBar::actionId(item)));
        return true;
    }
    if (auto* bar = qobject_cast<QMenuBar*>(widget);
        bar != nullptr && bar->window() == frame_ && bar->activeAction() != nullptr) {
        showPanel(panelForMenuId(MenuBar::actionId(bar->activeAction())));
        return true;
    }
    // Keys in other windows, dialogs included, are left to them.
    if (widget->window() != frame_) {
        return false;
    }
    showPanel(panelForWidget(widget));
    return true;
}
