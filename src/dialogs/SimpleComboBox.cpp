/*
 * Builds a simple-style combo box from a line edit stacked over a list widget. Each selection
 * change in the list is copied into the line edit. The size hints are worked out so the list shows
 * a fixed number of rows at the width of its widest entry.
 */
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
    : QWidget(parent), entry_(new QLineEdit(this)), items_(new QListWidget(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(entry_);
    // Stretch 1 gives all extra height to the list; the entry line keeps its own height.
    layout->addWidget(items_, 1);
    items_->setSelectionMode(QAbstractItemView::SingleSelection);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    // Keyboard focus given to the box lands on the list, where selecting happens.
    setFocusProxy(items_);
    connect(items_, &QListWidget::itemSelectionChanged, this, &SimpleComboBox::showSelection);
}

void SimpleComboBox::addItems(const QStringList& texts) {
    items_->addItems(texts);
    // New entries may widen the size hints, so the layout is asked to recalculate.
    updateGeometry();
}

int SimpleComboBox::count() const {
    return items_->count();
}

QString SimpleComboBox::itemText(int index) const {
    const QListWidgetItem* item = items_->item(index);
    return item != nullptr ? item->text() : QString();
}

int SimpleComboBox::selectedIndex() const {
    const QList<QListWidgetItem*> selected = items_->selectedItems();
    return selected.isEmpty() ? -1 : items_->row(selected.first());
}

void SimpleComboBox::select(int index) {
    if (index < 0 || index >= items_->count()) {
        items_->clearSelection();
        return;
    }
    items_->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    items_->scrollToItem(items_->item(index), QAbstractItemView::PositionAtCenter);
}

void SimpleComboBox::showSelection() {
    // With nothing selected the index is -1, itemText gives an empty string, and the entry line is
    // cleared.
    entry_->setText(itemText(selectedIndex()));
}

QSize SimpleComboBox::sizeHint() const {
    return minimumSizeHint();
}

QSize SimpleComboBox::minimumSizeHint() const {
    const QFontMetrics metrics(items_->font());
    const int widest = items_->count() > 0 ? items_->sizeHintForColumn(0) : 0;
    const int frame = 2 * items_->frameWidth();
    const int rowHeight =
        items_->count() > 0 ? std::max(items_->sizeHintForRow(0), 1) : metrics.height();
    const int width = widest + frame + items_->verticalScrollBar()->sizeHint().width();
    // Example: an entry hint of 24, rows of 20 and a 1-pixel frame give 24 + 8 × 20 + 2 = 186
    // pixels of height.
    const int height = entry_->sizeHint().height() + visibleRows * rowHeight + frame;
    return {std::max(width, entry_->minimumSizeHint().width()), height};
}
