#include "SimpleComboBox.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Rows the list shows without scrolling at its smallest.
constexpr int visibleRows = 8;
} // namespace

SimpleComboBox::SimpleComboBox(QWidget* parent)
    : QWidget(parent), entry(new QLineEdit(this)), items(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(entry);
    layout->addWidget(items, 1);
    items->setSelectionMode(QAbstractItemView::SingleSelection);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    setFocusProxy(items);
    connect(items, &QListWidget::itemSelectionChanged, this, &SimpleComboBox::showSelection);
}

void SimpleComboBox::addItems(const QStringList& texts) {
    items->addItems(texts);
    updateGeometry();
}

int SimpleComboBox::count() const {
    return items->count();
}

QString SimpleComboBox::itemText(int index) const {
    const QListWidgetItem* item = items->item(index);
    return item != nullptr ? item->text() : QString();
}

int SimpleComboBox::selectedIndex() const {
    const QList<QListWidgetItem*> selected = items->selectedItems();
    return selected.isEmpty() ? -1 : items->row(selected.first());
}

void SimpleComboBox::select(int index) {
    if (index < 0 || index >= items->count()) {
        items->clearSelection();
        return;
    }
    items->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    items->scrollToItem(items->item(index), QAbstractItemView::PositionAtCenter);
}

void SimpleComboBox::showSelection() {
    entry->setText(itemText(selectedIndex()));
}

QSize SimpleComboBox::sizeHint() const {
    return minimumSizeHint();
}

QSize SimpleComboBox::minimumSizeHint() const {
    const QFontMetrics metrics(items->font());
    const int widest = items->count() > 0 ? items->sizeHintForColumn(0) : 0;
    const int frame = 2 * items->frameWidth();
    const int rowHeight =
        items->count() > 0 ? std::max(items->sizeHintForRow(0), 1) : metrics.height();
    const int width = widest + frame + items->verticalScrollBar()->sizeHint().width();
    const int height = entry->sizeHint().height() + visibleRows * rowHeight + frame;
    return {std::max(width, entry->minimumSizeHint().width()), height};
}
