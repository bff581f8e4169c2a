#pragma once

#include <QStringList>
#include <QWidget>

class QLineEdit;
class QListWidget;

// A combo box of the simple kind: an entry line with its list always shown beneath it. The entry
// line shows the selected entry's text; what is typed there selects nothing.
class SimpleComboBox : public QWidget {
    Q_OBJECT
public:
    explicit SimpleComboBox(QWidget* parent = nullptr);

    void addItems(const QStringList& texts);
    int count() const;
    QString itemText(int index) const;

    // The selected entry counted from 0, or -1 when none is selected.
    int selectedIndex() const;
    // Selects the entry at index; an index outside the list clears the selection instead.
    void select(int index);

    QLineEdit* entryLine() const { return entry_; }
    QListWidget* list() const { return items_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

private:
    void showSelection();

    QLineEdit* entry_;
    QListWidget* items_;
};
