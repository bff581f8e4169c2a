#pragma once

#include "Ids.h"

#include <QDialog>

class QLabel;
class QPushButton;

inline constexpr const char* creditLineText = "Ear training for intervals, chords and scales";

// The product information: the product line above a credit line, and OK. exec() ends with
// productInfoOkId when OK is pressed.
class ProductInfoWindow : public QDialog {
    Q_OBJECT
public:
    explicit ProductInfoWindow(QWidget* owner);

private:
    QWidget* clientCanvas_ = nullptr;
    QLabel* productLine_ = nullptr;
    QLabel* creditLine_ = nullptr;
    QPushButton* okButton_ = nullptr;
};
